#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/AssetPath.hpp"

#include <string>
#include <vector>

namespace hh {

class Camera;
class MaterialProperties;
class MeshRenderer;

/// One sub-mesh to draw: what a backend needs to draw it, in the list's order.
struct DrawEntry {
    const MeshRenderer* renderer = nullptr;       ///< whose mesh (valid for this frame)
    AssetPath mesh;                               ///< the renderer's mesh
    int subMesh = 0;                              ///< which of its sub-meshes
    std::string shader;                           ///< the material's shader name
    const MaterialProperties* material = nullptr; ///< the values in use (valid for this frame)
    Matrix4 world;                                ///< object to world
    int layer = 0;                                ///< the object's render layer
    int queue = 2000;                             ///< the material's render queue
};

/// What one camera draws this frame: its matrices and the entries that passed culling,
/// sorted by render queue, then shader, then material, then mesh (so a backend switches
/// state least); transparent entries (queue above 2500) far to near.
struct DrawList {
    Ref<Camera> camera;
    Matrix4 view;
    Matrix4 projection;
    std::vector<DrawEntry> entries;
};

} // namespace hh
