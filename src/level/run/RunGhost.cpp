/*
 * Replays a level's saved run as a see-through truck beside the player's. onStart() loads the
 * level's ghost file and hands the recording to show(), which builds an object for each part with
 * the meshes beneath. From then on onFrame() asks the item manager for the run's time, and place()
 * poses the ghost for that time before fade() sets its opacity from the distance to the player. A
 * file that is absent or refused leaves run_ empty, and the frames then do nothing.
 */
#include "level/run/RunGhost.hpp"

#include "level/Tags.hpp"
#include "level/run/GhostFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <system_error>

namespace hh {

void RunGhost::describeFields(Fields& f) {
    f.field<&RunGhost::manager>(*this)
        .field<&RunGhost::tint>(*this)
        .field<&RunGhost::fadeNear>(*this, FieldRange{0, 100})
        .field<&RunGhost::fadeFar>(*this, FieldRange{0, 100})
        .field<&RunGhost::separation>(*this, FieldRange{0, 50});
}

void RunGhost::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
    const std::filesystem::path& store = engine().prefs().file();
    if (store.empty()) return;
    const std::filesystem::path file = GhostFile::pathFor(store.parent_path(), scene().name());
    std::error_code e;
    // symlink_status() does not follow links, so a dangling link still counts as existing and
    // reaches load(), whose refusal is logged. A plain missing file, the normal case before a
    // first saved run, returns quietly.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, e))) return;
    Result<RunRecording> read = GhostFile::load(file);
    if (!read) {
        logLine("ghost: " + file.string() + ": " + read.error() + "; no ghost this run");
        return;
    }
    if (read->level != scene().name()) {
        logLine("ghost: " + file.string() + ": recorded in '" + read->level + "', not '" +
                scene().name() + "'; no ghost this run");
        return;
    }
    show(std::move(read.value()));
}

void RunGhost::show(RunRecording run) {
    // show() may replace an earlier ghost, so the old parts go first. parts_ must match
    // run_->parts in order and length, since place() pairs them by index.
    for (const Ref<SceneObject>& p : parts_)
        if (p) p->destroy();
    parts_.clear();
    run_ = std::move(run);
    Scene& s = scene();
    SceneObject& self = object();
    // One material is shared by all the ghost's meshes, so fade() changes the whole truck with one
    // colour.
    Material& paint =
        self.component<Material>() ? *self.component<Material>() : self.addComponent<Material>();
    paint.shader = "Ghost";
    paint.renderQueue = kQueue;
    paint.color = tint;
    paint.setFloat("_FadeNear", fadeNear);
    paint.setFloat("_FadeFar", fadeFar);
    paint_ = Ref<Material>(&paint);
    for (const RunRecording::Piece& part : run_->parts) {
        SceneObject& p = s.createObject("Ghost" + part.name, &self);
        p.transform().setLocalPosition(part.start.position);
        p.transform().setLocalRotation(part.start.rotation);
        parts_.emplace_back(&p);
    }
    for (const RunRecording::Mesh& mesh : run_->meshes) {
        if (mesh.part >= parts_.size()) continue;
        SceneObject& m = s.createObject("GhostMesh", parts_[mesh.part].get());
        m.transform().setLocalPosition(mesh.local.position);
        m.transform().setLocalRotation(mesh.local.rotation);
        m.transform().setLocalScale(mesh.scale);
        MeshRenderer& r = m.addComponent<MeshRenderer>();
        r.mesh.path = mesh.mesh;
        for (std::uint32_t i = 0; i < mesh.materials; ++i)
            r.sharedMaterials.push_back(Ref<Material>(&paint));
    }
    place(manager ? manager->runSeconds() : 0.0);
    fade();
}

void RunGhost::onFrame() {
    if (!run_ || !manager) return;
    place(manager->runSeconds());
    fade();
}

void RunGhost::fade() {
    if (!paint_) return;
    // Looked up again each frame until a player is found; until then the ghost shows at its full
    // tint.
    if (!player_) player_ = scene().findWithTag(kPlayerTag);
    float shown = 1;
    if (player_ && separation > 0) {
        const float apart = (player_->transform().position() - transform().position()).length();
        shown = std::clamp(apart / separation, 0.0f, 1.0f);
    }
    // Starts from tint each time, so the fading does not build up over frames. With a separation
    // of 10 and the trucks 5 apart, shown is 0.5 and the alpha a quarter of the tint's.
    paint_->color = Color{tint.r, tint.g, tint.b, tint.a * shown * shown};
}

void RunGhost::place(double time) {
    if (!run_ || run_->steps.empty()) return;
    const RunPose root = run_->rootAt(time);
    // The root is posed in world space, the parts relative to it. Still parts keep the pose that
    // show() gave them.
    transform().setPosition(root.position);
    transform().setRotation(root.rotation);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!parts_[i] || !run_->parts[i].moving) continue;
        const RunPose p = run_->partAt(i, time);
        parts_[i]->transform().setLocalPosition(p.position);
        parts_[i]->transform().setLocalRotation(p.rotation);
    }
}

} // namespace hh
