// Cost of one physics step for the six-wheeled test truck on a 257 x 257 terrain: our ray-cast
// wheel model as a physics world runs it (OursStep: terrain-first ground probe, chassis-terrain
// narrowphase skipped while clear) against Bullet's btRaycastVehicle (RaycastVehicleStep) with
// the same chassis, mass and wheel layout, and the truck template through the engine
// (EngineStep), with 1, 10 and 50 trucks. OursWorldRaysStep is our model on Bullet's world ray
// test without the skip, RaycastVehiclePairSkipStep Bullet's vehicle with the skip. Every run
// times the same fixed stretch of simulation from the same start: the world is built and
// settled outside the timed region, then kTimedSteps steps are timed, and the reported time is
// per step. Repetitions are interleaved at random, so that the variants see the same machine
// noise; median and spread (min, max) are reported.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/SprungMass.hpp"
#include "platform/physics/SurfaceMap.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/TerrainGroundProbe.hpp"
#include "platform/physics/bullet/TerrainPairSkip.hpp"
#include "platform/physics/bullet/WheelSolver.hpp"
#include "platform/physics/bullet/WorldRayProbe.hpp"
#include "platform/physics/registerPhysicsComponents.hpp"
#include "platform/scene/Scene.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace hh {
namespace {

constexpr int kGrid = 257;
constexpr float kExtent = 512;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100; ///< untimed: the trucks settle and get under way
constexpr int kTimedSteps = 300;
constexpr float kSpacing = 25; ///< metres between trucks: they move alike and never meet
constexpr int kRepetitions = 9;
constexpr float kMass = 3000;
constexpr float kSteerDegrees = 12;
constexpr float kMotorTorque = 900;
const btVector3 kCentreOfMass(0, -0.3f, 0);
const float kWheelX[2] = {-1.1f, 1.1f};
const float kWheelZ[3] = {2.2f, 0.0f, -2.0f};

float hills(float x, float z) {
    return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin((x + z) * 0.11f);
}

/// What a run changes in the world: Bullet's narrowphase skipped for a chassis clear of the
/// terrain, and the wheels' ground found by the terrain-first probe.
struct Speedups {
    bool pairSkip = false;
    bool probe = false;
};

/// A Bullet world with the hilly terrain, and room for trucks on a grid.
struct Ground {
    BulletWorld world;
    std::optional<TerrainGroundProbe> probe;
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btBoxShape chassisBox{btVector3(1.25f, 0.5f, 3.0f)};
    btBoxShape cabBox{btVector3(1.15f, 0.6f, 0.9f)};

    explicit Ground(Speedups speedups = {}) {
        if (speedups.pairSkip) terrainPairSkip::install(world);
        if (speedups.probe) probe.emplace(world);
        float cell = kExtent / (kGrid - 1);
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x)
                heights.push_back(hills(x * cell - kExtent / 2, z * cell - kExtent / 2));
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        shape = std::make_unique<btHeightfieldTerrainShape>(kGrid, kGrid, heights.data(), *lo, *hi,
                                                            1, false);
        shape->setLocalScaling(btVector3(cell, 1, cell));
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, (*lo + *hi) / 2, 0)));
        world.world().addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^
                                             btBroadphaseProxy::StaticFilter);
    }
    ~Ground() { world.world().removeCollisionObject(object.get()); }

    /// Where truck `i` of `n` starts: on a grid kSpacing apart, just above the ground.
    static btVector3 start(int i, int n) {
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        float x = (i % side - side / 2) * kSpacing, z = (i / side - side / 2) * kSpacing;
        return btVector3(x, hills(x, z) + 1.2f, z);
    }
};

/// The chassis both models drive: two boxes in a compound shifted by the centre of mass.
struct Chassis {
    btCompoundShape shape;
    std::unique_ptr<btRigidBody> body;
    Chassis(Ground& g, btVector3 at) {
        shape.addChildShape(btTransform(btQuaternion::getIdentity(), -kCentreOfMass),
                            &g.chassisBox);
        shape.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 1.1f, 1.9f) - kCentreOfMass),
            &g.cabBox);
        btVector3 inertia;
        shape.calculateLocalInertia(kMass, inertia);
        body = std::make_unique<btRigidBody>(kMass, nullptr, &shape, inertia);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at + kCentreOfMass));
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setDamping(0.095f, 0.05f);
        g.world.world().addRigidBody(body.get());
    }
};

/// The test truck on our wheel model.
struct OurTruck {
    Chassis chassis;
    WheelSettings settings;
    std::vector<WheelUnit> units;
    std::vector<WheelUnit*> pointers;
    WheelScratch scratch;
    OurTruck(Ground& g, btVector3 at) : chassis(g, at), units(6) {
        std::vector<Vector3> positions;
        for (int i = 0; i < 6; ++i) {
            Vector3 p{kWheelX[i % 2], -0.4f, kWheelZ[i / 2]};
            positions.push_back(p);
            units[i].settings = &settings;
            units[i].mount.setIdentity();
            units[i].mount.setOrigin(btVector3(p.x, p.y, p.z) - kCentreOfMass);
            if (i >= 2) units[i].control.motorTorque = kMotorTorque;
            if (i < 2) units[i].control.steerAngle = kSteerDegrees;
        }
        auto sprung = computeSprungMasses(positions, {0, -0.3f, 0}, kMass);
        for (int i = 0; i < 6; ++i) {
            units[i].state.sprungMass = sprung[i];
            pointers.push_back(&units[i]);
        }
    }
    /// Both ends of each wheel's ground ray as the solver casts it (wheel i: 2i, 2i + 1).
    std::array<btVector3, 12> wheelRays() const {
        std::array<btVector3, 12> ends;
        const btTransform& pose = chassis.body->getWorldTransform();
        for (int i = 0; i < 6; ++i)
            WheelSolver::strutRay(pose, units[i], ends[2 * i], ends[2 * i + 1]);
        return ends;
    }
    /// As a physics world runs the wheels, on the terrain-first probe or on world rays.
    void beforeStep(Ground& g) {
        const btVector3 none(0, 0, 0);
        WorldRayProbe rays(g.world);
        GroundProbe& probe = g.probe ? static_cast<GroundProbe&>(*g.probe) : rays;
        WheelSolver::solve(probe, *chassis.body, pointers, none, none, kStep, scratch);
    }
    void afterStep() { WheelSolver::afterStep(*chassis.body, pointers, kStep); }
};

/// Bullet's default vehicle ray cast, except that it does not see its own chassis (the struts
/// start inside the chassis box, as ours do).
class ChassisBlindRaycaster : public btVehicleRaycaster {
public:
    ChassisBlindRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject& skip)
                : ClosestRayResultCallback(f, t), skip_(skip) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &skip_ &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& skip_;
        } callback(from, to, chassis_);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

/// The same truck on btRaycastVehicle, tuned to the same spring and damper per wheel.
struct BulletTruck {
    Chassis chassis;
    ChassisBlindRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    BulletTruck(Ground& g, btVector3 at)
        : chassis(g, at), raycaster(g.world.world(), *chassis.body) {
        // Its stiffness and damping are per kilogram of chassis.
        tuning.m_suspensionStiffness = 35000 / kMass;
        tuning.m_suspensionDamping = 4500 / kMass;
        tuning.m_suspensionCompression = 4500 / kMass;
        tuning.m_maxSuspensionTravelCm = 30;
        tuning.m_frictionSlip = 1.0f;
        tuning.m_maxSuspensionForce = 1e6f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.body.get(), &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 6; ++i) {
            btVector3 p = btVector3(kWheelX[i % 2], -0.4f, kWheelZ[i / 2]) - kCentreOfMass;
            vehicle->addWheel(p, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.5f, tuning,
                              i < 2);
        }
        for (int i = 0; i < 6; ++i) {
            if (i >= 2) vehicle->applyEngineForce(kMotorTorque / 0.5f, i);
            if (i < 2)
                vehicle->setSteeringValue(kSteerDegrees * std::numbers::pi_v<float> / 180, i);
        }
        g.world.world().addAction(vehicle.get());
    }
    ~BulletTruck() = default;
};

/// Seconds of `steps` calls of `step`.
template <class F> double timed(int steps, F&& step) {
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// Closest distance between two of the given positions (metres): the trucks must not meet.
double closest(const std::vector<btVector3>& at) {
    double d = 1e9;
    for (std::size_t i = 0; i < at.size(); ++i)
        for (std::size_t j = i + 1; j < at.size(); ++j)
            d = std::min(d, static_cast<double>(at[i].distance(at[j])));
    return d;
}

/// One run: a fresh world with `n` trucks, settled, then kTimedSteps timed steps.
template <class Truck, Speedups speedups = Speedups{}> void stepTrucks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double speed = 0, nearest = 0;
    for (auto _ : state) {
        Ground ground(speedups);
        std::vector<std::unique_ptr<Truck>> trucks;
        for (int i = 0; i < n; ++i)
            trucks.push_back(std::make_unique<Truck>(ground, Ground::start(i, n)));
        auto step = [&] {
            if constexpr (requires(Truck & t) { t.beforeStep(ground); })
                for (auto& t : trucks)
                    t->beforeStep(ground);
            ground.world.step(kStep);
            if constexpr (requires(Truck & t) { t.afterStep(); })
                for (auto& t : trucks)
                    t->afterStep();
        };
        timed(kSettleSteps, step);
        state.SetIterationTime(timed(kTimedSteps, step) / kTimedSteps);
        speed = 0;
        std::vector<btVector3> at;
        for (auto& t : trucks) {
            speed += t->chassis.body->getLinearVelocity().length();
            at.push_back(t->chassis.body->getCenterOfMassPosition());
        }
        nearest = closest(at);
        for (auto& t : trucks) {
            if constexpr (requires { t->vehicle; })
                ground.world.world().removeAction(t->vehicle.get());
            ground.world.world().removeRigidBody(t->chassis.body.get());
        }
    }
    state.counters["mean_speed_m_s"] = speed / n;
    if (n > 1) state.counters["closest_m"] = nearest;
}

/// The wheel rays alone: every truck's six rays from its settled pose, kTimedSteps times, by
/// the world's ray test or by the probe (one gather per truck, then six casts).
template <bool probe> void wheelRays(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int hits = 0;
    for (auto _ : state) {
        Ground ground(Speedups{false, probe});
        std::vector<std::unique_ptr<OurTruck>> trucks;
        for (int i = 0; i < n; ++i)
            trucks.push_back(std::make_unique<OurTruck>(ground, Ground::start(i, n)));
        for (int i = 0; i < kSettleSteps; ++i) {
            for (auto& t : trucks)
                t->beforeStep(ground);
            ground.world.step(kStep);
            for (auto& t : trucks)
                t->afterStep();
        }
        hits = 0;
        auto castAll = [&] {
            for (auto& t : trucks) {
                std::array<btVector3, 12> ends = t->wheelRays();
                if constexpr (probe) ground.probe->gatherAround(ends);
                const btCollisionObject* self = t->chassis.body.get();
                for (int w = 0; w < 6; ++w) {
                    const btVector3 &from = ends[2 * w], &to = ends[2 * w + 1];
                    RayHit hit;
                    hits += probe ? ground.probe->cast(from, to, self, hit)
                                  : ground.world.rayCast(from, to, self, hit);
                }
            }
        };
        state.SetIterationTime(timed(kTimedSteps, castAll) / kTimedSteps);
        for (auto& t : trucks)
            ground.world.world().removeRigidBody(t->chassis.body.get());
    }
    state.counters["hits_per_step"] = static_cast<double>(hits) / kTimedSteps;
}

/// Through the engine: the truck template on a TerrainCollider, one frame of 0.02 s = one
/// physics step with every component call, pose write-back and report. `Surfaces`: the
/// terrain has a surface map of every surface in stripes, so each wheel looks its surface up.
template <bool Surfaces> void engineStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    float cell = kExtent / (kGrid - 1);
    std::vector<float> heights;
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x)
            heights.push_back(hills(x * cell - kExtent / 2, z * cell - kExtent / 2));
    for (auto _ : state) {
        ComponentRegistry registry = registerAllComponents();
        registerPhysicsComponents(registry);
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        config.fixedFrameTime = kStep;
        Engine engine(std::move(config), std::move(registry));
        SceneObject& terrainObject = engine.scene().createObject("Terrain");
        terrainObject.setActive(false);
        terrainObject.transform().setPosition({-kExtent / 2, 0, -kExtent / 2});
        auto& terrain = terrainObject.addComponent<TerrainCollider>();
        terrain.size = {kExtent, 1, kExtent};
        terrain.setHeights(kGrid, heights);
        if constexpr (Surfaces) terrainObject.addComponent<SurfaceMap>();
        terrainObject.setActive(true);
        if constexpr (Surfaces) {
            constexpr int kMapSide = 64;
            std::vector<GroundSurface> stripes;
            for (int z = 0; z < kMapSide; ++z)
                for (int x = 0; x < kMapSide; ++x)
                    stripes.push_back(
                        static_cast<GroundSurface>((x / 4 + z / 4) % kGroundSurfaces));
            terrainObject.component<SurfaceMap>()->setSurfaces(kMapSide, kMapSide,
                                                               std::move(stripes));
        }
        std::vector<Ref<SceneObject>> trucks;
        for (int i = 0; i < n; ++i) {
            btVector3 at = Ground::start(i, n);
            Ref<SceneObject> truck = engine.instantiate("TestTruck", {at.x(), at.y(), at.z()}, {});
            if (!truck) {
                state.SkipWithError("no TestTruck template");
                return;
            }
            auto wheels = truck->componentsInChildren<Wheel>();
            for (std::size_t w = 0; w < wheels.size(); ++w) {
                if (w >= 2) wheels[w]->motorTorque = kMotorTorque;
                if (w < 2) wheels[w]->steerAngle = kSteerDegrees;
            }
            trucks.push_back(truck);
        }
        engine.step(kSettleSteps);
        state.SetIterationTime(timed(kTimedSteps, [&] { engine.step(1); }) / kTimedSteps);
        if (n > 1) {
            std::vector<btVector3> at;
            for (auto& t : trucks) {
                Vector3 p = t->transform().position();
                at.emplace_back(p.x, p.y, p.z);
            }
            state.counters["closest_m"] = closest(at);
        }
    }
}

/// Every variant by the same sizes, with the same repetitions and statistics.
void registerStep(const char* name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, run)
        ->Arg(1)
        ->Arg(10)
        ->Arg(50)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end());
        });
}

} // namespace
} // namespace hh

/// Registers the variants side by side by truck count, and interleaves the repetitions of all
/// of them at random unless the command line says otherwise.
int main(int argc, char** argv) {
    // Our wheels as a physics world runs them (terrain-first probe, chassis-terrain pair
    // skip), then with world rays and no skip: the same simulation (same mean speed).
    hh::registerStep("OursStep", hh::stepTrucks<hh::OurTruck, hh::Speedups{true, true}>);
    hh::registerStep("OursWorldRaysStep", hh::stepTrucks<hh::OurTruck>);
    hh::registerStep("RaycastVehicleStep", hh::stepTrucks<hh::BulletTruck>);
    hh::registerStep("RaycastVehiclePairSkipStep",
                     hh::stepTrucks<hh::BulletTruck, hh::Speedups{true, false}>);
    hh::registerStep("EngineStep", hh::engineStep<false>);
    hh::registerStep("EngineStepSurfaces", hh::engineStep<true>);
    hh::registerStep("WheelRaysWorld", hh::wheelRays<false>);
    hh::registerStep("WheelRaysProbe", hh::wheelRays<true>);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
