#pragma once

#include <filesystem>
#include <string>

namespace hh {

/// A linked GL shader program made from `NAME.vert` and `NAME.frag` of the shaders folder,
/// each given the prelude of the context's kind (desktop 3.3 core or ES 3.0) first. When a
/// file is missing or does not compile it logs one line naming the file and stands in with
/// a flat magenta program, so the object still shows.
class GlProgram {
public:
    GlProgram(const std::filesystem::path& shadersDir, const std::string& name, bool gles);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    /// True when the program is the magenta stand-in.
    bool fallback() const { return fallback_; }
    /// The location of a uniform (-1 when the program has none of that name).
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
    bool fallback_ = false;
};

} // namespace hh
