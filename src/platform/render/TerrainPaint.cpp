/*
 * Lists the splat map, the four ground textures and the drawing numbers as fields. The range for
 * tiling starts at 0.01, not 0, because a repeat must cover some ground.
 */
#include "platform/render/TerrainPaint.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void TerrainPaint::describeFields(Fields& f) {
    f.field<&TerrainPaint::splatMap>(*this)
        .field<&TerrainPaint::grass>(*this)
        .field<&TerrainPaint::dirt>(*this)
        .field<&TerrainPaint::rock>(*this)
        .field<&TerrainPaint::mud>(*this)
        .field<&TerrainPaint::tiling>(*this, FieldRange{0.01f})
        .field<&TerrainPaint::rockSlope>(*this, FieldRange{0, 90})
        .field<&TerrainPaint::lodDistance>(*this, FieldRange{0});
}

} // namespace hh
