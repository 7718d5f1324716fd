#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/scene/FieldRange.hpp"
#include "platform/scene/MemberName.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace hh {

class Component;
class OperationBindings;
class SceneObject;

/// Names of an enumeration's values, as scene descriptions write them.
struct EnumSlot {
    std::function<int()> get;
    std::function<void(int)> set;
    std::vector<std::pair<std::string, int>> names;
};

/// A reference field: `assign` points it at an object (or a component on it) and returns
/// an empty string, or says why it cannot (the object lacks the component type).
struct RefSlot {
    std::string targetType;
    std::function<Status(SceneObject* target, std::string_view componentType)> assign;
};

struct ListSlot;

/// One scene field of a component, seen through its C++ member.
using FieldSlot =
    std::variant<int*, float*, bool*, std::string*, Vector2*, Vector3*, Quaternion*, Color*,
                 AssetPath*, EnumSlot, RefSlot, std::shared_ptr<ListSlot>, OperationBindings*>;

/// A list field: resize it, then reach each element as a field of its own.
struct ListSlot {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<FieldSlot(std::size_t)> element;
};

/// One declared scene field: its name as scenes write it, its slot, its range and the
/// address of the member it is bound to (distinct fields have distinct members).
struct Field {
    std::string name;
    FieldSlot slot;
    FieldRange range;
    const void* member = nullptr;
};

/// The kind of the one argument an operation takes (or none).
enum class ArgumentKind { None, Int, Float, Bool, String, Object };

/// An operation's argument as a control passes it: nothing, a value, or a scene object.
using OperationArgument =
    std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;

/// One operation controls may call (a button's click, a slider's change, `--ui`): the name
/// of its member function, the kind of its argument, and the call. The call takes an
/// argument of that kind; a missing object taken by reference throws, as an empty Ref does.
struct Operation {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(const OperationArgument&)> call;
};

/// What a read-only value reads as.
using ReadOnlyValue = std::variant<bool, int, float, std::string>;

/// A value a component shows but no scene sets (a source playing, a count), for watches.
struct ReadOnly {
    std::string name;
    std::function<ReadOnlyValue()> read;
};

/// Receives a component's scene fields in their declared order (the scene loader, dumps),
/// and, when it cares, its operations and read-only values.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const Field& field) = 0;
    virtual void visitOperation(const Operation&) {}
    virtual void visitReadOnly(const ReadOnly&) {}
};

/// The kind of argument an operation taking an A (decayed) receives.
template <class A> constexpr ArgumentKind argumentKindOf() {
    if constexpr (std::same_as<A, int>)
        return ArgumentKind::Int;
    else if constexpr (std::same_as<A, float>)
        return ArgumentKind::Float;
    else if constexpr (std::same_as<A, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::same_as<A, std::string>)
        return ArgumentKind::String;
    else if constexpr (std::same_as<A, SceneObject> || std::same_as<A, Ref<SceneObject>>)
        return ArgumentKind::Object;
    else
        static_assert(sizeof(A) == 0, "an operation takes int, float, bool, std::string, "
                                      "SceneObject& or Ref<SceneObject>");
}
/// The object an argument names; throws as an empty Ref does when there is none.
SceneObject& objectArgument(const OperationArgument& a);
/// The argument as the type an operation takes; throws when it is of another kind.
template <class A> decltype(auto) argumentAs(const OperationArgument& a) {
    if constexpr (std::same_as<A, SceneObject>)
        return objectArgument(a);
    else
        return std::get<A>(a);
}

/// What an operation's member function looks like: no argument or one, const or not.
template <class P> struct OperationTraits {
    static_assert(sizeof(P) == 0, "an operation is a member function of at most one argument");
};
template <class A> struct OneArgumentOperation {
    using Arg = std::remove_cvref_t<A>;
    static constexpr ArgumentKind kind = argumentKindOf<Arg>();
    template <auto Fn, class O> static void invoke(O& owner, const OperationArgument& a) {
        (owner.*Fn)(argumentAs<Arg>(a));
    }
};
struct NoArgumentOperation {
    static constexpr ArgumentKind kind = ArgumentKind::None;
    template <auto Fn, class O> static void invoke(O& owner, const OperationArgument&) {
        (owner.*Fn)();
    }
};
template <class C, class R, bool E>
struct OperationTraits<R (C::*)() noexcept(E)> : NoArgumentOperation {};
template <class C, class R, bool E>
struct OperationTraits<R (C::*)() const noexcept(E)> : NoArgumentOperation {};
template <class C, class R, class A, bool E>
struct OperationTraits<R (C::*)(A) noexcept(E)> : OneArgumentOperation<A> {};
template <class C, class R, class A, bool E>
struct OperationTraits<R (C::*)(A) const noexcept(E)> : OneArgumentOperation<A> {};

/// The type of the member a pointer to a data member points at.
template <class P> struct MemberTypeOf;
template <class C, class T> struct MemberTypeOf<T C::*> { using type = T; };
template <auto Member> using MemberType = typename MemberTypeOf<decltype(Member)>::type;

/// What a component's `describeFields` declares its scene fields through, each named once,
/// by its member: `f.field<&MainUtility::startingScore>(*this)` is the field
/// "startingScore". A group of settings declares its own fields in a `describe(Fields&)` of
/// its struct, and `f.group("forward", forwardFriction)` uses it with the names prefixed
/// ("extremumSlip" becomes "forwardExtremumSlip"). Operations controls may call are declared
/// beside the fields, each by its member function: `f.operation<&Pause::Exit>(*this)` is the
/// operation "Exit".
class Fields {
public:
    explicit Fields(FieldVisitor& visitor) : visitor_(visitor) {}

    /// A field named after its member, optionally with the range of values it accepts.
    template <auto Member, class Owner> Fields& field(Owner& owner, FieldRange range = {}) {
        return field(memberName<Member>(), owner.*Member, range);
    }
    /// A field whose scene name differs from its member's (or that has no member name).
    template <class T> Fields& field(std::string_view name, T& member, FieldRange range = {}) {
        visitor_.visit(Field{scoped(name), slotFor(member), range, &member});
        return *this;
    }

    /// An enumeration written by value names, named after its member:
    /// `f.enumeration<&Capsule::direction>(*this, {{"X", Direction::X}, ...})`.
    template <auto Member, class Owner>
    requires std::is_enum_v<MemberType<Member>> Fields&
    enumeration(Owner& owner,
                std::initializer_list<std::pair<const char*, MemberType<Member>>> names) {
        return enumeration(memberName<Member>(), owner.*Member, names);
    }
    template <class E>
    requires std::is_enum_v<E> Fields&
    enumeration(std::string_view name, E& member,
                std::initializer_list<std::pair<const char*, E>> names) {
        EnumSlot slot;
        slot.get = [&member] { return static_cast<int>(member); };
        slot.set = [&member](int v) { member = static_cast<E>(v); };
        for (auto& [n, v] : names)
            slot.names.emplace_back(n, static_cast<int>(v));
        visitor_.visit(Field{scoped(name), std::move(slot), {}, &member});
        return *this;
    }

    /// An operation named after its member function, which takes no argument or one of int,
    /// float, bool, std::string (by value or const&), SceneObject& or Ref<SceneObject>.
    template <auto Fn, class Owner> Fields& operation(Owner& owner) {
        using Traits = OperationTraits<decltype(Fn)>;
        visitor_.visitOperation(Operation{
            std::string(memberName<Fn>()), Traits::kind,
            [&owner](const OperationArgument& a) { Traits::template invoke<Fn>(owner, a); }});
        return *this;
    }

    /// A value watches may read but no scene sets: `f.readOnly("isPlaying", [this] {...})`.
    Fields& readOnly(std::string_view name, std::function<ReadOnlyValue()> read) {
        visitor_.visitReadOnly(ReadOnly{scoped(name), std::move(read)});
        return *this;
    }

    /// The fields of a settings struct, declared by its `describe(Fields&)`, under a prefix
    /// ("" for none).
    template <class G> Fields& group(std::string_view prefix, G& settings) {
        Fields inner(visitor_, scoped(prefix));
        settings.describe(inner);
        return *this;
    }

    template <class T> static FieldSlot slotFor(Ref<T>& member) { return refSlot(member); }
    template <class T> static FieldSlot slotFor(List<T>& member) { return listSlot(member); }
    template <class T> static FieldSlot slotFor(T& member) { return &member; }

private:
    Fields(FieldVisitor& visitor, std::string prefix)
        : visitor_(visitor), prefix_(std::move(prefix)) {}

    /// `name` under this group's prefix, joined in camel case.
    std::string scoped(std::string_view name) const {
        if (prefix_.empty() || name.empty()) return prefix_ + std::string(name);
        std::string out = prefix_ + std::string(name);
        char& first = out[prefix_.size()];
        if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
        return out;
    }

    template <class T> static FieldSlot refSlot(Ref<T>& ref);
    template <class T> static FieldSlot listSlot(List<T>& list) {
        auto slot = std::make_shared<ListSlot>();
        slot->size = [&list] { return static_cast<std::size_t>(list.size()); };
        slot->resize = [&list](std::size_t n) { list.resize(n); };
        slot->element = [&list](std::size_t i) { return slotFor(list.items()[i]); };
        return slot;
    }

    FieldVisitor& visitor_;
    std::string prefix_;
};

/// Points a reference at an object or at the first component of its type on it.
Status assignRef(Ref<SceneObject>& ref, SceneObject* target, std::string_view componentType);
Status assignComponentRef(SceneObject* target, std::string_view componentType,
                          const std::function<bool(Component&)>& tryAssign,
                          std::string_view wanted);

template <class T> FieldSlot Fields::refSlot(Ref<T>& ref) {
    RefSlot slot;
    slot.targetType = typeNameOf<T>();
    if constexpr (std::same_as<T, SceneObject>) {
        slot.assign = [&ref](SceneObject* target, std::string_view componentType) {
            return assignRef(ref, target, componentType);
        };
    } else {
        slot.assign = [&ref](SceneObject* target, std::string_view componentType) {
            if (!target) {
                ref.reset();
                return Status();
            }
            return assignComponentRef(
                target, componentType,
                [&ref](Component& c) {
                    auto* typed = dynamic_cast<T*>(&c);
                    if (!typed) return false;
                    ref = Ref<T>(typed);
                    return true;
                },
                typeNameOf<T>());
        };
    }
    return slot;
}

} // namespace hh
