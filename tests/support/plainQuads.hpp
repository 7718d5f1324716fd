#pragma once

#include "platform/ui/UiDrawList.hpp"

#include <algorithm>
#include <vector>

namespace hh::test {

/// The quads of `list` that are not letters, in drawing order.
inline std::vector<UiDrawList::Quad> plainQuads(const UiDrawList& list) {
    std::vector<UiDrawList::Quad> out;
    for (std::size_t i = 0; i < list.quads.size(); ++i)
        if (std::find(list.glyphQuads.begin(), list.glyphQuads.end(), i) == list.glyphQuads.end())
            out.push_back(list.quads[i]);
    return out;
}

/// The quads of `list` that are letters, in drawing order.
inline std::vector<UiDrawList::Quad> glyphQuads(const UiDrawList& list) {
    std::vector<UiDrawList::Quad> out;
    for (std::size_t i : list.glyphQuads)
        out.push_back(list.quads[i]);
    return out;
}

} // namespace hh::test
