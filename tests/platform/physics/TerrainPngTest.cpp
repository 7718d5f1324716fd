// A terrain reads its heights from a 16-bit greyscale PNG seen from above (+z up the
// picture), 0..65535 for 0..1 of its height; any other picture is one log line naming the
// file and what is wrong with it, and the ground is flat.
#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hh::test {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string chunk(const std::string& kind, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + kind + data + be32(crc32(kind + data));
}

/// A PNG of `side` pixels a side: `channels` samples of `bits` bits each (rows from the
/// top, each sample's value given), in one stored (uncompressed) deflate block.
std::string png(int side, int bits, int channels, const std::vector<int>& values) {
    std::string rows;
    const int bytes = bits / 8;
    for (int y = 0; y < side; ++y) {
        rows += '\0';
        for (int i = 0; i < side * channels; ++i) {
            const int v = values[static_cast<std::size_t>(y * side * channels + i)];
            if (bytes == 2) rows += static_cast<char>(v >> 8);
            rows += static_cast<char>(v & 0xFF);
        }
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const auto n = static_cast<std::uint16_t>(rows.size());
    std::string zlib = "\x78\x01";
    zlib += '\x01';
    zlib += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
             static_cast<char>((~n >> 8) & 0xFF)};
    zlib += rows + be32((b << 16) | a);
    const char colour = channels == 1 ? 0 : 2;
    std::string head = be32(static_cast<std::uint32_t>(side)) +
                       be32(static_cast<std::uint32_t>(side)) + static_cast<char>(bits) + colour +
                       std::string(3, '\0');
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", head) + chunk("IDAT", zlib) + chunk("IEND", "");
}

struct PngWorld {
    TempFolder assets;
    TestWorld world{registerAllComponents(), assets.path()};

    Ref<TerrainCollider> load(const std::string& bytes, int resolution) {
        std::filesystem::create_directories(assets.path() / "terrain");
        std::ofstream(assets.path() / "terrain" / "ground.png", std::ios::binary) << bytes;
        world.load(R"({"objects": [{"id": "g", "name": "Ground", "components": [
            {"type": "TerrainCollider", "fields": {"resolution": )" +
                   std::to_string(resolution) + R"(, "size": [20, 10, 20],
             "heightMap": "terrain/ground.png"}}]}]})");
        world.step();
        return world.scene().findComponent<TerrainCollider>();
    }
};

TEST(TerrainPng, SixteenBitSamplesAreTheHeightsWithTheTopRowAtTheFarEdge) {
    PngWorld w;
    // Seen from above: the top row is z = 2, the bottom row z = 0.
    Ref<TerrainCollider> t = w.load(png(3, 16, 1,
                                        {65535, 0, 0, //
                                         0, 32768, 0, //
                                         13107, 0, 6554}),
                                    3);
    ASSERT_TRUE(t);
    const std::vector<float>& h = t->builtHeights();
    ASSERT_EQ(h.size(), 9u);
    EXPECT_FLOAT_EQ(h[0], 2.0f);    // x 0, z 0: 13107 of 10 m
    EXPECT_NEAR(h[2], 1.0f, 1e-3f); // x 2, z 0
    EXPECT_NEAR(h[4], 5.0f, 1e-3f); // the middle
    EXPECT_FLOAT_EQ(h[6], 10.0f);   // x 0, z 2: the top-left pixel
    EXPECT_NEAR(t->heightAt({0, 0, 20}), 10.0f, 1e-3f);
}

TEST(TerrainPng, APictureThatIsNotAHeightMapIsOneLineNamingTheFileAndTheGroundIsFlat) {
    const std::vector<int> nine(9, 40000);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string damaged = png(3, 16, 1, nine);
    damaged.resize(damaged.size() - 30); // the data cut short
    // A chunk that claims 2 GiB: refused before anything is reserved for it.
    std::string boastful = png(3, 16, 1, nine);
    boastful.replace(33, 4, "\x7f\xff\xff\xff");
    const Case cases[] = {
        {"not a picture", "just some text", "not a readable PNG"},
        {"8-bit samples", png(3, 8, 1, std::vector<int>(9, 200)), "8-bit"},
        {"colour", png(3, 16, 3, std::vector<int>(27, 40000)), "colour"},
        {"another size", png(4, 16, 1, std::vector<int>(16, 40000)), "4 x 4 pixels, not 3 x 3"},
        {"damaged", damaged, "a damaged PNG"},
        {"a chunk longer than the file", boastful, "a damaged PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        PngWorld w;
        Ref<TerrainCollider> t = w.load(c.bytes, 3);
        Log::instance().flush();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("terrain/ground.png"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        ASSERT_TRUE(t);
        for (float h : t->builtHeights())
            EXPECT_EQ(h, 0.0f);
    }
}

} // namespace
} // namespace hh::test
