/*
 * Adds the user interface component types to the registry it is given, one `add` for each type,
 * HoldButton and ModalPanel included; another type joins them by its own header and its own line
 * here.
 */
#include "platform/ui/registerUiComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalPanel.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace hh {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Label>();
    registry.add<Slider>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<HoldButton>();
    registry.add<Toggle>();
    registry.add<UiRect>();
    registry.add<PointerEvents>();
    registry.add<ModalPanel>();
}

} // namespace hh
