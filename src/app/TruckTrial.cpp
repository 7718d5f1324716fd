#include "app/TruckTrial.hpp"

#include "app/registerAllComponents.hpp"
#include "level/ItemManager.hpp"
#include "level/SwampTrigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/ReadOnlyFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace hh {

namespace {

constexpr float kMph = 2.2369363f;      ///< miles per hour in one metre per second
constexpr double k50KmhInMph = 31.0686; ///< 50 km/h
constexpr double k80KmhInMph = 49.7097; ///< 80 km/h
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLastSeconds = 5; ///< the window the top speed and cruise pitch are taken over
constexpr double kSettle = 1;      ///< seconds on the springs before the throttle goes down
constexpr float kSwampLength = 50; ///< metres, as long as the levels' swamps
constexpr float kSwampAhead = 30;  ///< metres ahead of the truck when it is laid
constexpr float kWhollyIn = 8;     ///< metres past the swamp's edge: the whole truck is in
/// Metres of ground: 75 s at 90 mph and a swamp after it. Much longer and the contacts on one
/// box lose precision (the trucks start to bounce and wander).
constexpr float kGroundLength = 3400;
constexpr float kStartZ = -1600;         ///< where the truck starts, 100 m in from the south end
constexpr float kHoldLine = 0.05f;       ///< steering per metre off the middle line
constexpr float kHoldHeading = 3.0f;     ///< steering per unit of sideways heading
constexpr std::int32_t kTopUpBelow = 30; ///< fuel units at which the tank is filled again

/// The proving ground: a flat box of ground 3.4 km long, the truck spawner with the garage's
/// trucks at its south end, and a level run with the labels and gauge it writes to. The
/// scene's name marks it as a level, so the upgrades are applied.
std::string provingGround(const std::vector<std::string>& trucks) {
    nlohmann::json names = trucks;
    return R"({"objects": [
    {"id": "ground", "name": "Ground", "position": [0, -1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [400, 2, )" +
           std::to_string(kGroundLength) + R"(]}}]},
    {"id": "spawn", "name": "SpawnPoint", "position": [0, 1.2, )" +
           std::to_string(kStartZ) + R"(]},
    {"id": "spawner", "name": "VehicleSpawner", "components": [{"type": "VehicleSpawner",
        "fields": {"vehicles": )" +
           names.dump() + R"(, "spawnPoint": {"object": "spawn"}}}]},
    {"id": "score", "name": "Score", "components": [{"type": "Label"}]},
    {"id": "title", "name": "Title", "components": [{"type": "Label"}]},
    {"id": "gauge", "name": "Gauge", "components": [{"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 100, "wholeNumbers": true}}]},
    {"id": "fuelText", "name": "FuelText", "components": [{"type": "Label"}]},
    {"id": "clock", "name": "Clock", "components": [{"type": "Label"}]},
    {"id": "menu", "name": "FinishMenu", "active": false},
    {"id": "run", "name": "Run", "components": [{"type": "ItemManager", "fields": {
        "ScoreText": {"object": "score"}, "FinishMenuText": {"object": "title"},
        "FuelSlider": {"object": "gauge"}, "FuelText": {"object": "fuelText"},
        "finishMenu": {"object": "menu"}, "timerText": {"object": "clock"}}}]}
]})";
}

/// The player's truck at full throttle, whichever controller it has, steered as a driver
/// would to hold it on the ground's middle line (a truck left to itself wanders off).
void fullThrottle(SceneObject& truck) {
    const Vector3 forward = truck.transform().rotation() * Vector3{0, 0, 1};
    const float x = truck.transform().position().x;
    const float steer = std::clamp(-(kHoldLine * x + kHoldHeading * forward.x), -1.0f, 1.0f);
    if (auto c = truck.component<VehicleController2017>()) c->Move(1, steer, false);
    if (auto c = truck.component<TruckController>()) c->Move(steer, 1, 0);
}

/// A swamp of the levels' kind across the ground, from `z` on.
void laySwamp(Scene& scene, float z) {
    SceneObject& o = scene.createObject("Swamp");
    o.setActive(false);
    o.transform().setPosition({0, 0, z + kSwampLength / 2});
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {400, 4, kSwampLength};
    o.addComponent<SwampTrigger>();
    o.setActive(true);
}

} // namespace

Result<std::vector<std::string>> garageTrucks(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / "scenes" / "MainMenu.json";
    Result<std::string> text = readFile(file, FileKind::Description);
    if (!text) return Result<std::vector<std::string>>::failure(text.error());
    nlohmann::json menu = nlohmann::json::parse(text.value(), nullptr, false);
    if (menu.is_discarded())
        return Result<std::vector<std::string>>::failure(file.string() + ": not JSON");
    for (const auto& o : menu["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "VehicleSelect")
                return c["fields"]["vehicles"].get<std::vector<std::string>>();
    return Result<std::vector<std::string>>::failure(file.string() + ": no VehicleSelect");
}

Result<TruckFigures> runTruckTrial(const TruckSetup& setup, const std::filesystem::path& assetsDir,
                                   double seconds) {
    using Failed = Result<TruckFigures>;
    Result<std::vector<std::string>> trucks = garageTrucks(assetsDir);
    if (!trucks) return Failed::failure(trucks.error());
    if (setup.truck < 0 || setup.truck >= static_cast<int>(trucks->size()))
        return Failed::failure("no truck " + std::to_string(setup.truck) + " in the garage");

    EngineConfig config;
    config.assetsDir = assetsDir;
    Engine engine(std::move(config), registerAllComponents());
    PreferenceStore& store = engine.prefs();
    (void)store.writeInt(keys::kTruckID, setup.truck);
    (void)store.writeInt(familyKey(keys::kEngine, setup.truck), setup.engine);
    (void)store.writeInt(familyKey(keys::kSpeed, setup.truck), setup.speed);
    (void)store.writeInt(familyKey(keys::kFuel, setup.truck), setup.fuel);
    if (Status s = engine.loadSceneTextNow(provingGround(trucks.value()), "ProvingGround"); !s)
        return Failed::failure(s.error());
    engine.step(1);
    Ref<SceneObject> truck = engine.scene().findWithTag("Player");
    Ref<ItemManager> run = engine.scene().findComponent<ItemManager>();
    if (!truck || !run) return Failed::failure("the proving ground has no truck or no run");
    Ref<RigidBody> body = truck->component<RigidBody>();
    Ref<AudioSource> sound = truck->component<AudioSource>();
    if (!body || !sound) return Failed::failure("the truck has no body or no engine sound");

    TruckFigures figures;
    engine.step(static_cast<int>(kSettle / kFrame));
    figures.idlePitch = sound->pitch;

    const int frames = static_cast<int>(seconds / kFrame);
    const int lastFrames = static_cast<int>(kLastSeconds / kFrame);
    const Vector3 start = truck->transform().position();
    std::int32_t fuelBefore = run->TotalFuel;
    long fuelUsed = 0;
    double speedSum = 0, pitchSum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        fullThrottle(*truck);
        engine.step(1);
        const double mph = body->velocity().length() * kMph;
        if (figures.secondsTo50Kmh < 0 && mph >= k50KmhInMph)
            figures.secondsTo50Kmh = (frame + 1) * kFrame;
        if (figures.secondsTo80Kmh < 0 && mph >= k80KmhInMph)
            figures.secondsTo80Kmh = (frame + 1) * kFrame;
        fuelUsed += fuelBefore - run->TotalFuel;
        if (run->TotalFuel < kTopUpBelow) run->TotalFuel = 100;
        fuelBefore = run->TotalFuel;
        if (frame >= frames - lastFrames) {
            speedSum += mph;
            pitchSum += sound->pitch;
        }
    }
    figures.topSpeedMph = speedSum / lastFrames;
    figures.cruisePitch = pitchSum / lastFrames;
    const double km = (truck->transform().position() - start).length() / 1000.0;
    figures.fuelPerKm = km > 0 ? static_cast<double>(fuelUsed) / km : 0;
    if (!setup.swamp) return figures;

    // Then a swamp ahead, and the drive goes on until the truck is through it.
    const float swampFrom = truck->transform().position().z + kSwampAhead;
    laySwamp(engine.scene(), swampFrom);
    figures.beforeSwampMph = body->velocity().length() * kMph;
    double swampSum = 0;
    int swampFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        fullThrottle(*truck);
        engine.step(1);
        const float z = truck->transform().position().z;
        if (z > swampFrom + kSwampLength) break;
        if (z > swampFrom + kWhollyIn) {
            const double mph = body->velocity().length() * kMph;
            swampSum += mph;
            ++swampFrames;
            figures.leavingSwampMph = mph;
        }
    }
    if (swampFrames > 0) figures.inSwampMph = swampSum / swampFrames;
    return figures;
}

} // namespace hh
