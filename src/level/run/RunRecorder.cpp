/*
 * Each physics step copies the driven truck's state into one growing recording, and the run's
 * outcome closes it. The first step that finds the truck collects its parts and meshes, and that
 * step and later ones append a sample. Part objects and recorded parts share one index, so both
 * lists must grow together and keep their order. Closing marks the moving parts first, then draws
 * the chart and may write the ghost file.
 */
#include "level/run/RunRecorder.hpp"

#include "level/Tags.hpp"
#include "level/run/GhostFile.hpp"
#include "level/run/RunChart.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/prefs/PrivateFiles.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <cmath>
#include <limits>
#include <system_error>

namespace hh {

namespace {

// Turns metres per second into miles per hour: 10 m/s gives about 22.4.
constexpr float kMilesPerHour = 2.2369363f;

} // namespace

void RunRecorder::describeFields(Fields& f) {
    f.field<&RunRecorder::manager>(*this)
        .field<&RunRecorder::chartImage>(*this)
        .field<&RunRecorder::chartWidth>(*this, FieldRange{16, 2048})
        .field<&RunRecorder::chartHeight>(*this, FieldRange{16, 2048})
        .field<&RunRecorder::saveGhost>(*this);
}

// The scene's name stored here is what `keepAsGhost` later compares with the level named in a
// saved ghost.
void RunRecorder::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
    run_.level = scene().name();
}

std::filesystem::path RunRecorder::ghostFile() const {
    const std::filesystem::path& store = engine().prefs().file();
    if (store.empty()) return {};
    return GhostFile::pathFor(store.parent_path(), scene().name());
}

// The outcome is checked after sampling, so the step on which the run ends is still recorded.
void RunRecorder::onPhysicsStep() {
    // The run is recorded from when the player can drive (the objective read).
    if (complete_ || !manager || !manager->driving()) return;
    // Until an object with the player tag exists the step is skipped, and the search repeats on
    // the next one.
    if (!truck_) {
        Ref<SceneObject> found = scene().findWithTag(kPlayerTag);
        if (!found) return;
        begin(*found);
    }
    // Past the limit sampling stops but the outcome is still awaited, so a very long run also gets
    // its chart.
    if (run_.steps.size() < kMaxSteps) sample();
    if (manager->outcome() != LevelOutcome::None) close();
}

// Fixes the set of parts before the first sample, since every sample holds one pose for each of
// them.
void RunRecorder::begin(SceneObject& truck) {
    truck_ = Ref<SceneObject>(&truck);
    lastPosition_ = truck.transform().position();
    // The look: each child of the truck that carries meshes is a part; its meshes are kept
    // relative to it, so the part's recorded pose places them. A trailer hitched to the
    // truck's body from outside it is one more part, posed in the truck's frame.
    firstTowed_ = std::numeric_limits<std::size_t>::max();
    // While `firstTowed_` is at its maximum, `partPose` takes each new part for a child of the
    // truck and reads its local pose.
    for (SceneObject* child : truck.children())
        addPart(*child);
    // Parts added from here on count as towed. With four child parts the value is 4, so a trailer
    // gets index 4 and a pose worked out in the truck's frame.
    firstTowed_ = partObjects_.size();
    Ref<RigidBody> body = truck.component<RigidBody>();
    if (!body) return;
    for (const Ref<HitchJoint>& hitch : scene().findComponents<HitchJoint>()) {
        if (hitch->connectedBody.get() != body.get()) continue;
        bool inside = false;
        // Climbs from the hitch's object to the scene root; meeting the truck on the way means its
        // meshes were already gathered with a child.
        for (const SceneObject* o = &hitch->object(); o && !inside; o = o->parent())
            inside = o == &truck;
        if (!inside) addPart(hitch->object());
    }
}

// An object without meshes below it adds nothing, so part indices can differ from child indices.
void RunRecorder::addPart(SceneObject& source) {
    std::vector<Ref<MeshRenderer>> meshes = source.componentsInChildren<MeshRenderer>();
    if (meshes.empty()) return;
    const std::uint32_t index = static_cast<std::uint32_t>(run_.parts.size());
    // The object goes in first because `partPose(index)` on the next line reads it from this list.
    partObjects_.emplace_back(&source);
    run_.parts.push_back({source.name(), partPose(index), false});
    // Parts of the ghost are unscaled: meshes are placed in the part's unscaled frame and
    // keep their own world scale.
    const Transform& part = source.transform();
    for (const Ref<MeshRenderer>& m : meshes) {
        const Transform& t = m->transform();
        RunRecording::Mesh mesh;
        mesh.part = index;
        mesh.mesh = m->mesh.path;
        // World offset and rotation are turned back by the part's rotation, which leaves the scale
        // out: a mesh 2 m from the part stays 2 m away even if the part is scaled.
        mesh.local = {part.rotation().inverse() * (t.position() - part.position()),
                      part.rotation().inverse() * t.rotation()};
        mesh.scale = t.lossyScale();
        // Kept within 1 to 64: a renderer with no materials still counts as one.
        mesh.materials =
            static_cast<std::uint32_t>(std::max(1, std::min(64, m->sharedMaterials.size())));
        run_.meshes.push_back(std::move(mesh));
    }
}

// An empty reference gives a default pose, so the parts after it keep their places in the sample.
RunPose RunRecorder::partPose(std::size_t index) const {
    const Ref<SceneObject>& p = partObjects_[index];
    if (!p) return {};
    const Transform& t = p->transform();
    // A child's local pose is already relative to the truck; a towed part's world pose has to be
    // turned into the truck's frame.
    if (index < firstTowed_) return {t.localPosition(), t.localRotation()};
    const Transform& root = truck_->transform();
    const Quaternion back = root.rotation().inverse();
    return {back * (t.position() - root.position()), back * t.rotation()};
}

void RunRecorder::sample() {
    const Transform& t = truck_->transform();
    RunRecording::Step step;
    step.time = static_cast<float>(manager->runSeconds());
    step.root = {t.position(), t.rotation()};
    const Vector3 moved = step.root.position - lastPosition_;
    // Height is left out: a move of (3, 2, 4) adds 5 metres.
    distance_ += std::sqrt(moved.x * moved.x + moved.z * moved.z);
    lastPosition_ = step.root.position;
    step.distance = distance_;
    // Without a body the speed stays 0. Unlike the distance, it includes vertical motion.
    if (Ref<RigidBody> body = truck_->component<RigidBody>())
        step.speed = body->velocity().length() * kMilesPerHour;
    step.fuel = static_cast<float>(manager->TotalFuel);
    std::vector<RunPose> parts;
    parts.reserve(partObjects_.size());
    for (std::size_t i = 0; i < partObjects_.size(); ++i)
        parts.push_back(partPose(i));
    run_.add(step, parts);
}

// Setting `complete_` makes later physics steps return at once, so this runs once for the
// recording.
void RunRecorder::close() {
    complete_ = true;
    run_.finishTime = manager->outcomeTime();
    run_.markMovingParts();
    if (chartImage) {
        RunChart chart = RunChart::draw(run_, chartWidth, chartHeight);
        chartImage->setPicture(chart.width, chart.height, std::move(chart.rgba));
        chartImage->color = Color::white(); // the picture as drawn, untinted
    }
    // A recording that reached the limit of 90000 steps may lack its end, so it is charted but not
    // kept as a ghost.
    const bool whole = run_.steps.size() < kMaxSteps;
    if (manager->outcome() == LevelOutcome::Finished && saveGhost && whole) keepAsGhost();
}

// Replaces the stored ghost only with a strictly faster run, or when the stored one is unreadable
// or names another level.
void RunRecorder::keepAsGhost() {
    // Nothing is saved this session (the store has said why): not the ghost either.
    if (!engine().prefs().canSave()) return;
    const std::filesystem::path file = ghostFile();
    if (file.empty()) return;
    // Checked before the old file is read or renamed, so neither happens through a link.
    if (isSymbolicLink(file) || isSymbolicLink(file.parent_path())) {
        logLine("ghost: " + file.string() +
                ": a symbolic link is in the way, which the game does not follow; the ghost "
                "is not saved");
        return;
    }
    std::error_code e;
    if (std::filesystem::exists(file, e)) {
        Result<RunRecording> old = GhostFile::load(file);
        // An equal time keeps the old ghost: 61.5 against 61.5 returns here, 61.4 goes on to the
        // save.
        if (old && old->level == run_.level && old->finishTime <= run_.finishTime) return;
        if (!old) {
            // Kept beside the new one rather than lost: it may tell what went wrong.
            std::filesystem::path aside = file;
            aside += ".damaged";
            std::filesystem::rename(file, aside, e);
        }
    }
    if (Status saved = GhostFile::save(file, run_); !saved)
        logLine("ghost: " + saved.error());
    else
        logLine("ghost: saved " + file.string());
}

} // namespace hh
