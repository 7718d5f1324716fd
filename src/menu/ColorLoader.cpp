#include "menu/ColorLoader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void ColorLoader::describeFields(Fields& f) {
    f.field<&ColorLoader::Colors>(*this).field<&ColorLoader::mat>(*this).field<&ColorLoader::CarID>(
        *this);
}

void ColorLoader::onStart() {
    // The key's number is this truck's own text from its template, not the chosen truck:
    // a truck painted in the garage shows that paint wherever it is created.
    const int paint = engine().prefs().readInt(std::string(keys::kTruckColor) + CarID);
    if (isPaint(paint)) mat->color = Colors[paint];
}

} // namespace hh
