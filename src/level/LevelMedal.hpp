#pragma once

#include "level/ItemManager.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"

#include <string_view>

namespace hh {

/// The medal of a finish: stars by the run's time against the level's par, shown on the
/// finish menu and kept, with the time to a tenth of a second, as the level's record when
/// better ("hhStars"N, "hhBestTenths"N for the level "LevelID" names; free mode keeps none).
class LevelMedal : public Component {
public:
    static constexpr std::string_view kType = "LevelMedal";

    float par = 0;            ///< the level's par, seconds; 0: no medal (free mode)
    Ref<ItemManager> manager; ///< the level run; unset: the scene's first
    List<Ref<Image>> stars;   ///< the finish menu's star pictures, first to last

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Stars this run earned (0 until it is finished).
    int earned() const { return earned_; }

private:
    bool awarded_ = false;
    int earned_ = 0;
};

} // namespace hh
