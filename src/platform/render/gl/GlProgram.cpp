/*
 * Builds a program from two stage files: reads each, pastes in its pieces, puts the prelude and
 * defines first, compiles and links. Errors travel back as Result values to the constructor, which
 * logs one line and builds the magenta program from the sources held here. After a good link the
 * active uniforms are scanned once for names starting with '_', the list GlMaterialUniforms::apply
 * walks.
 */
#include "platform/render/gl/GlProgram.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/ReadOnlyFile.hpp"
#include "platform/core/Result.hpp"

#include <epoxy/gl.h>

#include <sstream>

namespace hh {

namespace {

// GLSL wants #version before anything else, so this precedes the defines and a shader file cannot
// have a #version of its own. ES fragment shaders have no default float precision, hence the
// precision lines.
std::string prelude(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

// The vertex layout every program reads: position, normal, uv.
constexpr const char* kFallbackVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)";
// Reads no uniform or texture, so the colour shows whatever the material holds.
constexpr const char* kFallbackFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

/// The text of a stage or a piece, or why it cannot be read (the log line names the file).
Result<std::string> readSource(const std::filesystem::path& path) {
    return readFile(path, FileKind::Shader, "");
}

/// The source with each `#include "NAME"` line replaced by the file NAME beside it (a plain
/// file name: shared pieces such as the lighting live in the shaders folder), or why a piece
/// cannot be read.
Result<std::string> withIncludes(const std::string& source, const std::filesystem::path& folder) {
    // Matches only at the start of a line and with this exact spacing; other lines pass through
    // unchanged. A piece is pasted as it is, so include lines inside it are not expanded.
    constexpr std::string_view kInclude = "#include \"";
    std::string out;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(kInclude) && line.find('"', kInclude.size()) != std::string::npos) {
            // The prefix has 10 characters: in `#include "A.glsl"` the closing quote is at 16,
            // which leaves a name of 6.
            const std::string name =
                line.substr(kInclude.size(), line.find('"', kInclude.size()) - kInclude.size());
            // Names with a slash or backslash, the empty name and ".." are refused without a read.
            auto piece =
                name.find_first_of("/\\") == std::string::npos && name != ".." && !name.empty()
                    ? readSource(folder / name)
                    : Result<std::string>::failure("cannot be read (not a file of the folder)");
            if (!piece)
                return Result<std::string>::failure("its piece '" + name + "' " + piece.error());
            out += piece.value();
            out += '\n';
            continue;
        }
        // getline drops the line's end, so it is put back; the last line gets one even if the file
        // had none.
        out += line;
        out += '\n';
    }
    return out;
}

std::string firstLine(std::string text) {
    // The buffer's terminator and closing newlines go first, so a log of nothing else becomes "no
    // message".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
        text.pop_back();
    if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text.empty() ? "no message" : text;
}

// Compiles one stage; on failure, the first line of the compiler's log.
Result<GLuint> compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log, so the buffer keeps
    // at least one character.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Deleted here because the caller gets only the message, not the id.
    glDeleteShader(shader);
    return Result<GLuint>::failure(firstLine(log));
}

// Compiles one stage from its file, the prelude first and its pieces from `folder`; on
// failure, why.
Result<GLuint> compileFile(GLenum stage, const std::filesystem::path& file,
                           const std::filesystem::path& folder, const std::string& prelude) {
    auto source = readSource(file);
    if (!source) return Result<GLuint>::failure(source.error());
    Result<std::string> whole = withIncludes(source.value(), folder);
    if (!whole) return Result<GLuint>::failure(whole.error());
    return compile(stage, prelude + whole.value());
}

// Links the two stages (and deletes them); on failure, the first line of the linker's log.
Result<GLuint> link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // These take effect at the next link, so they must come before glLinkProgram. They match the
    // attribute order GlMesh::upload sets.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program, so this is right
    // whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    return Result<GLuint>::failure(firstLine(log));
}

// The object made, or 0 when it failed (the stand-in's steps, which do not fail).
GLuint orZero(const Result<GLuint>& made) {
    return made ? made.value() : 0;
}

} // namespace

// Searches the raw text of both stages before any piece is pasted, so a mention in a comment
// counts, while one reached only through another piece does not. A stage that cannot be read
// counts as a no.
bool GlProgram::readsLighting(const std::filesystem::path& shadersDir, const std::string& name) {
    for (const char* stage : {".vert", ".frag"})
        if (auto source = readSource(shadersDir / (name + stage));
            source && (source->find("LightingFragment.glsl") != std::string::npos ||
                       source->find("uLightCount") != std::string::npos))
            return true;
    return false;
}

GlProgram::GlProgram(const std::filesystem::path& shadersDir, const std::string& name, bool gles,
                     const std::string& defines) {
    const std::filesystem::path files[2] = {shadersDir / (name + ".vert"),
                                            shadersDir / (name + ".frag")};
    const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    GLuint shaders[2] = {0, 0};
    std::string error;
    std::filesystem::path failed;
    // Stops at the first failure, so a broken vertex stage leaves the fragment stage untried and
    // only one error is logged.
    for (int i = 0; i < 2 && error.empty(); ++i) {
        Result<GLuint> shader =
            compileFile(stages[i], files[i], shadersDir, prelude(gles) + defines);
        if (shader) {
            shaders[i] = shader.value();
        } else {
            error = shader.error();
            failed = files[i];
        }
    }
    if (error.empty()) {
        Result<GLuint> program = link(shaders[0], shaders[1]);
        if (program) {
            id_ = program.value();
        } else {
            error = program.error();
            // A link error belongs to both stages; it is logged under the fragment file.
            failed = files[1];
        }
    } else if (shaders[0]) {
        // Only the vertex shader can be left over here, when the fragment stage failed; link
        // deletes both itself.
        glDeleteShader(shaders[0]);
    }
    if (id_) {
        findMaterialUniforms();
        return;
    }
    logLine("Shader " + failed.string() + ": " + error + "; drawn in magenta");
    fallback_ = true;
    GLuint v = orZero(compile(GL_VERTEX_SHADER, prelude(gles) + kFallbackVertex));
    GLuint f = orZero(compile(GL_FRAGMENT_SHADER, prelude(gles) + kFallbackFragment));
    id_ = orZero(link(v, f));
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

int GlProgram::uniform(std::string_view name) const {
    // Misses are kept too, as -1, so an absent name asks the driver once. The map compares
    // string_views directly, and a string is made only on a miss, for the terminator GL needs.
    if (auto found = locations_.find(name); found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(id_, std::string(name).c_str());
    locations_.emplace(std::string(name), location);
    return location;
}

void GlProgram::findMaterialUniforms() {
    GLint count = 0, longest = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), longest, &length, &size, &type,
                           name.data());
        // The buffer is reused, so the name is cut to its length: "_Fog" written over "_MainTex"
        // leaves "Tex" behind its terminator.
        std::string uniformName(name.data(), static_cast<std::size_t>(length));
        // `size` is the number of array elements, so arrays are passed over, as are names such as
        // uModelViewProjection that the caller sets.
        if (uniformName.empty() || uniformName[0] != '_' || size != 1) continue;
        // Going through uniform() also puts the location in the cache.
        materialUniforms_.push_back({uniformName, type, uniform(uniformName)});
    }
}

} // namespace hh
