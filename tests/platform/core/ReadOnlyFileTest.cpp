// The one reader of the game's files: regular files only, opened without waiting, no larger
// than their kind allows, every refusal one message naming the file.
#include "platform/core/ReadOnlyFile.hpp"
#include "support/PlantedFiles.hpp"
#include "support/TempFolder.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <map>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

// Checks the whole form of the message, not only its reason: a label, a colon and the reason. The
// label is the file's path by default, the caller's text when one is passed, and left out when
// that text is empty.
TEST(ReadOnlyFile, RefusesWhatIsNotARegularFileOrIsTooLargeNamingTheFile) {
    TempFolder folder;
    PlantedFiles planted;
    for (const PlantCase& c : kPlants) {
        SCOPED_TRACE(c.name);
        // Every plant reuses this one name, each taking the place of the one before.
        const fs::path file = folder.path() / "ads.json";
        planted.plant(c.plant, file, fileLimit(FileKind::Config).maxBytes);
        auto read = readFile(file, FileKind::Config);
        ASSERT_FALSE(read);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the path and reason while allowing more text after them.
        EXPECT_EQ(read.error().rfind(file.string() + ": " + c.says, 0), 0u) << read.error();
    }
    // The third argument replaces the path in the message, so the temporary folder's name does not
    // appear in it.
    auto missing = readFile(folder.path() / "none.json", FileKind::Config, "'none.json'");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "'none.json': cannot be read (No such file or directory)");
    planted.plant(Plant::Oversized, folder.path() / "big.json",
                  fileLimit(FileKind::Config).maxBytes);
    // With an empty label the ": " goes as well, and the message starts directly with the reason.
    auto big = readFile(folder.path() / "big.json", FileKind::Config, "");
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error(), "is larger than the limit of 1048576 bytes for a configuration file")
        << "an empty label leaves naming the file to the caller";
}

TEST(ReadOnlyFile, ReadsARegularFileUpToItsLimitAndNoFurther) {
    TempFolder folder;
    const fs::path file = folder.path() / "Stage.frag";
    // Exactly as many bytes as a shader may have, to show that the limit itself is allowed and
    // only more than it is refused.
    const std::string text(fileLimit(FileKind::Shader).maxBytes, 'x');
    writeFile(file, text);
    auto whole = readFile(file, FileKind::Shader);
    ASSERT_TRUE(whole) << whole.error();
    EXPECT_EQ(whole.value(), text) << "exactly the limit is read";

    auto opened = ReadOnlyFile::open(file, FileKind::Shader);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened->size(), text.size());
    // A caller may ask for less than the kind allows. The file passes the shader limit on opening
    // but exceeds these 10 bytes, and the message names the smaller limit.
    auto tighter = opened->readAll(10);
    ASSERT_FALSE(tighter);
    EXPECT_NE(tighter.error().find("larger than the limit of 10 bytes for a shader"),
              std::string::npos);
    // A file whose size says nothing (as in /proc) is read to its end all the same.
    auto status = readFile("/proc/self/status", FileKind::Config);
    ASSERT_TRUE(status) << status.error();
    EXPECT_NE(status.value().find("Name:"), std::string::npos);
}

// The limits hold every asset the game ships, with room to grow.
TEST(ReadOnlyFile, EveryShippedAssetIsWellWithinItsKindsLimit) {
    // Maps an extension to the kind whose limit applies. A new type of asset needs an entry here,
    // or the test stops at its first file.
    const std::map<std::string, FileKind> byExtension = {
        {".json", FileKind::Description}, {".png", FileKind::Image},
        {".f32", FileKind::HeightMap},    {".wav", FileKind::Sound},
        {".ogg", FileKind::Sound},        {".ttf", FileKind::Font},
        {".vert", FileKind::Shader},      {".frag", FileKind::Shader},
        {".glsl", FileKind::Shader},      {".glb", FileKind::Model},
    };
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(HILLHAUL_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().filename() == "LICENSE") continue;
        auto kind = byExtension.find(entry.path().extension().string());
        ASSERT_NE(kind, byExtension.end()) << "no kind for " << entry.path();
        // ads.json shares its extension with the scene descriptions but is read as a
        // configuration, so its name decides before its extension does.
        const FileKind k = entry.path().filename() == "ads.json" ? FileKind::Config : kind->second;
        // Room to grow means that four times the size must still fit. For ads.json, with a limit
        // of 1048576 bytes, that allows at most 262144.
        EXPECT_LE(entry.file_size() * 4, fileLimit(k).maxBytes) << entry.path();
        auto read = readFile(entry.path(), k);
        EXPECT_TRUE(read) << read.error();
        ++checked;
    }
    // Without this, an empty assets folder would pass, as the loop would have nothing to check.
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace hh::test
