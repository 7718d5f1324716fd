#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

#include <string_view>

namespace hh {

/// What a level button of the level list shows of the level's record: the stars its best
/// finish earned and its best time to a tenth of a second (nothing before a first finish).
class LevelBest : public Component {
public:
    static constexpr std::string_view kType = "LevelBest";

    int level = 0;          ///< the level number, 1 to 15
    List<Ref<Image>> stars; ///< the star pictures, first to last
    Ref<Label> bestTime;    ///< the best time, "01:23.4"

    void describeFields(Fields& f) override;
    void onStart() override;
};

} // namespace hh
