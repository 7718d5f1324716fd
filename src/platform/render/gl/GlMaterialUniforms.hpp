#pragma once

#include <filesystem>

namespace hh {

class GlProgram;
class GlTexture;
class GlTextureCache;
class MaterialProperties;

/// Hands a material's values to the program in use: each of the program's uniforms named
/// after a property ("_Color", "_Intensity", "_MainTex") gets that property of the material,
/// or its default when the material has none (white for the main colour, else 0, black,
/// identity, a white texture), so nothing carries over from the object drawn before. Floats,
/// colours and vectors (vec2/3/4), matrices (mat4) and textures (sampler2D, on consecutive units
/// from 0); a texture's `NAME_Offset` and `NAME_Scale` (vec2) uniforms get its offset and scale.
/// A model's own texture for the sub-mesh drawn stands in for a main texture the material
/// does not name.
class GlMaterialUniforms {
public:
    /// `material` null: every uniform at its default. `modelTexture`: the texture the mesh's
    /// file gives the sub-mesh, or null. The program must be in use.
    static void apply(const GlProgram& program, const MaterialProperties* material,
                      GlTextureCache& textures, const std::filesystem::path& assetsDir,
                      const GlTexture* modelTexture = nullptr);
};

} // namespace hh
