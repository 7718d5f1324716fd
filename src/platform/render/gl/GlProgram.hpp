#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// A linked GL shader program made from `NAME.vert` and `NAME.frag` of the shaders folder,
/// each given the prelude of the context's kind (desktop 3.3 core or ES 3.0) first. When a
/// file is missing or does not compile it logs one line naming the file and stands in with
/// a flat magenta program, so the object still shows.
class GlProgram {
public:
    /// `defines` (whole `#define` lines) come right after the prelude, in both stages.
    GlProgram(const std::filesystem::path& shadersDir, const std::string& name, bool gles,
              const std::string& defines = "");
    /// Whether `NAME.vert` or `NAME.frag` reads the shared lighting (LightingFragment.glsl
    /// or its uniforms), which the lighting's defines trim.
    static bool readsLighting(const std::filesystem::path& shadersDir, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    /// True when the program is the magenta stand-in.
    bool fallback() const { return fallback_; }
    /// The location of a uniform (-1 when the program has none of that name), looked up once.
    int uniform(std::string_view name) const;

    /// A uniform named after a material property (its name starts with '_').
    struct MaterialUniform {
        std::string name;
        unsigned type = 0; ///< the GL type enum (float, vec2..4, mat4, sampler2D)
        int location = -1;
    };
    /// The program's material uniforms, in the order the driver lists them.
    const std::vector<MaterialUniform>& materialUniforms() const { return materialUniforms_; }

private:
    void findMaterialUniforms();

    unsigned id_ = 0;
    bool fallback_ = false;
    mutable std::map<std::string, int, std::less<>> locations_;
    std::vector<MaterialUniform> materialUniforms_;
};

} // namespace hh
