#include "camera/SmoothFollow.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/SceneSystem.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

/// Whether a chase camera of this scene has already dealt with the one-time reload. Lives
/// and dies with the scene, so each load of a level decides exactly once, however many
/// chase cameras it holds.
struct ReloadDecision : SceneSystem {
    explicit ReloadDecision(Scene&) {}
    bool taken = false;
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

void SmoothFollow::describeFields(Fields& f) {
    f.field<&SmoothFollow::target>(*this)
        .field<&SmoothFollow::distance>(*this)
        .field<&SmoothFollow::height>(*this)
        .field<&SmoothFollow::heightDamping>(*this)
        .field<&SmoothFollow::rotationDamping>(*this)
        .field<&SmoothFollow::offset>(*this);
}

void SmoothFollow::onStart() {
    startRoutine(startUp());
}

Routine SmoothFollow::startUp() {
    // The truck is spawned during the first frame.
    co_await endOfFrame();
    if (!target) target = scene().findWithTag("Player");
    CarRigidBody = target->component<RigidBody>();
    applyResolution();
    // 16:9 whatever the screen's shape, unless the player asked for the whole screen.
    Camera::main(scene())->aspect = mainViewAspect(engine().prefs(), kAspect);
    reloadOnce();
}

void SmoothFollow::applyResolution() {
    Screen& screen = engine().screen();
    switch (engine().prefs().readInt(keys::kResolution)) {
    case 0:
    case 720:
        screen.requestResolution(1280, 720, true);
        break;
    case 506:
        screen.requestResolution(900, 506, true);
        break;
    case 1080:
        screen.requestResolution(1920, 1080, true);
        break;
    default:
        break;
    }
}

void SmoothFollow::reloadOnce() {
    // A second chase camera must not take part: with two, each load would see a "Loaded"
    // the other had just written and ask for yet another reload.
    auto& decision = scene().system<ReloadDecision>();
    if (decision.taken) return;
    decision.taken = true;
    PreferenceStore& store = engine().prefs();
    // A store that cannot save logs it; the level goes on with the value in memory.
    if (store.readInt(keys::kLoaded) == keys::kYes) {
        (void)store.writeInt(keys::kLoaded, keys::kLoadedSeen);
        return;
    }
    engine().reloadScene();
    (void)store.writeInt(keys::kLoaded, keys::kYes);
}

void SmoothFollow::onFrame() {
    if (!target || !CarRigidBody) return;
    const Transform& followed = target->transform();
    float wantedYaw = followed.eulerAngles().y;
    Vector3 rotatedOffset = Quaternion::euler(0, wantedYaw, 0) * offset;
    Transform& own = transform();
    float currentYaw = own.eulerAngles().y;
    float currentHeight = own.position().y;

    float speed = CarRigidBody->velocity().length();
    // Standing still the heading stays; from 40/3 m/s on it follows at the full rate.
    rotationDamping = 3 * std::min(1.0f, 3 * speed / 40);

    float dt = engine().time().frameTime();
    // The shorter way round: the difference brought into 0..360, then into -180..180.
    float diff = wantedYaw - currentYaw;
    diff = std::clamp(diff - std::floor(diff / 360) * 360, 0.0f, 360.0f);
    if (diff > 180) diff -= 360;
    float yaw = currentYaw + diff * clamp01(rotationDamping * dt);
    float hT = clamp01(heightDamping * dt);

    Vector3 look = followed.position() + rotatedOffset;
    float radians = yaw * std::numbers::pi_v<float> / 180;
    Vector3 position = look - Vector3{std::sin(radians), 0, std::cos(radians)} * distance;
    position.y = currentHeight + ((look.y + height) - currentHeight) * hT;
    own.setPosition(position);
    own.lookAt(look);
}

} // namespace hh
