#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/scene/Component.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace hh {

/// Draws a mesh with materials. `sharedMaterials` are the scene's materials; `material(i)`
/// gives this renderer its own copy of entry i on first use, so changing it leaves the
/// shared one (and other renderers) as they were.
class MeshRenderer : public Component {
public:
    static constexpr std::string_view kType = "MeshRenderer";

    AssetPath mesh;                      ///< a mesh file, or "primitive:box" and the like
    List<Ref<Material>> sharedMaterials; ///< one per sub-mesh

    void describeFields(Fields& f) override;

    /// This renderer's own copy of material `index` (made from the shared one on first use).
    /// Throws when there is no such entry.
    MaterialProperties& material(int index = 0);
    /// What draws sub-mesh `index`: the own copy if one was made, else the shared material.
    const MaterialProperties& materialInUse(int index = 0) const;
    bool hasOwnMaterial(int index = 0) const;

private:
    std::vector<std::optional<MaterialProperties>> own_;
};

} // namespace hh
