#pragma once

#include "level/DrivePath.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// How far along the course the truck is: its place on the level's drive path, from the
/// start (0) to the finish (1), shown on a bar and as the distance still to go.
class CourseProgress : public Component {
public:
    static constexpr std::string_view kType = "CourseProgress";

    Ref<DrivePath> path;     ///< the course, start to finish; unset: the scene's first
    Ref<SceneObject> finish; ///< where the course ends; unset: the path's last point
    Ref<Slider> bar;         ///< shows progress(), 0 to 1
    Ref<Label> distanceText; ///< shows the distance to go ("420 m to go")
    Ref<SceneObject> target; ///< the truck; unset: the object tagged "Player"

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// 0 at the start of the course, 1 at the finish (and past it).
    float progress() const;
    /// Metres along the course from the truck to the finish (0 past it).
    float metresToGo() const;
    /// A distance as the HUD shows it: whole metres below a kilometre, then kilometres with
    /// one decimal ("420 m to go", "1.4 km to go").
    static std::string distanceWords(float metres);

private:
    /// Metres along the path of the point nearest `p` (horizontally), looking at segments
    /// `first` to `last`; `segment` gets the segment it lies on.
    float along(Vector3 p, std::size_t first, std::size_t last, std::size_t& segment,
                float& gap) const;

    std::vector<Vector3> points_;
    std::vector<float> start_; ///< metres along the path at each point
    float finishAt_ = 0;
    float truckAt_ = 0;
    std::size_t segment_ = 0;
};

} // namespace hh
