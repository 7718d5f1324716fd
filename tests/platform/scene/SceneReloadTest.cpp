// A reload builds the active scene again, at the next frame, from where it came from: its
// file in the scenes folder, a description file elsewhere, or the text it was built from.
#include "support/Switchboard.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace hh::test {
namespace {

// Wraps one Switchboard in a scene description with the given count, so boardScene(2) sets its
// count field to 2. That number is the mark by which the tests tell which version of a description
// was read.
std::string boardScene(int count) {
    return R"({"objects": [{"id": "b", "name": "Board", "components": [
      {"type": "Switchboard", "fields": {"count": )" +
           std::to_string(count) + "}}]}]}";
}

struct Source {
    const char* name;
    /// Loads the scene with count 1 and returns the scene name it should keep.
    std::function<std::string(Engine&, const std::filesystem::path& assets)> load;
    // The two file sources expect 2 because they are read again; the text source expects 1, since
    // rewriting files cannot change the text it was given.
    int countAfterReload; ///< the files are rewritten with 2 before the reload
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Source; without it a failure would show raw bytes.
void PrintTo(const Source& s, std::ostream* os) {
    *os << s.name;
}

class SceneReload : public ::testing::TestWithParam<Source> {};

TEST_P(SceneReload, RebuildsTheActiveSceneFromItsSourceAtTheNextFrame) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    const auto inFolder = assets.path() / "scenes" / "Level.json";
    const auto elsewhere = assets.path() / "Loose.json";
    writeFile(inFolder, boardScene(1));
    // Both files are written for every source, so the cases differ only in how they load.
    writeFile(elsewhere, boardScene(1));

    TestWorld world(withSwitchboard(), assets.path());
    const std::string name = GetParam().load(world.engine(), assets.path());
    world.step();
    Ref<Switchboard> before = world.scene().findComponent<Switchboard>();
    ASSERT_TRUE(before);
    // Neither version of the description holds 99, so a count of 99 after the reload would mean
    // the old component or its state had survived.
    before->count = 99;
    // Rewritten after the load and before the reload: a file source that reused what it first read
    // would still give 1, and a text source that wrongly turned to a file would give 2.
    writeFile(inFolder, boardScene(2));
    writeFile(elsewhere, boardScene(2));

    world.engine().reloadScene();
    EXPECT_TRUE(before) << "the reload waits for the next frame";
    world.step();
    EXPECT_FALSE(before) << "the old scene is gone";
    Ref<Switchboard> after = world.scene().findComponent<Switchboard>();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->count, GetParam().countAfterReload);
    EXPECT_EQ(world.engine().activeSceneName(), name);

    // A second reload comes from the same source again.
    after->count = 98;
    // This reload replaces the scene that after points into, so the component is looked up afresh
    // below.
    world.engine().reloadScene();
    world.step();
    EXPECT_EQ(world.scene().findComponent<Switchboard>()->count, GetParam().countAfterReload);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SceneReload,
    ::testing::Values(Source{"ScenesFolder",
                             [](Engine& e, const std::filesystem::path&) {
                                 // EXPECT and not ASSERT, here and in the other loaders: a fatal
                                 // assertion returns void, which a lambda returning a string
                                 // cannot do.
                                 EXPECT_TRUE(e.loadSceneNow("Level").ok());
                                 return std::string("Level");
                             },
                             2},
                      Source{"DescriptionFile",
                             [](Engine& e, const std::filesystem::path& assets) {
                                 EXPECT_TRUE(e.loadSceneFileNow(assets / "Loose.json").ok());
                                 return std::string("Loose");
                             },
                             2},
                      Source{"Text",
                             [](Engine& e, const std::filesystem::path&) {
                                 EXPECT_TRUE(e.loadSceneTextNow(boardScene(1), "Typed").ok());
                                 return std::string("Typed");
                             },
                             1}));

// Takes the deferred loadScene path, which the parameterized cases leave out. The three counts
// tell the outcomes apart: 5 would mean the reload went back to Start, 1 that Level's old
// description was used again, and 3 that its file was read anew.
TEST(SceneReloadRequest, ASceneLoadedByNameDuringAFrameReloadsFromItsFile) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    writeFile(assets.path() / "scenes" / "Level.json", boardScene(1));
    writeFile(assets.path() / "scenes" / "Start.json", boardScene(5));
    TestWorld world(withSwitchboard(), assets.path());
    ASSERT_TRUE(world.engine().loadSceneNow("Start").ok());
    world.engine().loadScene("Level"); // as game code asks, taken at the next frame
    world.step();
    ASSERT_EQ(world.engine().activeSceneName(), "Level");
    writeFile(assets.path() / "scenes" / "Level.json", boardScene(3));
    world.engine().reloadScene();
    world.step();
    EXPECT_EQ(world.engine().activeSceneName(), "Level");
    EXPECT_EQ(world.scene().findComponent<Switchboard>()->count, 3);
}

} // namespace
} // namespace hh::test
