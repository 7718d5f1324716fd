// A font file is trusted only as far as it goes: one cut short is refused, never read past
// its end.
#include "platform/ui/font/Font.hpp"

#include "support/TempFolder.hpp"
#include "support/readFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(Font, AFontCutShortIsRefusedAndTheWholeOneOpens) {
    const std::string whole = readFile(std::string(HILLHAUL_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
    ASSERT_GT(whole.size(), 100'000u);
    TempFolder folder;
    const auto file = folder.path() / "Cut.ttf";
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{11}, std::size_t{40},
                             whole.size() / 2, whole.size() - 1}) {
        writeFile(file, whole.substr(0, size));
        auto font = Font::open(file);
        ASSERT_FALSE(font) << size << " bytes";
        EXPECT_NE(font.error().find("is not a TrueType font"), std::string::npos) << font.error();
    }
    writeFile(file, whole);
    auto font = Font::open(file);
    ASSERT_TRUE(font) << font.error();
    EXPECT_TRUE(font.value()->bake(16));
}

} // namespace
} // namespace hh::test
