#pragma once

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh::test {

/// A picture read from a PNG file as RGB, rows from the top; empty when there was none.
struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    explicit operator bool() const { return !rgb.empty(); }
    /// The red, green and blue of column `x`, row `y`.
    const std::uint8_t* at(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }

    static PngImage load(const std::filesystem::path& file) {
        PngImage image;
        int channels = 0;
        stbi_uc* pixels =
            stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3);
        if (!pixels) return {};
        image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 3);
        stbi_image_free(pixels);
        return image;
    }
};

} // namespace hh::test
