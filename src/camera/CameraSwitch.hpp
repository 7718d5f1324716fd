#pragma once

#include "effects/FlareLookAt.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Cycles the level's camera views, one view object active at a time, and points the
/// scene's lens flares at the active one.
class CameraSwitch : public Component {
public:
    static constexpr std::string_view kType = "CameraSwitch";
    static constexpr std::string_view kMainCameraName = "Main Camera";
    static constexpr std::string_view kFlareTag = "Flare";

    /// The views in switching order; entry 0 becomes the "Main Camera" object at the start.
    List<Ref<SceneObject>> cameras;

    void describeFields(Fields& f) override;
    void onStart() override;

    /// The view after the one last chosen here, wrapping to view 0 after the last.
    void NextCamera();
    /// Makes view `id` the only active one and points the flares at it. An id that is not a
    /// view is logged and changes nothing.
    void SelectCamera(int id);

private:
    Ref<SceneObject> mainCamera;
    int currentCamera = 0;
    List<Ref<FlareLookAt>> flares;
};

} // namespace hh
