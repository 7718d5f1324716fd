/*
 * Builds GL programs from small shader files written to a temporary folder and checks both the
 * outcome and the exact log output, once per kind of context. Each test writes its files first,
 * then starts a log capture, builds the program by folder and name, and flushes the log before
 * reading it. A program that cannot be built must still have a usable id, report itself as a
 * fallback and log exactly one line; a good one logs nothing.
 */
#include "platform/render/gl/GlProgram.hpp"

#include "platform/core/FileKind.hpp"
#include "platform/render/gl/GlContext.hpp"
#include "support/LogCapture.hpp"
#include "support/PlantedFiles.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace hh::test {
namespace {

// Neither source has a #version line, so the same text serves both kinds of context; GlProgram
// learns which one it is from its third argument.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

/// A program's shader files in a folder of their own, on a context of each kind (false:
/// OpenGL 3.3 core, true: OpenGL ES 3.0).
class GlProgramTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GlContext::Options options;
        options.width = 16;
        options.height = 16;
        options.gles = GetParam();
        auto opened = GlContext::open(options);
        ASSERT_TRUE(opened) << opened.error();
        context = std::move(opened.value());
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a GlProgram reads it.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(folder.path() / file) << text;
    }
    std::string pathOf(const std::string& file) const { return (folder.path() / file).string(); }

    TempFolder folder;
    // Outlives the programs, which are locals of the test bodies, so their GL objects never
    // outlast the context.
    std::unique_ptr<GlContext> context;
};

TEST_P(GlProgramTest, AProgramThatCannotBeMadeSaysWhichFileAndWhyAndStandsInMagenta) {
    // Name, vertex and fragment source (empty: no file), then the start of the log line's
    // reason and the file it names.
    struct Case {
        std::string name, vertex, fragment, reason, file;
    };
    // A missing piece is reported against the stage that includes it, so Piece expects Piece.frag.
    // Broken and Unlinked leave the reason empty because its wording comes from the driver.
    const Case cases[] = {
        {"Absent", "", kFragment, "cannot be read", "Absent.vert"},
        {"Piece", kVertex, "#include \"Nowhere.glsl\"\n" + std::string(kFragment),
         "its piece 'Nowhere.glsl' cannot be read", "Piece.frag"},
        {"Broken", "void main() { gl_Position = nothing; }\n", kFragment, "", "Broken.vert"},
        // Compiles, but calls a function that no stage defines.
        {"Unlinked", kVertex,
         "out vec4 fragColor;\nvec4 shade();\nvoid main() { fragColor = shade(); }\n", "",
         "Unlinked.frag"},
    };
    for (const Case& c : cases) {
        if (!c.vertex.empty()) write(c.name + ".vert", c.vertex);
        write(c.name + ".frag", c.fragment);
        // A fresh capture per case, made before the program, keeps the count of one line from
        // including earlier cases.
        LogCapture log;
        GlProgram program(folder.path(), c.name, GetParam());
        EXPECT_TRUE(program.fallback()) << c.name;
        EXPECT_NE(program.id(), 0u) << c.name << ": the stand-in is drawn";
        Log::instance().flush();
        // Fatal, because the next statement indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        const std::string& line = log.lines()[0];
        const std::string start = "Shader " + pathOf(c.file) + ": " + c.reason;
        EXPECT_EQ(line.substr(0, start.size()), start) << line;
        EXPECT_TRUE(line.ends_with("; drawn in magenta")) << line;
        // With no fixed reason, a line longer than prefix plus suffix shows that some driver text
        // stands between them.
        if (c.reason.empty()) {
            EXPECT_GT(line.size(), start.size() + std::string("; drawn in magenta").size())
                << "the driver's first line of its log: " << line;
        }
    }
}

TEST_P(GlProgramTest, AStageOrPieceThatIsNoFileIsRefusedAtOnceAndStandsInMagenta) {
    PlantedFiles planted;
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open could
    // hang here.
    planted.plant(Plant::Fifo, folder.path() / "Piped.vert");
    write("Piped.frag", kFragment);
    write("Zeroed.vert", kVertex);
    write("Zeroed.frag", "#include \"Zero.glsl\"\n" + std::string(kFragment));
    planted.plant(Plant::DevZero, folder.path() / "Zero.glsl");
    write("Big.vert", kVertex);
    // The planted size follows fileLimit, but the expected message below spells out 1048576, so a
    // changed limit means editing that text too.
    planted.plant(Plant::Oversized, folder.path() / "Big.frag",
                  fileLimit(FileKind::Shader).maxBytes);
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"Piped", "Shader " + pathOf("Piped.vert") + ": is not a regular file (a FIFO)"},
        {"Zeroed", "Shader " + pathOf("Zeroed.frag") +
                       ": its piece 'Zero.glsl' is not a regular file (a device)"},
        {"Big", "Shader " + pathOf("Big.frag") +
                    ": is larger than the limit of 1048576 bytes for a shader"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GlProgram program(folder.path(), c.name, GetParam());
        EXPECT_TRUE(program.fallback()) << c.name;
        Log::instance().flush();
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0], c.line + "; drawn in magenta");
    }
}

TEST_P(GlProgramTest, AProgramWithItsPiecesIsMadeWithoutALogLine) {
    write("Shared.glsl", "vec4 shade() { return vec4(1.0); }");
    write("Good.vert", kVertex);
    write("Good.frag", "#include \"Shared.glsl\"\nout vec4 fragColor;\n"
                       "void main() { fragColor = shade(); }\n");
    LogCapture log;
    GlProgram program(folder.path(), "Good", GetParam());
    Log::instance().flush();
    EXPECT_FALSE(program.fallback());
    EXPECT_NE(program.id(), 0u);
    // The streamed message is evaluated only on failure, when a first line exists, so the index is
    // valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlProgramTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh::test
