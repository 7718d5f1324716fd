/*
 * A component whose methods can be called through the scene's field description, to test how such
 * calls are delivered and their arguments converted. describeFields lists four plain fields and
 * ten operations; the setters change a field and add a line to the journal, while the others leave
 * the fields alone. A test builds its world with the registry from withSwitchboard, triggers
 * operations, then compares the journal's text and order.
 */
#pragma once

#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace hh::test {

/// Declares an operation of every argument kind and writes each call into a shared journal;
/// its fields show what the calls set, for watches.
class Switchboard : public Component {
public:
    static constexpr std::string_view kType = "Switchboard";
    // Static, so it outlives each scene and gathers entries from every instance: clear it before
    // comparing it whole.
    static inline std::vector<std::string> journal;

    int count = 0;
    float level = 0;
    bool flag = false;
    std::string label;

    void describeFields(Fields& f) override {
        f.field<&Switchboard::count>(*this)
            .field<&Switchboard::level>(*this)
            .field<&Switchboard::flag>(*this)
            .field<&Switchboard::label>(*this)
            .operation<&Switchboard::Ping>(*this)
            .operation<&Switchboard::SetCount>(*this)
            .operation<&Switchboard::SetLevel>(*this)
            .operation<&Switchboard::SetFlag>(*this)
            .operation<&Switchboard::SetLabel>(*this)
            .operation<&Switchboard::Rename>(*this)
            .operation<&Switchboard::Hide>(*this)
            .operation<&Switchboard::Show>(*this)
            .operation<&Switchboard::Fail>(*this)
            .operation<&Switchboard::Report>(*this);
    }
    void onStart() override { journal.push_back("start"); }

    /// Notes whether H is held, so a test sees that input came first.
    void Ping() { journal.push_back(engine().keyboard().held(Key::H) ? "Ping+H" : "Ping"); }
    void SetCount(int n) {
        count = n;
        journal.push_back("SetCount " + std::to_string(n));
    }
    void SetLevel(float v) {
        level = v;
        // std::to_string writes six decimals, so 0.5 is noted as "SetLevel 0.500000".
        journal.push_back("SetLevel " + std::to_string(v));
    }
    void SetFlag(bool b) {
        flag = b;
        journal.push_back(b ? "SetFlag true" : "SetFlag false");
    }
    void SetLabel(std::string s) {
        label = s;
        journal.push_back("SetLabel " + s);
    }
    // Takes its text by const reference where SetLabel takes it by value; label stays as it was.
    void Rename(const std::string& s) { journal.push_back("Rename " + s); }
    void Hide(SceneObject& o) {
        o.setActive(false);
        journal.push_back("Hide " + o.name());
    }
    void Show(Ref<SceneObject> o) {
        o->setActive(true);
        journal.push_back("Show " + o->name());
    }
    // Covers a const noexcept method with a result; it can still write because the journal is
    // static.
    bool Report() const noexcept {
        journal.push_back("Report " + std::to_string(count));
        return true;
    }
    void Fail() {
        // Noted before the throw, so the journal shows the call arrived although it ends in an
        // exception.
        journal.push_back("Fail");
        throw std::runtime_error("the switch is stuck");
    }
};

/// The game's registry with the switchboard added.
inline ComponentRegistry withSwitchboard() {
    ComponentRegistry r = registerAllComponents();
    r.add<Switchboard>();
    return r;
}

} // namespace hh::test
