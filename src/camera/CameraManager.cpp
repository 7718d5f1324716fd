/*
 * Looks up cameras by object name at the start, then switches between them with one enabled at a
 * time. The lookup waits until the end of the first frame; after it, both ways of switching go
 * through enableOnly.
 */
#include "camera/CameraManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void CameraManager::describeFields(Fields& f) {
    f.operation<&CameraManager::NextCam>(*this).operation<&CameraManager::ActivateCam>(*this);
    f.field<&CameraManager::Cams>(*this)
        .field<&CameraManager::camerasName>(*this)
        .field<&CameraManager::canChangeCamera>(*this);
}

void CameraManager::onStart() {
    startRoutine(startUp());
}

Routine CameraManager::startUp() {
    Cams = List<Ref<Camera>>();
    Cams.resize(static_cast<std::size_t>(camerasName.size()));
    canChangeCamera = true;
    // The named cameras may come with objects made during the first frame.
    co_await endOfFrame();
    // Slot i holds the camera of name i, so indices follow camerasName. Each name must belong to
    // an object with a Camera.
    for (int i = 0; i < camerasName.size(); ++i)
        Cams[i] = scene().find(camerasName[i])->component<Camera>();
    for (Ref<Camera>& cam : Cams)
        cam->setEnabled(false);
    if (!Cams.empty()) Cams[CameraID]->setEnabled(true);
}

void CameraManager::NextCam() {
    if (!canChangeCamera) return;
    // With three cameras the index runs 0, 1, 2, 0. ActivateCam does not move it: after
    // ActivateCam(2) from 0, this goes to 1.
    CameraID = CameraID >= Cams.size() - 1 ? 0 : CameraID + 1;
    enableOnly(CameraID);
}

void CameraManager::ActivateCam(int index) {
    // Checked first: a bad index must not leave every camera switched off.
    if (index < 0 || index >= Cams.size()) {
        logLine("CameraManager on '" + object().name() + "': no camera " + std::to_string(index) +
                " among " + std::to_string(Cams.size()) + "; the cameras stay as they are");
        return;
    }
    enableOnly(index);
}

void CameraManager::enableOnly(int index) {
    for (Ref<Camera>& cam : Cams)
        cam->setEnabled(false);
    Cams[index]->setEnabled(true);
}

} // namespace hh
