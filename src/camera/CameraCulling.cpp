/*
 * Builds a full table of cull distances, one per render layer, and hands it to the camera on the
 * same object at the start. Fields changed after that have no effect.
 */
#include "camera/CameraCulling.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

void CameraCulling::describeFields(Fields& f) {
    f.field<&CameraCulling::defaultDistance>(*this)
        .field<&CameraCulling::LayerID1>(*this)
        .field<&CameraCulling::LayerDistance1>(*this)
        .field<&CameraCulling::LayerID2>(*this)
        .field<&CameraCulling::LayerDistance2>(*this)
        .field<&CameraCulling::LayerID3>(*this)
        .field<&CameraCulling::LayerDistance3>(*this)
        .field<&CameraCulling::LayerID4>(*this)
        .field<&CameraCulling::LayerDistance4>(*this);
}

void CameraCulling::onStart() {
    Ref<Camera> camera = object().component<Camera>();
    camera->farClip = defaultDistance;
    // Every layer starts at the far distance, so the four entries only override. An entry left at
    // its default names layer 0: with LayerID1 = 0 at 100 and LayerID4 = 0 at 300, layer 0 ends at
    // 300.
    LayerIndex.fill(defaultDistance);
    // In this order, so that a later entry wins when two name the same layer.
    setLayer(LayerID1, LayerDistance1);
    setLayer(LayerID2, LayerDistance2);
    setLayer(LayerID3, LayerDistance3);
    setLayer(LayerID4, LayerDistance4);
    camera->setLayerCullDistances(LayerIndex);
}

void CameraCulling::setLayer(int id, float distance) {
    if (id < 0 || id >= Camera::kLayers) {
        logLine("CameraCulling on '" + object().name() + "': layer " + std::to_string(id) +
                " is not a layer (0 to 31); its distance is left out");
        return;
    }
    LayerIndex[static_cast<std::size_t>(id)] = distance;
}

} // namespace hh
