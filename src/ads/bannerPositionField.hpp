#pragma once

#include "platform/ads/AdsTypes.hpp"

#include <string_view>

namespace hh {

class Fields;

/// Declares a banner position scene field, written by the position's name ("BottomCenter").
void bannerPositionField(Fields& f, std::string_view name, BannerPosition& member);

} // namespace hh
