#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hh::test {

namespace detail {

inline void bigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}

inline void chunk(std::string& out, std::string_view type, std::string_view body) {
    bigEndian(out, static_cast<std::uint32_t>(body.size()));
    std::string typed = std::string(type) + std::string(body);
    out += typed;
    bigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

} // namespace detail

/// A valid 8-bit RGBA PNG of `width` x `height` transparent black pixels. Zeros pack about a
/// thousand to one, so a large one is a decompression bomb: 8192 x 8192 (256 MiB of pixels)
/// is a file of some 260 KB. Compressed a row at a time, in little memory.
inline std::string pngOfZeros(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    detail::bigEndian(header, width);
    detail::bigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, plain
    detail::chunk(out, "IHDR", header);

    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    std::vector<unsigned char> row(std::size_t{width} * 4 + 1, 0); // filter byte, then pixels
    std::vector<unsigned char> buffer(1 << 16);
    std::string packed;
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int status = Z_OK;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<const char*>(buffer.data()),
                          buffer.size() - z.avail_out);
        } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&z);
    detail::chunk(out, "IDAT", packed);
    detail::chunk(out, "IEND", "");
    return out;
}

} // namespace hh::test
