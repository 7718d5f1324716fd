#include "platform/ui/registerUiComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

namespace hh {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Label>();
    registry.add<Slider>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Toggle>();
}

} // namespace hh
