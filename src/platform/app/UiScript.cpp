/*
 * Turns a text script into steps tied to frame numbers and carries them out against a running
 * engine. Parsing checks only the form of a step; its object, component, operation and argument
 * are looked up in the scene when its frame comes, so a script may name things created later. A
 * step then becomes a click on a Button or a call found through OperationList, and is logged with
 * its text and, on failure, the reason. Running changes nothing in the script itself.
 */
#include "platform/app/UiScript.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/OperationList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace hh {

namespace {

// The whole text must be the number: "30x" stops at the x and is refused, as are an empty text and
// a number too large for 64 bits. "0" parses but fails the last test.
bool parseFrame(std::string_view s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}

/// The first object of that name, active ones first (an argument may name a hidden panel).
SceneObject* objectNamed(const Scene& scene, std::string_view name, bool activeOnly) {
    SceneObject* hidden = nullptr;
    for (auto& o : scene.objects()) {
        if (!o->alive() || o->name() != name) continue;
        if (o->activeInHierarchy()) return o.get();
        // Only a fallback: an active object later in the list still wins.
        if (!hidden) hidden = o.get();
    }
    return activeOnly ? nullptr : hidden;
}

Result<OperationArgument> readArgument(const Scene& scene, ArgumentKind kind,
                                       const std::string& text) {
    using Out = Result<OperationArgument>;
    auto wrong = [&] {
        return Out::failure("takes " + std::string(OperationList::describe(kind)) + ", not '" +
                            text + "'");
    };
    // from_chars stops at the first character it cannot use, so "12abc" would pass as 12 without
    // the check that it reached the end.
    auto whole = [&](auto& out) {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    };
    switch (kind) {
    case ArgumentKind::None:
        break;
    case ArgumentKind::Int: {
        int n = 0;
        if (!whole(n)) return wrong();
        return OperationArgument(n);
    }
    case ArgumentKind::Float: {
        float f = 0;
        // from_chars also reads "inf" and "nan", which are refused here.
        if (!whole(f) || !std::isfinite(f)) return wrong();
        return OperationArgument(f);
    }
    case ArgumentKind::Bool:
        if (text != "true" && text != "false") return wrong();
        return OperationArgument(text == "true");
    case ArgumentKind::String:
        return OperationArgument(text);
    case ArgumentKind::Object:
        if (SceneObject* o = objectNamed(scene, text, false))
            return OperationArgument(Ref<SceneObject>(o));
        return Out::failure("takes an object, and there is no object named '" + text + "'");
    }
    return OperationArgument();
}

Status click(const Scene& scene, const UiScript::Step& step) {
    // Hidden objects are looked up too, so that the message can tell a hidden one from a missing
    // one.
    SceneObject* o = objectNamed(scene, step.target, false);
    if (!o) return Status::failure("there is no object named '" + step.target + "'");
    if (!o->activeInHierarchy()) return Status::failure("'" + step.target + "' is hidden");
    Ref<Button> button = o->component<Button>();
    if (!button) return Status::failure("'" + step.target + "' has no Button");
    if (!button->enabled())
        return Status::failure("the Button on '" + step.target + "' is disabled");
    if (!button->interactable)
        return Status::failure("the Button on '" + step.target + "' is not interactable");
    button->click();
    return {};
}

Status call(const Scene& scene, const UiScript::Step& step) {
    Component* target = nullptr;
    for (Component* c : scene.components())
        if (c->alive() && c->typeName() == step.target && c->object().activeInHierarchy()) {
            target = c;
            break;
        }
    if (!target) return Status::failure("there is no active " + step.target + " component");
    auto op = OperationList::find(*target, step.operation);
    if (!op) return Status::failure(step.target + " has no operation '" + step.operation + "'");
    const std::string name = step.target + "." + step.operation;
    // Presence is checked before the value is read, so readArgument meets the None kind only when
    // no argument was written.
    if (op->argument == ArgumentKind::None && step.hasArgument)
        return Status::failure(name + " takes no argument");
    if (op->argument != ArgumentKind::None && !step.hasArgument)
        return Status::failure(name + " takes " +
                               std::string(OperationList::describe(op->argument)));
    auto argument = readArgument(scene, op->argument, step.argument);
    if (!argument) return Status::failure(name + " " + argument.error());
    callGuarded(*target, name, [&] { op->call(argument.value()); });
    return {};
}

} // namespace

Result<UiScript> UiScript::parse(std::string_view text) {
    UiScript script;
    std::istringstream in{std::string(text)};
    std::string entry;
    // Steps are split at white space, so no name or argument can hold a space; a blank script
    // gives no steps.
    while (in >> entry) {
        auto bad = [&](std::string_view why) {
            return Result<UiScript>::failure("ui script step '" + entry + "': " + std::string(why));
        };
        Step step;
        step.text = entry;
        std::string_view rest = entry;
        std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos || !parseFrame(rest.substr(0, colon), step.frame))
            return bad("expected FRAME:click:NAME or FRAME:call:Component.Operation[:ARG], the "
                       "frame a whole number from 1");
        rest.remove_prefix(colon + 1);
        if (rest.starts_with("click:")) {
            step.click = true;
            step.target = rest.substr(6);
            if (step.target.empty()) return bad("a click names an object");
        } else if (rest.starts_with("call:")) {
            rest.remove_prefix(5);
            // Only the first colon after the operation splits, so an argument may hold colons
            // itself. "60:call:Pause.Exit:MainMenu" gives Pause.Exit and MainMenu here; without a
            // colon argAt is npos and substr takes everything.
            std::size_t argAt = rest.find(':');
            std::string_view what = rest.substr(0, argAt);
            if (argAt != std::string_view::npos) {
                // Set even when nothing follows the colon: "Pause.Exit:" passes an empty text,
                // "Pause.Exit" passes no argument.
                step.hasArgument = true;
                step.argument = rest.substr(argAt + 1);
            }
            std::size_t dot = what.find('.');
            // Both halves must be there: ".Exit" and "Pause." are refused.
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == what.size())
                return bad("a call names Component.Operation");
            step.target = what.substr(0, dot);
            step.operation = what.substr(dot + 1);
        } else {
            return bad("expected click or call after the frame");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

void UiScript::run(Engine& engine) const {
    const std::uint64_t frame = engine.time().frame;
    // Steps of one frame run in script order, and the script need not be sorted by frame. Nothing
    // marks a step as done, so a second run in the same frame would repeat it.
    for (const Step& step : steps_) {
        if (step.frame != frame) continue;
        Status done = step.click ? click(engine.scene(), step) : call(engine.scene(), step);
        logLine("ui: " + step.text + (done ? "" : ": " + done.error()));
    }
}

} // namespace hh
