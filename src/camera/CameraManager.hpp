#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Switches between cameras named in the scene, one enabled at a time.
class CameraManager : public Component {
public:
    static constexpr std::string_view kType = "CameraManager";

    List<Ref<Camera>> Cams;        ///< rebuilt from `camerasName` at the start
    List<std::string> camerasName; ///< names of the cameras' objects, in switching order
    bool canChangeCamera = false;  ///< `NextCam` works only while set; set at the start

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Enables the camera after the one `NextCam` last chose (wrapping), and only it.
    void NextCam();
    /// Enables camera `index` only, leaving where `NextCam` goes on from. An index that is
    /// not a camera of the list is logged and changes nothing.
    void ActivateCam(int index);

private:
    Routine startUp();
    void enableOnly(int index);

    int CameraID = 0;
};

} // namespace hh
