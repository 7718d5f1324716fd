// Every picture is decoded through one decoder that reads the header first: a small file
// that unpacks to a huge picture is refused before anything is decoded.
#include "platform/image/decodeImage.hpp"
#include "platform/image/HeightImage.hpp"
#include "support/PngImage.hpp"
#include "support/pngOfZeros.hpp"
#include "support/readFile.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

/// The start of a baseline JPEG: its frame header says `side` x `side` grey pixels, and
/// nothing follows (a decoder that trusts it reserves the whole picture first).
std::string jpegHeader(int side) {
    std::string j("\xff\xd8\xff\xc0\x00\x0b\x08", 7);
    for (int i = 0; i < 2; ++i) {
        j += static_cast<char>(side >> 8);
        j += static_cast<char>(side & 0xff);
    }
    return j + std::string("\x01\x01\x11\x00", 4);
}

TEST(DecodeImage, RefusesPicturesPastTheLimitBeforeDecodingThem) {
    const std::string bomb = pngOfZeros(8192, 8192);
    ASSERT_LT(bomb.size(), 400'000u) << "a small file";
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"a PNG of 8192 x 8192 zeros", bomb,
         "the picture is 8192 x 8192 pixels, larger than the limit of 4096 x 4096"},
        {"one pixel too wide", pngOfZeros(4097, 1), "4097 x 1 pixels, larger than the limit"},
        {"one pixel too tall", pngOfZeros(1, 4097), "1 x 4097 pixels, larger than the limit"},
        {"a JPEG header of 8192 x 8192", jpegHeader(8192), "8192 x 8192 pixels, larger"},
        {"a JPEG header within the limit, then nothing", jpegHeader(64), "a damaged picture"},
        {"a PNG cut short", bomb.substr(0, bomb.size() / 2), "a damaged PNG (it is cut short)"},
        // The decoder copied the first, empty, data chunk out of a buffer it had not made.
        {"a PNG whose data chunk is empty",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x03\x10\0\0\0\0"
                     "\x23\xd3\x36\x20\0\0\0\0IDATx\xda\0\0\0\0\0\0IEND\xae\x42\x60\x82",
                     57),
         "a damaged PNG (an empty image data chunk)"},
        {"not a picture", "GIF89a", "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        auto decoded = decodeImage(c.bytes);
        ASSERT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.error().find(c.says), std::string::npos)
            << c.what << ": " << decoded.error();
    }
    auto edge = decodeImage(pngOfZeros(kMaxImageSide, 2));
    ASSERT_TRUE(edge) << edge.error();
    EXPECT_EQ(edge->pixels.size(), std::size_t{kMaxImageSide} * 2 * 4);

    auto height = decodeHeightPng(pngOfZeros(8, 8), kMaxHeightMapSide + 1);
    ASSERT_FALSE(height);
    EXPECT_NE(height.error().find("past the limit of 4097"), std::string::npos) << height.error();
}

TEST(DecodeImage, DecodesTheGamesPicturesAsTheyWere) {
    for (const char* name :
         {"ui/arrow_left.png", "textures/terrain/grass.png", "terrain/Level1_splat.png"}) {
        const std::string file = std::string(HILLHAUL_ASSETS_DIR) + "/" + name;
        auto decoded = decodeImage(readFile(file));
        ASSERT_TRUE(decoded) << name << ": " << decoded.error();
        PngImage reference = PngImage::load(file);
        ASSERT_TRUE(reference) << name;
        ASSERT_EQ(decoded->width, reference.width) << name;
        ASSERT_EQ(decoded->height, reference.height) << name;
        for (int y = 0; y < reference.height; ++y)
            for (int x = 0; x < reference.width; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(
                        decoded->pixels[(static_cast<std::size_t>(y) * decoded->width + x) * 4 +
                                        channel],
                        reference.at(x, y)[channel])
                        << name << " at " << x << ", " << y;
    }
}

} // namespace
} // namespace hh::test
