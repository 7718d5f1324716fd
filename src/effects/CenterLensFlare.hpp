#pragma once

#include "platform/render/RenderListener.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Shows the mesh of the nearest renderer up its parent chain while its own mesh is in view,
/// and hides it when its own mesh leaves the view.
class CenterLensFlare : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "CenterLensFlare";

    bool visible = false; ///< whether the parent's mesh is shown

    void describeFields(Fields& f) override;
    void onVisible() override { show(true); }
    void onInvisible() override { show(false); }

private:
    void show(bool on);
};

} // namespace hh
