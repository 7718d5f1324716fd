/*
 * Keeps this renderer's material copies in a vector parallel to the shared list, filled on demand:
 * writes go to the copy, and reads fall back to the shared entry.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void MeshRenderer::describeFields(Fields& f) {
    f.field<&MeshRenderer::mesh>(*this).field<&MeshRenderer::sharedMaterials>(*this);
}

MaterialProperties& MeshRenderer::material(int index) {
    // This lookup runs first so that a bad index throws before own_ is touched.
    const Material& shared = *sharedMaterials[index];
    // Growing own_ can move the copies, so a reference returned earlier may dangle once the shared
    // list has grown.
    if (own_.size() < sharedMaterials.items().size()) own_.resize(sharedMaterials.items().size());
    auto& own = own_[static_cast<std::size_t>(index)];
    if (!own) own = static_cast<const MaterialProperties&>(shared);
    return *own;
}

const MaterialProperties& MeshRenderer::materialInUse(int index) const {
    const Material& shared = *sharedMaterials[index];
    if (static_cast<std::size_t>(index) < own_.size() && own_[static_cast<std::size_t>(index)])
        return *own_[static_cast<std::size_t>(index)];
    return shared;
}

bool MeshRenderer::hasOwnMaterial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < own_.size() &&
           own_[static_cast<std::size_t>(index)].has_value();
}

} // namespace hh
