/*
 * Follows one object through the frames, measuring its speed each frame but printing it at most
 * once per whole second of game time. The object is looked up anew each frame, so it may appear
 * late or vanish.
 */
#include "platform/headless/Tracer.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

#include <cmath>
#include <cstdio>

namespace hh {

std::optional<ExitCode> Tracer::afterFrame(Engine& engine, int) {
    Ref<SceneObject> o = engine.scene().find(name_);
    if (!o) o = engine.scene().findWithTag(name_);
    if (!o) {
        // Forgetting the position keeps a later reappearance elsewhere from counting as a jump in
        // speed.
        last_.reset();
        return {};
    }
    Vector3 p = o->transform().position();
    float dt = engine.time().lastFrameTime;
    if (last_ && dt > 0) speed_ = distance(p, *last_) / dt;
    last_ = p;
    double t = engine.time().gameTime;
    // The small margin counts a summed time such as 2.9999999 as 3. As printed_ starts at 0, the
    // first line comes at second 1.
    if (std::floor(t + 1e-6) <= printed_) return {};
    printed_ = std::floor(t + 1e-6);
    char line[200];
    std::snprintf(line, sizeof line, "trace t=%.0f %s position (%.2f, %.2f, %.2f) speed %.2f m/s",
                  printed_, o->name().c_str(), p.x, p.y, p.z, speed_);
    logLine(line);
    return {};
}

} // namespace hh
