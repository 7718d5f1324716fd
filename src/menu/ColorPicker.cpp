#include "menu/ColorPicker.hpp"

#include "menu/ColorLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"

#include <string>

namespace hh {

namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void ColorPicker::describeFields(Fields& f) {
    f.operation<&ColorPicker::SetColor>(*this);
    f.field<&ColorPicker::Colors>(*this);
}

void ColorPicker::SetColor(int id) {
    // A stored number the palette lacks would paint nothing now and leave every later
    // creation of the truck in the scene's colour: it is not stored at all.
    if (id < 0 || id >= Colors.size() || !ColorLoader::isPaint(id)) {
        logLine("ColorPicker: paint " + std::to_string(id) + " is not one of the " +
                std::to_string(Colors.size()) + " colours; nothing stored");
        return;
    }
    PreferenceStore& store = engine().prefs();
    // A failed write is logged by the store; the truck on the stand is painted anyway.
    (void)store.writeInt(familyKey(keys::kTruckColor, store.readInt(keys::kTruckID)), id);
    Ref<SceneObject> truck = scene().findWithTag(kPlayerTag);
    truck->componentInChildren<ColorLoader>()->mat->color = Colors[id];
}

} // namespace hh
