#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"

namespace hh {

/// The colours of a row of star pictures: earned ones gold, the rest dim.
inline constexpr Color kStarEarned{1, 0.84f, 0.25f, 1};
inline constexpr Color kStarUnearned{0.3f, 0.32f, 0.36f, 0.7f};

/// Colours the first `earned` stars of the row as earned and the others as not.
inline void showStars(const List<Ref<Image>>& stars, int earned) {
    int i = 0;
    for (const Ref<Image>& star : stars) {
        if (star) star->color = i < earned ? kStarEarned : kStarUnearned;
        ++i;
    }
}

} // namespace hh
