// Files a scene reaches: only regular files, of bounded size, whose real path stays in the
// assets folder; a symlink that points out is as good as a ".." path.
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "support/Linked.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

// Builds a small assets tree in a temporary folder, with symlinks that stay inside it and others
// that lead out, and checks what the engine will load from it. The same rule is tried by each
// route: scenes by name, templates, asset paths written in a scene's fields, and direct reads. A
// second test covers what kind of file is read and how large it may be, including that refused
// loads leave the active scene in place.
const char* kEmptyScene = R"({"objects": [{"id": "here"}]})";

/// An assets folder beside a folder outside it, with links from one to the other.
struct AssetFiles : ::testing::Test {
    // Must stay the first member: the two paths below are built from it in declaration order.
    TempFolder root;
    fs::path assets = root.path() / "assets";
    fs::path outside = root.path() / "outside";
    AssetFiles() {
        writeFile(assets / "scenes" / "Home.json", kEmptyScene);
        writeFile(assets / "scenes" / "build.json", R"({"scenes": ["Home"]})");
        writeFile(assets / "templates" / "Box.json", kEmptyScene);
        writeFile(outside / "Secret.json", R"({"objects": [{"id": "secret"}]})");
        writeFile(outside / "sounds" / "horn.wav", "RIFF");
        fs::create_symlink(outside / "Secret.json", assets / "scenes" / "Leak.json");
        fs::create_symlink(outside / "Secret.json", assets / "templates" / "Leak.json");
        fs::create_symlink(assets / "scenes" / "Home.json", assets / "scenes" / "Alias.json");
        // Here the folder itself is the link, so a path can leave the assets without its last part
        // being a link.
        fs::create_symlink(outside / "sounds", assets / "sounds");
    }
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    std::string soundScene(const std::string& path) {
        return R"({"objects": [{"id": "a", "components": [{"type": "Linked", "fields": {"sound": ")" +
               path + R"("}}]}]})";
    }
};

TEST_F(AssetFiles, SymlinksOutOfTheFolderAreRefusedAndLinksWithinItWork) {
    TestWorld world{testRegistry(), assets};
    ASSERT_TRUE(world.engine().loadSceneNow("Home").ok());
    Status leak = world.engine().loadSceneNow("Leak");
    ASSERT_FALSE(leak.ok());
    // The refusal reads as a missing scene, not as a link that was followed and rejected.
    EXPECT_NE(leak.error().find("No scene named 'Leak'"), std::string::npos) << leak.error();
    EXPECT_FALSE(world.engine().instantiate("Leak", {}, {}));
    EXPECT_TRUE(world.engine().loadSceneNow("Alias").ok());
    EXPECT_TRUE(world.engine().instantiate("Box", {}, {}));

    // An asset path through a linked folder leaves it, whether the file exists or not; a
    // file not there yet under a real folder is fine.
    for (const char* path : {"sounds/horn.wav", "sounds/new.wav", "sounds/../x"}) {
        Status s = world.engine().loadSceneTextNow(soundScene(path), "Sound");
        ASSERT_FALSE(s.ok()) << path;
        EXPECT_NE(s.error().find("leaves the assets folder"), std::string::npos) << s.error();
    }
    EXPECT_TRUE(world.engine().loadSceneTextNow(soundScene("music/new.ogg"), "Sound").ok());
    // Reading refuses the path by itself too, without relying on the check made when a scene is
    // loaded.
    EXPECT_FALSE(
        readAsset(world.engine().context(), AssetPath{"sounds/horn.wav"}, FileKind::Sound).ok());
}

TEST_F(AssetFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    fs::path fifo = assets / "scenes" / "Pipe.json";
    // A plain open of a pipe with no writer blocks, so a loader that opened it that way would hang
    // this test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::path big = root.path() / "Big.json";
    // One byte past the bound. The message expected below spells the bound out, so changing the
    // constant means changing that text as well.
    writeFile(big, std::string(kMaxDescriptionBytes + 1, ' '));
    TestWorld world{testRegistry(), assets};
    ASSERT_TRUE(world.engine().loadSceneNow("Home").ok());

    struct Case {
        fs::path file;
        const char* message;
    };
    for (const Case& c :
         {Case{fifo, "is not a regular file"}, Case{"/dev/zero", "is not a regular file"},
          Case{assets, "is not a regular file"},
          Case{big, "is larger than the limit of 16777216 bytes"}}) {
        Status s = world.engine().loadSceneFileNow(c.file);
        ASSERT_FALSE(s.ok()) << c.file;
        EXPECT_NE(s.error().find(c.message), std::string::npos) << s.error();
    }
    EXPECT_FALSE(world.engine().loadSceneNow("Pipe").ok());
    // Each load since "Home" was refused, and none of them may have replaced the running scene.
    EXPECT_EQ(world.engine().activeSceneName(), "Home");

    auto small = readAsset(world.engine().context(), AssetPath{"scenes/Home.json"},
                           FileKind::Description, 10);
    ASSERT_FALSE(small.ok());
    EXPECT_EQ(small.error(), "'scenes/Home.json': is larger than the limit of 10 bytes for a "
                             "scene or template");
    // The file is 29 bytes long and the limit is set to exactly that: the bound is inclusive.
    auto exact = readAsset(world.engine().context(), AssetPath{"scenes/Home.json"},
                           FileKind::Description, std::string(kEmptyScene).size());
    ASSERT_TRUE(exact.ok());
    EXPECT_EQ(exact.value(), kEmptyScene);
}

} // namespace
} // namespace hh::test
