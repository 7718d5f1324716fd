/*
 * Reads a script of timed user interface steps and plays it against the running engine. parse
 * checks the form of each entry and turns it into a Step; whether the named objects, components
 * and operations exist is found out only when the step's frame comes, since the scene may change
 * until then. run is meant to be called once a frame: it compares the engine's frame number with
 * each step and hands it to click, set, call, drag or hold. Steps that fail are logged with the
 * reason and the script goes on.
 */
#include "platform/headless/UiScript.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/parseTilt.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/OperationList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace hh {

namespace {

/// The pointer id of a click's tap on a slider, apart from the drags' own ones.
constexpr int kTapPointer = -1;

bool parseFrame(std::string_view s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole text, so "12a", an empty text and a value too large for 64
    // bits are refused, and so is frame 0.
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}

/// The first object of that name, active ones first (an argument may name a hidden panel).
SceneObject* objectNamed(const Scene& scene, std::string_view name, bool activeOnly) {
    // Remembers the first hidden match while the search goes on, since an active object further
    // down the list wins over it.
    SceneObject* hidden = nullptr;
    for (auto& o : scene.objects()) {
        if (!o->alive() || o->name() != name) continue;
        if (o->activeInHierarchy()) return o.get();
        if (!hidden) hidden = o.get();
    }
    return activeOnly ? nullptr : hidden;
}

Result<OperationArgument> readArgument(const Scene& scene, ArgumentKind kind,
                                       const std::string& text) {
    using Out = Result<OperationArgument>;
    // The message starts with "takes" because the caller puts the operation's name in front of it.
    auto wrong = [&] {
        return Out::failure("takes " + std::string(OperationList::describe(kind)) + ", not '" +
                            text + "'");
    };
    // from_chars stops at the first character it cannot use, so reaching the end is what refuses
    // "3x" for a number.
    auto whole = [&](auto& out) {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    };
    switch (kind) {
    case ArgumentKind::None:
        // Falls through to the empty argument at the end; call has by then refused any text given
        // to such an operation.
        break;
    case ArgumentKind::Int: {
        int n = 0;
        if (!whole(n)) return wrong();
        return OperationArgument(n);
    }
    case ArgumentKind::Float: {
        float f = 0;
        // from_chars also reads "inf" and "nan" as floats, which are refused here.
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

/// The active object a click or a set names, or why there is none.
Result<SceneObject*> shownObject(const Scene& scene, const std::string& name) {
    // Hidden objects are looked up too, so that the message can tell a hidden object from one that
    // does not exist.
    SceneObject* o = objectNamed(scene, name, false);
    if (!o) return Result<SceneObject*>::failure("there is no object named '" + name + "'");
    if (!o->activeInHierarchy()) return Result<SceneObject*>::failure("'" + name + "' is hidden");
    return o;
}

/// Whether a control can take a step, or why not.
template <class C> Status usable(const C& control, const std::string& name) {
    const std::string what = "the " + std::string(C::kType) + " on '" + name + "'";
    if (!control.enabled()) return Status::failure(what + " is disabled");
    // The test is compiled only for controls that have such a member; for others being enabled is
    // enough.
    if constexpr (requires { control.interactable; })
        if (!control.interactable) return Status::failure(what + " is not interactable");
    return {};
}

Status click(Engine& engine, const UiScript::Step& step) {
    auto o = shownObject(engine.scene(), step.target);
    if (!o) return Status::failure(o.error());
    // The order matters for an object with several controls: a Button is taken before a Toggle,
    // and a Toggle before a Slider.
    if (Ref<Button> button = o.value()->component<Button>()) {
        if (Status s = usable(*button, step.target); !s) return s;
        button->click();
        return {};
    }
    if (Ref<Toggle> toggle = o.value()->component<Toggle>()) {
        if (Status s = usable(*toggle, step.target); !s) return s;
        toggle->click();
        return {};
    }
    if (Ref<Slider> slider = o.value()->component<Slider>()) {
        if (Status s = usable(*slider, step.target); !s) return s;
        Ref<UiRect> rect = o.value()->component<UiRect>();
        if (!rect) return Status::failure("the Slider on '" + step.target + "' has no UiRect");
        // A slider has no click of its own here, so the click is a tap at the middle of its
        // rectangle, converted from local to screen coordinates as the router is given screen
        // points.
        const UiRect::Box box = rect->localBox();
        const Vector2 middle = rect->toScreen(box.min + box.size() * 0.5f);
        auto& router = engine.scene().system<PointerRouter>();
        router.press(kTapPointer, middle);
        // Pressed and released within the same step, so the tap's pointer id is free again for the
        // next click.
        router.release(kTapPointer, middle);
        return {};
    }
    return Status::failure("'" + step.target + "' has no Button, Toggle or Slider");
}

Status set(const Scene& scene, const UiScript::Step& step) {
    auto o = shownObject(scene, step.target);
    if (!o) return Status::failure(o.error());
    const std::string& text = step.argument;
    // Here the Slider is looked for first, the other way round from click. The value's text is
    // checked only now, because its type depends on the control found.
    if (Ref<Slider> slider = o.value()->component<Slider>()) {
        if (Status s = usable(*slider, step.target); !s) return s;
        float v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
            return Status::failure("the Slider on '" + step.target + "' takes a number, not '" +
                                   text + "'");
        callGuarded(*slider, "set", [&] { slider->setValue(v); });
        return {};
    }
    if (Ref<Toggle> toggle = o.value()->component<Toggle>()) {
        if (Status s = usable(*toggle, step.target); !s) return s;
        if (text != "true" && text != "false")
            return Status::failure("the Toggle on '" + step.target +
                                   "' takes true or false, not '" + text + "'");
        callGuarded(*toggle, "set", [&] { toggle->setIsOn(text == "true"); });
        return {};
    }
    return Status::failure("'" + step.target + "' has no Slider or Toggle");
}

bool parsePoint(std::string_view s, Vector2& out) {
    std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    auto number = [](std::string_view t, float& v) {
        // Each half must be a finite number to its last character, so "100,200" gives x 100 and y
        // 200, while "1,2,3" fails on its second half.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return ec == std::errc() && p == t.data() + t.size() && std::isfinite(v);
    };
    return number(s.substr(0, comma), out.x) && number(s.substr(comma + 1), out.y);
}

/// A drag's pointer in `frame`: pressed at the first, moved along, released at the last.
void drag(Engine& engine, const UiScript::Step& step, std::uint64_t frame) {
    PointerInput& pointers = engine.pointers();
    // A drag within a single frame passes both the first and the last test, so it is pressed and
    // released at once and never reaches the division below.
    if (frame == step.frame) pointers.press(step.pointer, step.from);
    if (frame > step.frame && frame < step.lastFrame) {
        // For a drag over frames 10 to 20, frame 15 gives 5 / 10 = 0.5, halfway between the two
        // points.
        const float along = static_cast<float>(frame - step.frame) /
                            static_cast<float>(step.lastFrame - step.frame);
        pointers.move(step.pointer, step.from + (step.to - step.from) * along);
    }
    if (frame == step.lastFrame) pointers.release(step.pointer, step.to);
}

/// The middle of the object a hold names, on the screen, or why there is none.
Result<Vector2> middleOf(const Scene& scene, const std::string& name) {
    auto o = shownObject(scene, name);
    if (!o) return Result<Vector2>::failure(o.error());
    Ref<UiRect> rect = o.value()->component<UiRect>();
    if (!rect) return Result<Vector2>::failure("'" + name + "' has no UiRect");
    const UiRect::Box box = rect->localBox();
    return rect->toScreen(box.min + box.size() * 0.5f);
}

Status call(const Scene& scene, const UiScript::Step& step) {
    Component* target = nullptr;
    // The first live component with exactly this type name on an active object is used, even if
    // there are more of them.
    for (Component* c : scene.components())
        if (c->alive() && c->typeName() == step.target && c->object().activeInHierarchy()) {
            target = c;
            break;
        }
    if (!target) return Status::failure("there is no active " + step.target + " component");
    auto op = OperationList::find(*target, step.operation);
    if (!op) return Status::failure(step.target + " has no operation '" + step.operation + "'");
    const std::string name = step.target + "." + step.operation;
    // The argument's presence is checked both ways before its text is read, so readArgument sees a
    // text only for an operation that takes one.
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
    int drags = 0;
    // Entries are split at white space, so no name, value or argument in a script can contain a
    // space.
    while (in >> entry) {
        auto bad = [&](std::string_view why) {
            return Result<UiScript>::failure("ui script step '" + entry + "': " + std::string(why));
        };
        Step step;
        step.text = entry;
        // The views below look into entry, which the next round overwrites; what a step keeps is
        // copied into its own strings.
        std::string_view rest = entry;
        std::size_t colon = rest.find(':');
        std::string_view frames = rest.substr(0, colon);
        // Only the part before the first colon is searched, so a dash in an object's name or a
        // negative coordinate does not count as a range.
        std::size_t dash = frames.find('-');
        const bool range = dash != std::string_view::npos;
        if (colon == std::string_view::npos ||
            !parseFrame(frames.substr(0, range ? dash : frames.size()), step.frame) ||
            (range && !parseFrame(frames.substr(dash + 1), step.lastFrame)))
            return bad("expected FRAME:click:NAME, FRAME:set:NAME:VALUE, "
                       "FRAME:call:Component.Operation[:ARG], FROM-TO:drag:X,Y>X,Y, "
                       "FROM-TO:hold:NAME or FRAME:tilt:X,Y,Z, the "
                       "frame a whole number from 1");
        rest.remove_prefix(colon + 1);
        // Tells whether the action needs a range, to be compared with whether one was written.
        // Both "30:drag:..." and "10-20:click:..." are refused.
        const bool ranged = rest.starts_with("drag:") || rest.starts_with("hold:");
        if (range != ranged)
            return bad(range ? "only a drag or a hold takes a range of frames"
                             : "a drag or a hold takes a range of frames, FROM-TO");
        if (rest.starts_with("click:")) {
            step.kind = Kind::Click;
            step.target = rest.substr(6);
            if (step.target.empty()) return bad("a click names an object");
        } else if (rest.starts_with("set:")) {
            step.kind = Kind::Set;
            rest.remove_prefix(4);
            // The first colon ends the name, so a value may hold more colons. An empty name or an
            // empty value is refused.
            std::size_t valueAt = rest.find(':');
            if (valueAt == 0 || valueAt == std::string_view::npos || valueAt + 1 == rest.size())
                return bad("a set names an object and a value, NAME:VALUE");
            step.target = rest.substr(0, valueAt);
            step.hasArgument = true;
            step.argument = rest.substr(valueAt + 1);
        } else if (rest.starts_with("drag:")) {
            step.kind = Kind::Drag;
            rest.remove_prefix(5);
            std::size_t arrow = rest.find('>');
            if (arrow == std::string_view::npos || !parsePoint(rest.substr(0, arrow), step.from) ||
                !parsePoint(rest.substr(arrow + 1), step.to))
                return bad("a drag goes X,Y>X,Y in screen pixels");
            // Equal frames are allowed: the pointer then goes down and up in the same frame.
            if (step.lastFrame < step.frame) return bad("a drag ends after it starts");
            // Drags and holds share one counter from 0, so each has a pointer of its own and they
            // may overlap in time.
            step.pointer = drags++;
        } else if (rest.starts_with("hold:")) {
            step.kind = Kind::Hold;
            step.target = rest.substr(5);
            if (step.target.empty()) return bad("a hold names an object");
            if (step.lastFrame < step.frame) return bad("a hold ends after it starts");
            step.pointer = drags++;
        } else if (rest.starts_with("tilt:")) {
            step.kind = Kind::Tilt;
            if (!parseTilt(rest.substr(5), step.tilt))
                return bad("a tilt is X,Y,Z in g: three numbers from -16 to 16");
        } else if (rest.starts_with("call:")) {
            step.kind = Kind::Call;
            rest.remove_prefix(5);
            std::size_t argAt = rest.find(':');
            // In "call:Pause.Exit:MainMenu" this is "Pause.Exit" and the argument is "MainMenu".
            // Without a second colon it is all of the rest.
            std::string_view what = rest.substr(0, argAt);
            if (argAt != std::string_view::npos) {
                // Kept apart from the text, because "Pause.Exit:" gives an argument that is empty,
                // which differs from giving none.
                step.hasArgument = true;
                step.argument = rest.substr(argAt + 1);
            }
            // Split at the first dot; any later ones belong to the operation's name.
            std::size_t dot = what.find('.');
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == what.size())
                return bad("a call names Component.Operation");
            step.target = what.substr(0, dot);
            step.operation = what.substr(dot + 1);
        } else {
            return bad("expected click, set, call, drag, hold or tilt after the frame");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

Status UiScript::clickNow(Engine& engine, const std::string& name) {
    // click reads only the target, so the step needs no frame or kind. The result goes back to the
    // caller and is not logged here.
    Step step;
    step.target = name;
    return click(engine, step);
}

void UiScript::hold(Engine& engine, const Step& step, std::uint64_t frame) const {
    PointerInput& pointers = engine.pointers();
    if (frame == step.frame) {
        auto middle = middleOf(engine.scene(), step.target);
        // Logged once, at the start of the hold, with the reason if the object cannot be held.
        logLine("ui: " + step.text + (middle ? "" : ": " + middle.error()));
        if (!middle) return;
        // Remembered by pointer id, since the object may have moved or gone by the last frame.
        held_[step.pointer] = middle.value();
        pointers.press(step.pointer, middle.value());
    }
    // Let go where it went down (a finger that stays put), also when the object has gone.
    if (frame == step.lastFrame) {
        auto it = held_.find(step.pointer);
        // No entry means that the press failed on the first frame, so there is nothing to let go.
        if (it == held_.end()) return;
        pointers.release(step.pointer, it->second);
        held_.erase(it);
    }
}

void UiScript::run(Engine& engine) const {
    // Steps are matched by exact frame number and run in script order, so two steps of one frame
    // take effect as they were written.
    const std::uint64_t frame = engine.time().frame;
    for (const Step& step : steps_) {
        // Drags and holds span several frames, so they are handled before the test for a single
        // frame below.
        if (step.kind == Kind::Drag) {
            if (frame >= step.frame && frame <= step.lastFrame) drag(engine, step, frame);
            if (frame == step.frame) logLine("ui: " + step.text);
            continue;
        }
        if (step.kind == Kind::Hold) {
            // A held pointer stays put, so the frames between the first and the last need no work.
            if (frame == step.frame || frame == step.lastFrame) hold(engine, step, frame);
            continue;
        }
        if (step.frame != frame) continue;
        if (step.kind == Kind::Tilt) { // the sensor keeps it until something else sets it
            engine.accelerometer().acceleration = step.tilt;
            logLine("ui: " + step.text);
            continue;
        }
        // Only clicks, sets and calls get this far, so the last branch is a call.
        Status done = step.kind == Kind::Click ? click(engine, step)
                      : step.kind == Kind::Set ? set(engine.scene(), step)
                                               : call(engine.scene(), step);
        // A failure adds its reason to the line and the loop carries on with the next step.
        logLine("ui: " + step.text + (done ? "" : ": " + done.error()));
    }
}

} // namespace hh
