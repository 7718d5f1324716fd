/*
 * Lists a material's settings for `Fields` and, on creation, fills in properties for the "Water"
 * and "Flare" shaders.
 */
#include "platform/render/Material.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Material::describeFields(Fields& f) {
    f.field("color", color).field("mainTexture", mainTexture).field<&Material::shader>(*this);
    f.field<&Material::renderQueue>(*this, FieldRange{0, 5000}).field<&Material::tintColor>(*this);
}

// Each default is guarded by `hasProperty`, so a value set earlier survives.
void Material::onCreate() {
    if (shader == "Water") {
        if (!hasProperty("_ReflectionTex")) setTexture("_ReflectionTex", RenderTexture{});
        // `getMatrix` returns the identity for an unset name, so that is what gets stored.
        if (!hasProperty("_ProjMatrix")) setMatrix("_ProjMatrix", getMatrix("_ProjMatrix"));
        for (const char* name : {"_HeightTex", "_FoamTex"})
            if (!hasProperty(name)) setTexture(name, AssetPath{});
        if (!hasProperty("_WorldLightDir")) setVector("_WorldLightDir", {0.7f, 0.7f, 0, 0});
    } else if (shader == "Flare") {
        if (!hasProperty("_TintColor")) setColor("_TintColor", tintColor);
    }
}

} // namespace hh
