/*
 * Collects the tagged flares and the main camera at the start, then switches views on request.
 * NextCamera only works out an index; SelectCamera does the switching and the flare update for
 * both.
 */
#include "camera/CameraSwitch.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

void CameraSwitch::describeFields(Fields& f) {
    f.operation<&CameraSwitch::NextCamera>(*this).operation<&CameraSwitch::SelectCamera>(*this);
    f.field<&CameraSwitch::cameras>(*this);
}

void CameraSwitch::onStart() {
    flares.clear();
    for (const Ref<SceneObject>& flare : scene().findAllWithTag(kFlareTag))
        flares.push_back(flare->component<FlareLookAt>());
    mainCamera = scene().find(kMainCameraName);
    // The list must already have an entry 0, as this replaces it and does not add one.
    cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
    // With three views the index goes 0, 1, 2, 0. A direct SelectCamera leaves it alone, so the
    // next step counts from the old value.
    currentCamera = currentCamera >= cameras.size() - 1 ? 0 : currentCamera + 1;
    SelectCamera(currentCamera);
}

void CameraSwitch::SelectCamera(int id) {
    // Checked before anything is switched off: a bad id must not leave the level without
    // a view.
    if (id < 0 || id >= cameras.size()) {
        logLine("CameraSwitch on '" + object().name() + "': no camera view " + std::to_string(id) +
                " among " + std::to_string(cameras.size()) + "; the view stays as it is");
        return;
    }
    for (Ref<SceneObject>& view : cameras)
        view->setActive(false);
    cameras[id]->setActive(true);
    for (Ref<FlareLookAt>& flare : flares)
        flare->cam = cameras[id];
}

} // namespace hh
