#pragma once

namespace hh {

/// Engine-wide switches of the rasteriser that outlive scenes (`engine().renderState()`):
/// a camera rendered on demand draws with the values in force at that moment.
struct RenderState {
    /// Cull front faces instead of back faces: what a view mirrored about a plane needs,
    /// since a reflection turns every triangle's winding around.
    bool invertCulling = false;
};

} // namespace hh
