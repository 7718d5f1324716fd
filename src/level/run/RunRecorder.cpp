#include "level/run/RunRecorder.hpp"

#include "level/Tags.hpp"
#include "level/run/GhostFile.hpp"
#include "level/run/RunChart.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/prefs/PrivateFiles.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <cmath>
#include <system_error>

namespace hh {

namespace {

constexpr float kMilesPerHour = 2.2369363f;

} // namespace

void RunRecorder::describeFields(Fields& f) {
    f.field<&RunRecorder::manager>(*this)
        .field<&RunRecorder::chartImage>(*this)
        .field<&RunRecorder::chartWidth>(*this, FieldRange{16, 2048})
        .field<&RunRecorder::chartHeight>(*this, FieldRange{16, 2048})
        .field<&RunRecorder::saveGhost>(*this);
}

void RunRecorder::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
    run_.level = scene().name();
}

std::filesystem::path RunRecorder::ghostFile() const {
    const std::filesystem::path& store = engine().prefs().file();
    if (store.empty()) return {};
    return GhostFile::pathFor(store.parent_path(), scene().name());
}

void RunRecorder::onPhysicsStep() {
    if (complete_ || !manager) return;
    if (!truck_) {
        Ref<SceneObject> found = scene().findWithTag(kPlayerTag);
        if (!found) return;
        begin(*found);
    }
    if (run_.steps.size() < kMaxSteps) sample();
    if (manager->outcome() != LevelOutcome::None) close();
}

void RunRecorder::begin(SceneObject& truck) {
    truck_ = Ref<SceneObject>(&truck);
    lastPosition_ = truck.transform().position();
    // The look: each child of the truck that carries meshes is a part; its meshes are kept
    // relative to it, so the part's recorded pose places them.
    for (SceneObject* child : truck.children()) {
        std::vector<Ref<MeshRenderer>> meshes = child->componentsInChildren<MeshRenderer>();
        if (meshes.empty()) continue;
        const std::uint32_t index = static_cast<std::uint32_t>(run_.parts.size());
        run_.parts.push_back(
            {child->name(),
             {child->transform().localPosition(), child->transform().localRotation()},
             false});
        partObjects_.emplace_back(child);
        // Parts of the ghost are unscaled: meshes are placed in the part's unscaled frame
        // and keep their own world scale.
        const Transform& part = child->transform();
        for (const Ref<MeshRenderer>& m : meshes) {
            const Transform& t = m->transform();
            RunRecording::Mesh mesh;
            mesh.part = index;
            mesh.mesh = m->mesh.path;
            mesh.local = {part.rotation().inverse() * (t.position() - part.position()),
                          part.rotation().inverse() * t.rotation()};
            mesh.scale = t.lossyScale();
            mesh.materials =
                static_cast<std::uint32_t>(std::max(1, std::min(64, m->sharedMaterials.size())));
            run_.meshes.push_back(std::move(mesh));
        }
    }
}

void RunRecorder::sample() {
    const Transform& t = truck_->transform();
    RunRecording::Step step;
    step.time = static_cast<float>(manager->runSeconds());
    step.root = {t.position(), t.rotation()};
    const Vector3 moved = step.root.position - lastPosition_;
    distance_ += std::sqrt(moved.x * moved.x + moved.z * moved.z);
    lastPosition_ = step.root.position;
    step.distance = distance_;
    if (Ref<RigidBody> body = truck_->component<RigidBody>())
        step.speed = body->velocity().length() * kMilesPerHour;
    step.fuel = static_cast<float>(manager->TotalFuel);
    std::vector<RunPose> parts;
    parts.reserve(partObjects_.size());
    for (const Ref<SceneObject>& p : partObjects_)
        parts.push_back(p ? RunPose{p->transform().localPosition(), p->transform().localRotation()}
                          : RunPose{});
    run_.add(step, parts);
}

void RunRecorder::close() {
    complete_ = true;
    run_.finishTime = manager->outcomeTime();
    run_.markMovingParts();
    if (chartImage) {
        RunChart chart = RunChart::draw(run_, chartWidth, chartHeight);
        chartImage->setPicture(chart.width, chart.height, std::move(chart.rgba));
        chartImage->color = Color::white(); // the picture as drawn, untinted
    }
    const bool whole = run_.steps.size() < kMaxSteps;
    if (manager->outcome() == LevelOutcome::Finished && saveGhost && whole) keepAsGhost();
}

void RunRecorder::keepAsGhost() {
    // Nothing is saved this session (the store has said why): not the ghost either.
    if (!engine().prefs().canSave()) return;
    const std::filesystem::path file = ghostFile();
    if (file.empty()) return;
    if (isSymbolicLink(file) || isSymbolicLink(file.parent_path())) {
        logLine("ghost: " + file.string() +
                ": a symbolic link is in the way, which the game does not follow; the ghost "
                "is not saved");
        return;
    }
    std::error_code e;
    if (std::filesystem::exists(file, e)) {
        Result<RunRecording> old = GhostFile::load(file);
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
