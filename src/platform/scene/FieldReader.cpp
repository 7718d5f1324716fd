/*
 * Turns the JSON values of one component description into the component's fields, refusing what
 * does not fit. A component declares its fields one at a time; `visit` looks each up by name, and
 * `apply` picks the `set` overload for the kind of slot, which checks the value before writing it.
 * Lists go back through `apply` for their elements, and bindings and references are looked up in
 * the shared id map, so the objects must be in it beforehand. A failed check leaves through
 * `LoadPlace::fail`, which the code relies on never to return. `checkNothingUnknown` belongs after
 * the last declaration.
 */
#include "platform/scene/FieldReader.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/OperationList.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "platform/scene/SceneObject.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace hh {

using nlohmann::json;

namespace {

std::string number(double d) {
    std::ostringstream s;
    // Nine digits are enough to tell any two floats apart; the stream's default of six would print
    // 1234567 as 1.23457e+06.
    s.precision(9);
    s << d;
    return s.str();
}

// An infinite end is left out of the text. With both ends infinite every finite number is in
// range, so `withinRange` never asks for that text.
std::string rangeText(const FieldRange& r) {
    if (!std::isfinite(r.max)) return "at least " + number(r.min);
    if (!std::isfinite(r.min)) return "at most " + number(r.max);
    return number(r.min) + " to " + number(r.max);
}

/// A number within the field's range: refused, or clamped with a line in the log.
double withinRange(double d, const json& v, const LoadPlace& at, const std::string& field,
                   const FieldRange& range) {
    // Callers pass a finite `d`; a NaN would fail `holds` and could not be clamped to an end
    // either.
    if (range.holds(d)) return d;
    const std::string beyond =
        "field '" + field + "': " + quoteJson(v) + " is out of range (" + rangeText(range) + ")";
    // `fail` does not come back, so the lines below run only for a clamped field. With ends 0 and
    // 1, a value of 1.5 is logged and becomes 1.
    if (range.beyond == FieldRange::Beyond::Refuse) at.fail(beyond);
    const double clamped = range.clamp(d);
    at.note(beyond + "; it is taken as " + number(clamped));
    return clamped;
}

// Accepts a hex string or a list of three or four numbers; alpha is 1 when left out. List channels
// are read without a field range, so values above 1 pass, while hex channels always land between 0
// and 1.
Color readColor(const json& v, const LoadPlace& at, const std::string& field) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Length, leading '#' and digits are all settled here, so `hex` below can read its pairs
        // without checking for errors.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) at.fail("field '" + field + "': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto hex = [&](std::size_t i) {
            int byte = 0; // the digits were checked above
            std::from_chars(s.data() + i, s.data() + i + 2, byte, 16);
            return byte / 255.0f;
        };
        // The pairs start at 1, 3, 5 and 7, after the '#'. "#FF8000" gives 1, 128/255 (about
        // 0.502), 0 and alpha 1.
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
        return {readFloat(v[0], at, field), readFloat(v[1], at, field), readFloat(v[2], at, field),
                v.size() == 4 ? readFloat(v[3], at, field) : 1.0f};
    at.fail("field '" + field + "': expected a colour [r, g, b, a] or \"#RRGGBB\", got " +
            quoteJson(v));
}

} // namespace

// Unlike `fail`, this returns, so loading goes on with the adjusted value.
void LoadPlace::note(const std::string& what) const {
    logLine(at(what));
}

// Reads a whole number in any of the forms JSON stores it in and reports a misfit as a kind,
// leaving the wording to the caller. The bounds must lie within what a `long long` holds, as the
// conversion from a floating value relies on them.
WholeNumber readWhole(const json& v, double min, double max) {
    using Kind = WholeNumber::Kind;
    // Tested first because `is_number_integer` is also true for unsigned values; reading a huge
    // one as signed would wrap it to a negative number.
    if (v.is_number_unsigned()) {
        auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<long long>::max()))
            return {Kind::OutOfRange};
        auto i = static_cast<long long>(u);
        if (static_cast<double>(i) > max || static_cast<double>(i) < min) return {Kind::OutOfRange};
        return {Kind::Ok, i};
    }
    if (v.is_number_integer()) {
        auto i = v.get<json::number_integer_t>();
        if (static_cast<double>(i) > max || static_cast<double>(i) < min) return {Kind::OutOfRange};
        return {Kind::Ok, static_cast<long long>(i)};
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 3.0 passes as 3, while 3.5 is not whole. Infinity and NaN are ruled out here too, before
        // the range comparison.
        if (!std::isfinite(d) || std::trunc(d) != d) return {Kind::NotWhole};
        // Compared as a double, before any conversion to an integer type.
        if (d > max || d < min) return {Kind::OutOfRange};
        return {Kind::Ok, static_cast<long long>(d)};
    }
    return {Kind::NotWhole};
}

// Two limits apply in turn: what a float can hold, which always refuses, then the field's own
// range, which may clamp. So 1e39 is refused even for a field that clamps.
float readFloat(const json& v, const LoadPlace& at, const std::string& field, FieldRange range) {
    if (!v.is_number()) at.fail("field '" + field + "': expected a number, got " + quoteJson(v));
    double d = v.get<double>();
    // Checked while still a double, since converting a value beyond a float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        at.fail("field '" + field + "': " + quoteJson(v) + " is out of range for a float");
    return static_cast<float>(withinRange(d, v, at, field, range));
}

void FieldReader::visit(const Field& field) {
    // The name is recorded even when the description leaves the field out, because
    // `checkNothingUnknown` compares the keys against this set.
    if (!declared_.insert(field.name).second)
        at_.fail("declares the field '" + field.name + "' twice");
    auto it = fields_.find(field.name);
    // A field missing from the description is not an error; its slot is left untouched and keeps
    // the value it had.
    if (it == fields_.end()) return;
    apply(field.slot, *it, field.name, field.range);
}

void FieldReader::visitOperation(const Operation& op) {
    if (!operations_.insert(op.name).second)
        at_.fail("declares the operation '" + op.name + "' twice");
}

// Call it after the component has declared its fields; earlier, a valid key not yet declared would
// be refused as unknown.
void FieldReader::checkNothingUnknown() const {
    for (auto& [key, value] : fields_.items())
        if (!declared_.count(key)) at_.fail("unknown field '" + shortName(key) + "'");
}

// The alternative held by the slot selects the `set` overload at compile time, so a new kind of
// slot needs an overload of its own.
void FieldReader::apply(const FieldSlot& slot, const json& v, const std::string& field,
                        const FieldRange& range) {
    std::visit([&](auto&& s) { set(s, v, field, range); }, slot);
}

void FieldReader::set(int* p, const json& v, const std::string& field, const FieldRange& r) {
    // A double represents every 32-bit integer exactly, so these bounds and the comparisons
    // against them lose nothing.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    WholeNumber n = readWhole(v, lo, hi);
    if (n.kind == WholeNumber::Kind::NotWhole)
        at_.fail("field '" + field + "': expected a whole number, got " + quoteJson(v));
    // Going beyond an int is refused even if the field clamps; `withinRange` below handles only
    // values that already fit, so 2147483648 never reaches it.
    if (n.kind == WholeNumber::Kind::OutOfRange)
        at_.fail("field '" + field + "': " + quoteJson(v) +
                 " is out of range for a 32-bit integer");
    *p = static_cast<int>(withinRange(static_cast<double>(n.value), v, at_, field, r));
}

void FieldReader::set(float* p, const json& v, const std::string& field, const FieldRange& r) {
    *p = readFloat(v, at_, field, r);
}

void FieldReader::set(bool* p, const json& v, const std::string& field, const FieldRange&) {
    if (!v.is_boolean())
        at_.fail("field '" + field + "': expected true or false, got " + quoteJson(v));
    *p = v.get<bool>();
}

void FieldReader::set(std::string* p, const json& v, const std::string& field, const FieldRange&) {
    if (!v.is_string()) at_.fail("field '" + field + "': expected a string, got " + quoteJson(v));
    *p = v.get<std::string>();
}

void FieldReader::set(Vector2* p, const json& v, const std::string& field, const FieldRange& r) {
    auto a = readFloats<2>(v, at_, field, r);
    *p = {a[0], a[1]};
}

void FieldReader::set(Vector3* p, const json& v, const std::string& field, const FieldRange& r) {
    auto a = readFloats<3>(v, at_, field, r);
    *p = {a[0], a[1], a[2]};
}

// The description gives three Euler angles, not four quaternion components, and the field's range
// applies to the angles.
void FieldReader::set(Quaternion* p, const json& v, const std::string& field, const FieldRange& r) {
    auto a = readFloats<3>(v, at_, field, r);
    *p = Quaternion::euler(a[0], a[1], a[2]);
}

void FieldReader::set(Color* p, const json& v, const std::string& field, const FieldRange&) {
    *p = readColor(v, at_, field);
}

void FieldReader::set(AssetPath* p, const json& v, const std::string& field, const FieldRange&) {
    if (!v.is_string())
        at_.fail("field '" + field + "': expected an asset path, got " + quoteJson(v));
    std::string path = v.get<std::string>();
    // An empty path means no asset and skips the lookup. Otherwise the lookup serves only as a
    // check: the path is stored as the description wrote it, not as resolved.
    if (!path.empty()) {
        auto resolved = resolveAsset(assetsDir_, path);
        if (!resolved) at_.fail("field '" + field + "': " + resolved.error());
    }
    p->path = std::move(path);
}

// Names must match exactly, including case. A value that is not a string drops to the same
// failure, which lists the accepted names.
void FieldReader::set(const EnumSlot& s, const json& v, const std::string& field,
                      const FieldRange&) {
    if (v.is_string()) {
        for (auto& [n, value] : s.names)
            if (n == v.get_ref<const std::string&>()) return s.set(value);
    }
    std::string names;
    for (auto& [n, value] : s.names)
        names += (names.empty() ? "" : ", ") + n;
    at_.fail("field '" + field + "': expected one of " + names + ", got " + quoteJson(v));
}

// Null clears the reference; otherwise the value is an object with an "object" id and an optional
// "component" type name. The slot itself decides whether the object found suits it, and its error
// is passed on with the field's name.
void FieldReader::set(const RefSlot& s, const json& v, const std::string& field,
                      const FieldRange&) {
    if (v.is_null()) {
        // Clearing a reference cannot fail.
        (void)s.assign(nullptr, {});
        return;
    }
    // `contains` has to come before the indexing: on a const JSON object, `[]` with a missing key
    // is undefined.
    if (!v.is_object() || !v.contains("object") || !v["object"].is_string())
        at_.fail("field '" + field + "': expected a reference {\"object\": id} or null, got " +
                 quoteJson(v));
    for (auto& [key, value] : v.items())
        if (key != "object" && key != "component")
            at_.fail("field '" + field + "': unknown key '" + shortName(key) + "' in a reference");
    const std::string& id = v["object"].get_ref<const std::string&>();
    auto it = ids_.find(id);
    if (it == ids_.end())
        at_.fail("field '" + field + "': reference to a missing id '" + shortName(id) + "'");
    // Stays empty when the reference names no component, and is handed to the slot that way.
    std::string component;
    if (v.contains("component")) {
        if (!v["component"].is_string())
            at_.fail("field '" + field + "': the component of a reference is a type name");
        component = v["component"].get<std::string>();
    }
    if (Status assigned = s.assign(it->second, component); !assigned)
        at_.fail("field '" + field + "': " + assigned.error());
}

// Elements are read through `apply`, so they follow the rules of their own kind, with the list's
// range applied to each. Errors name the element: the third item of `points` is reported as
// `points[2]`. Items before a refused one have already been written.
void FieldReader::set(const std::shared_ptr<ListSlot>& s, const json& v, const std::string& field,
                      const FieldRange& r) {
    if (!v.is_array()) at_.fail("field '" + field + "': expected a list, got " + quoteJson(v));
    if (v.size() > kMaxListLength)
        at_.fail("field '" + field + "': a list of " + std::to_string(v.size()) +
                 " items; at most " + std::to_string(kMaxListLength) + " are allowed");
    // The list gets its final length before any element slot is asked for, so no later growth can
    // move the storage under a slot.
    s->resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        apply(s->element(i), v[i], field + "[" + std::to_string(i) + "]", r);
}

void FieldReader::set(OperationBindings* p, const json& v, const std::string& field,
                      const FieldRange&) {
    if (!v.is_array())
        at_.fail("field '" + field + "': expected a list of bindings, got " + quoteJson(v));
    if (v.size() > kMaxListLength)
        at_.fail("field '" + field + "': a list of " + std::to_string(v.size()) +
                 " items; at most " + std::to_string(kMaxListLength) + " are allowed");
    // Collected aside and handed over together, so a refused binding leaves the earlier bindings
    // in place.
    std::vector<OperationBinding> bindings;
    for (std::size_t i = 0; i < v.size(); ++i)
        bindings.push_back(binding(*p, v[i], field + "[" + std::to_string(i) + "]"));
    p->set(std::move(bindings));
}

// Resolves the target object, then its component, then the operation, each step relying on the one
// before. What the binding may say about an argument depends on the source of the list: a control
// supplies its own value, other sources need it written in the description.
OperationBinding FieldReader::binding(const OperationBindings& list, const json& v,
                                      const std::string& field) {
    // The code below uses `target`, `component` and `op` without further tests, so this must not
    // return.
    auto fail = [&](const std::string& why) { at_.fail("field '" + field + "': " + why); };
    if (!v.is_object())
        fail("expected a binding {\"target\": id, \"component\": type, \"operation\": name}, "
             "got " +
             quoteJson(v));
    for (auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            fail("unknown key '" + shortName(key) + "' in a binding");
    for (const char* key : {"target", "component", "operation"})
        if (!v.contains(key) || !v[key].is_string())
            fail(std::string("a binding needs \"") + key + "\" as a string");
    const std::string& id = v["target"].get_ref<const std::string&>();
    const std::string& type = v["component"].get_ref<const std::string&>();
    const std::string& name = v["operation"].get_ref<const std::string&>();
    auto target = ids_.find(id);
    if (target == ids_.end()) fail("the target is a missing id '" + shortName(id) + "'");
    Component* component = nullptr;
    // The first component of the type wins; a second one of the same type on that object cannot be
    // reached by a binding. The target's components must already be attached when this runs.
    for (auto& c : target->second->allComponents())
        if (c->typeName() == type) {
            component = c.get();
            break;
        }
    if (!component) fail("object '" + shortName(id) + "' has no " + shortName(type) + " component");
    auto op = OperationList::find(*component, name);
    const std::string qualified = shortName(type) + "." + shortName(name);
    if (!op) fail(shortName(type) + " has no operation '" + shortName(name) + "'");

    // An explicit null counts as giving no argument.
    const bool given = v.contains("argument") && !v["argument"].is_null();
    OperationBinding b{Ref<Component>(component), qualified, op->argument, {}, op->call};
    if (list.source() == OperationBindings::Source::Control) {
        // An operation may ignore the control's value but not take another kind: on a control
        // passing a Bool, one taking nothing is accepted and one taking an Int is refused.
        if (op->argument != ArgumentKind::None && op->argument != list.passes())
            fail(qualified + " takes " + std::string(OperationList::describe(op->argument)) +
                 "; this control passes " + std::string(OperationList::describe(list.passes())) +
                 " or nothing");
        if (given) fail("this control passes its own value; a binding gives no \"argument\"");
        return b;
    }
    if (op->argument == ArgumentKind::None) {
        if (given) fail(qualified + " takes no argument, got " + quoteJson(v["argument"]));
        return b;
    }
    if (!given)
        fail(qualified + " takes " + std::string(OperationList::describe(op->argument)) +
             ", but the binding gives no \"argument\"");
    b.argument = argument(op->argument, v["argument"], field + ".argument");
    return b;
}

// Converts a written argument to the kind the operation takes. Numbers go through the same readers
// as fields, so their errors come from there and not from `wrong`.
OperationArgument FieldReader::argument(ArgumentKind kind, const json& v, const std::string& what) {
    auto wrong = [&]() {
        at_.fail("field '" + what + "': expected " + std::string(OperationList::describe(kind)) +
                 ", got " + quoteJson(v));
    };
    switch (kind) {
    case ArgumentKind::None:
        break;
    case ArgumentKind::Int: {
        // Read as an int field with an unlimited range, so just the 32-bit bounds apply and 3.0 is
        // accepted as 3.
        int n = 0;
        set(&n, v, what, {});
        return n;
    }
    case ArgumentKind::Float:
        return readFloat(v, at_, what);
    case ArgumentKind::Bool:
        if (!v.is_boolean()) wrong();
        return v.get<bool>();
    case ArgumentKind::String:
        if (!v.is_string()) wrong();
        return v.get<std::string>();
    // Here an object is named by its plain id string, unlike a reference field, which wraps the id
    // in {"object": id}.
    case ArgumentKind::Object: {
        if (!v.is_string()) wrong();
        auto it = ids_.find(v.get_ref<const std::string&>());
        if (it == ids_.end())
            at_.fail("field '" + what + "': names a missing id '" +
                     shortName(v.get_ref<const std::string&>()) + "'");
        return Ref<SceneObject>(it->second);
    }
    }
    // Reached for `None`, which yields an empty argument; `binding` returns before asking for that
    // kind.
    return {};
}

} // namespace hh
