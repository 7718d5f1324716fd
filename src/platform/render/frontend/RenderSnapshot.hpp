#pragma once

#include "platform/render/frontend/RenderFrame.hpp"

#include <vector>

namespace hh {

class QualitySettings;
class Scene;
struct Screen;

/// Takes the frame's snapshot for a backend from the scene after its calls: the front end's
/// draw lists as views, the lights, the particles, the quality in use. (The user interface
/// and the terrains are added by those who know them.)
RenderFrame takeRenderFrame(const Scene& scene, const std::vector<DrawList>& lists,
                            const Screen& screen, const QualitySettings& quality);

} // namespace hh
