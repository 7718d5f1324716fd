#pragma once

#include "platform/scene/HookSet.hpp"
#include "platform/scene/Routine.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace hh {

class CallLists;
class ComponentRegistry;
class Engine;
class Fields;
class Scene;
class SceneObject;
class Transform;

/// Base of every component: a piece of behaviour or state on a scene object. The engine
/// calls the `on...` hooks at fixed moments of each frame (see the engine contract); every
/// call is guarded, so an exception ends only that call, with a log line. A class gets the
/// frame hooks it overrides and no others. Subsystems' calls (trigger and collision
/// reports, visibility, camera and overlay calls) come through their listener interfaces,
/// which a component class inherits beside this one.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The object this component sits on.
    SceneObject& object() const { return *object_; }
    bool hasObject() const { return object_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    /// The engine that runs the scene (game code; defined by the engine layer, so the
    /// platform's subsystems below it never reach for it).
    Engine& engine() const;
    /// A number that tells this component from every other one made during the run.
    int instanceId() const { return instanceId_; }
    /// The component's type name as scenes write it.
    const std::string& typeName() const { return type_; }

    /// Own enabled flag; a disabled component gets no calls but creation and destruction.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// False once destroyed; references to it read as empty from then on.
    bool alive() const { return !destroyed_; }
    /// The frame hooks its class takes (every hook when its class was not known).
    HookSet hooks() const { return hooks_; }

    /// Declares the scene fields, in their documented order.
    virtual void describeFields(Fields&) {}

    /// Starts a timed routine; its first step runs now. It ends when it returns, when this
    /// component or its object is destroyed, or when it throws (logged).
    void startRoutine(Routine routine);
    /// Ends every routine this component started.
    void stopRoutines();

    // --- calls, in the order of a frame; override what is needed ---
    virtual void onCreate() {}      ///< once, when first active in a live scene
    virtual void onEnabled() {}     ///< each time it becomes active and enabled
    virtual void onStart() {}       ///< once, before its first frame call
    virtual void onPhysicsStep() {} ///< every fixed physics step
    virtual void onFrame() {}       ///< every frame
    virtual void onAfterFrame() {}  ///< every frame, after all frame calls and routines
    virtual void onDisabled() {}    ///< stops being active and enabled
    /// The application lost the player (`paused`: the window lost the focus or was
    /// minimised, the app went to the background) or got them back. Made to started
    /// components right after input (frame step 2), once per change; the game's time goes
    /// on unless a component stops it.
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onDestroyed() {} ///< once, before it is removed

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class CallLists;
    friend class ComponentRegistry;

    /// Makes the creation, enabled and disabled calls that the current state calls for.
    void refreshCalls();

    SceneObject* object_ = nullptr;
    std::string type_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false; ///< has had its enabled call and not its disabled call
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    HookSet hooks_ = HookSet::all();
    std::uint64_t order_ = 0;    ///< creation number within its scene
    bool waitsForStart_ = false; ///< in the scene's list of start calls due
    bool takesCalls_ = false;    ///< in the scene's lists of the hooks its class takes
    std::uint64_t listens_ = 0;  ///< one bit per listener interface of the scene it implements
    static inline std::atomic<int> nextInstanceId_{0};
    int instanceId_ = ++nextInstanceId_;
};

} // namespace hh
