#pragma once

namespace hh {

/// The camera effects applied after a view is drawn.
struct PostEffectsView {
    bool bloom = false;
    bool colorGrading = false;
};

} // namespace hh
