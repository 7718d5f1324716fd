#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/AssetPath.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hh {

class Component;
class SceneObject;

/// Names of an enumeration's values, as scene descriptions write them.
struct EnumSlot {
    std::function<void(int)> set;
    std::vector<std::pair<std::string, int>> names;
};

/// A reference field: `assign` points it at an object (or a component on it) and returns
/// an empty string, or says why it cannot (the object lacks the component type).
struct RefSlot {
    std::string targetType;
    std::function<std::string(SceneObject* target, std::string_view componentType)> assign;
};

struct ListSlot;

/// One scene field of a component, seen through its C++ member.
using FieldSlot = std::variant<int*, float*, bool*, std::string*, Vector2*, Vector3*, Quaternion*,
                               Color*, AssetPath*, EnumSlot, RefSlot, std::shared_ptr<ListSlot>>;

/// A list field: resize it, then reach each element as a field of its own.
struct ListSlot {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<FieldSlot(std::size_t)> element;
};

/// Receives a component's scene fields in their declared order (the scene loader, dumps).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(std::string_view name, FieldSlot slot) = 0;
};

/// What a component's `describeFields` declares its scene fields through, once each:
/// `f.field("startingScore", startingScore);`.
class Fields {
public:
    explicit Fields(FieldVisitor& visitor) : visitor_(visitor) {}

    template <class T> Fields& field(std::string_view name, T& member) {
        visitor_.visit(name, slotFor(member));
        return *this;
    }

    /// An enumeration written by value names: `f.enumeration("mode", mode, {{"Wheel",
    /// Mode::Wheel}})`.
    template <class E>
    requires std::is_enum_v<E> Fields&
    enumeration(std::string_view name, E& member,
                std::initializer_list<std::pair<const char*, E>> names) {
        EnumSlot slot;
        slot.set = [&member](int v) { member = static_cast<E>(v); };
        for (auto& [n, v] : names)
            slot.names.emplace_back(n, static_cast<int>(v));
        visitor_.visit(name, std::move(slot));
        return *this;
    }

    template <class T> static FieldSlot slotFor(Ref<T>& member) { return refSlot(member); }
    template <class T> static FieldSlot slotFor(List<T>& member) { return listSlot(member); }
    template <class T> static FieldSlot slotFor(T& member) { return &member; }

private:
    template <class T> static FieldSlot refSlot(Ref<T>& ref);
    template <class T> static FieldSlot listSlot(List<T>& list) {
        auto slot = std::make_shared<ListSlot>();
        slot->size = [&list] { return static_cast<std::size_t>(list.size()); };
        slot->resize = [&list](std::size_t n) { list.resize(n); };
        slot->element = [&list](std::size_t i) { return slotFor(list.items()[i]); };
        return slot;
    }

    FieldVisitor& visitor_;
};

/// Points a reference at an object or at the first component of its type on it.
std::string assignRef(Ref<SceneObject>& ref, SceneObject* target, std::string_view componentType);
std::string assignComponentRef(SceneObject* target, std::string_view componentType,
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
                return std::string();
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
