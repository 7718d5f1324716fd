/*
 * Maps the names used in scenes to BannerPosition values and binds them to the given member. A
 * position missing from this table has no name here, so a new one needs its own row.
 */
#include "ads/bannerPositionField.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void bannerPositionField(Fields& f, std::string_view name, BannerPosition& member) {
    f.enumeration(name, member,
                  {{"TopLeft", BannerPosition::TopLeft},
                   {"TopCenter", BannerPosition::TopCenter},
                   {"TopRight", BannerPosition::TopRight},
                   {"BottomLeft", BannerPosition::BottomLeft},
                   {"BottomCenter", BannerPosition::BottomCenter},
                   {"BottomRight", BannerPosition::BottomRight},
                   {"Center", BannerPosition::Center}});
}

} // namespace hh
