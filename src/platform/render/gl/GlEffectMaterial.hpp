#pragma once

namespace hh {

class GlProgram;
class GlRenderTextures;
struct DrawEntry;

/// Sets what the effect shaders (water, flares) read for one entry, beside the standard
/// uniforms: the blending of transparent queues (premultiplied: additive where the shader
/// writes alpha 0) without depth writes, the material's render textures, and the
/// properties by their own names ("_ProjMatrix", "_WorldLightDir", "_TintColor", the
/// offsets as "_MainTex_Offset" and the like) where the program has them.
void applyEffectMaterial(const GlProgram& program, const DrawEntry& entry,
                         GlRenderTextures& renderTextures);
/// Back to opaque drawing with depth writes, after a view's entries.
void resetEffectState();

} // namespace hh
