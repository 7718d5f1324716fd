#pragma once

#include "platform/scene/AssetPath.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// How the terrain on the same object is painted and drawn: a splat map weighing four ground
/// textures, the textures, their tiling and how far full detail reaches. A terrain without
/// one is drawn with these defaults (grass, rock on steep slopes).
class TerrainPaint : public Component {
public:
    static constexpr std::string_view kType = "TerrainPaint";

    /// PNG, RGBA weights of grass, dirt, rock and mud over the whole terrain, seen from above
    /// with +x to the right and +z up the image; empty: grass, rock where it is steep.
    AssetPath splatMap;
    AssetPath grass{"textures/terrain/grass.png"};
    AssetPath dirt{"textures/terrain/dirt.png"};
    AssetPath rock{"textures/terrain/rock.png"};
    AssetPath mud{"textures/terrain/mud.png"};
    float tiling = 4;        ///< metres of ground one repeat of a texture covers, > 0, default 4
    float rockSlope = 35;    ///< degrees, 0..90, from which open ground turns to rock, default 35
    float lodDistance = 100; ///< metres within which the ground has full detail, default 100

    void describeFields(Fields& f) override;
};

} // namespace hh
