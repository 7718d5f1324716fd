// Terrain height maps from arbitrary bytes, through the decoder the terrain reads its PNG
// height maps with: once at the size the picture's own header gives (kept small), once at a
// size it does not have. Nothing may crash, hang, leak or trip a sanitizer; a refusal is a
// normal outcome.
#include "platform/image/HeightImage.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int side = 3;
    if (size >= 24) {
        const std::uint32_t width = (std::uint32_t{data[16]} << 24) |
                                    (std::uint32_t{data[17]} << 16) |
                                    (std::uint32_t{data[18]} << 8) | data[19];
        if (width >= 2 && width <= 512) side = static_cast<int>(width);
    }
    for (int s : {side, side + 1}) {
        auto image = hh::decodeHeightPng(bytes, s);
        if (image && image.value().samples.size() != static_cast<std::size_t>(s) * s)
            __builtin_trap();
    }
    return 0;
}
