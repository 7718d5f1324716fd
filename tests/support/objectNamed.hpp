#pragma once

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace hh::test {

/// The first object of `scene` named `name`, an inactive one too; throws when there is none.
inline SceneObject& objectNamed(Scene& scene, std::string_view name) {
    for (auto& o : scene.objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + std::string(name));
}

} // namespace hh::test
