#pragma once

#include "platform/core/TypeName.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentHooks.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hh {

/// Every component class a scene description may name, by its scene type name. Filled by
/// one explicit function (`registerAllComponents`), never by static initialisers.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    /// Registers T under its `kType` name (or `name` when given). What it makes takes the
    /// frame hooks T overrides.
    template <class T> void add(std::string name = typeNameOf<T>()) {
        factories_[std::move(name)] = [] {
            auto made = std::make_shared<T>();
            made->Component::hooks_ = hooksOf<T>();
            return std::shared_ptr<Component>(std::move(made));
        };
    }
    /// A new component of the named type, or null when the name is unknown.
    std::shared_ptr<Component> make(std::string_view name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool knows(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    const std::map<std::string, Factory, std::less<>>& all() const { return factories_; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace hh
