#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>
#include <vector>

namespace hh::test {

/// Writes every call it receives into a journal shared by all recorders, as "label:call".
class Recorder : public Component {
public:
    static constexpr std::string_view kType = "Recorder";
    static inline std::vector<std::string> journal;

    std::string label = "r"; ///< names this recorder in the journal

    void describeFields(Fields& f) override { f.field<&Recorder::label>(*this); }

    void note(const std::string& call) { journal.push_back(label + ":" + call); }
    void onCreate() override { note("create"); }
    void onEnabled() override { note("enabled"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onDisabled() override { note("disabled"); }
    void onApplicationPause(bool paused) override { note(paused ? "app paused" : "app back"); }
    void onDestroyed() override { note("destroyed"); }
};

} // namespace hh::test
