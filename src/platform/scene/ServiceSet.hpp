#pragma once

#include "platform/core/RefError.hpp"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace hh {

/// Services that the layers above the scene offer to components below them (the screen to
/// a camera, the engine to game code), looked up by type. The owner provides them and
/// outlives every scene.
class ServiceSet {
public:
    /// Makes `service` the one of type T; it must outlive the set.
    template <class T> void provide(T& service) {
        for (auto& [type, p] : entries_)
            if (type == typeid(T)) {
                p = &service;
                return;
            }
        entries_.emplace_back(typeid(T), &service);
    }
    /// The service of type T, or null when none was provided.
    template <class T> T* find() const {
        for (auto& [type, p] : entries_)
            if (type == typeid(T)) return static_cast<T*>(p);
        return nullptr;
    }
    /// The service of type T; throws RefError when none was provided.
    template <class T> T& get() const {
        if (T* p = find<T>()) return *p;
        throw RefError(std::string("no ") + typeid(T).name() + " service here");
    }

private:
    std::vector<std::pair<std::type_index, void*>> entries_;
};

} // namespace hh
