/*
 * Walks a string of Ogg pages from front to back, writing the serial number into each one and
 * working out its checksum again in place. A page's own header tells how long it is, and so where
 * the next must begin. The checksum table is built once, when the first page is summed.
 */
#include "OggSerial.hpp"

#include <array>
#include <cstddef>

namespace soundgen {
namespace {

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, starting at 0.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The sum takes the highest bit first, so the byte starts at the top: entry 1 shifts up to
        // 0x80000000 and ends as 0x04c11db7.
        std::uint32_t r = i << 24;
        for (int b = 0; b < 8; ++b)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        table[i] = r;
    }
    return table;
}

std::uint32_t pageCrc(const std::string& bytes, std::size_t begin, std::size_t length) {
    static const auto table = makeCrcTable();
    std::uint32_t crc = 0;
    for (std::size_t i = begin; i < begin + length; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xff];
    return crc;
}

void putLittle32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

bool fixOggSerial(std::string& bytes, std::uint32_t serial, std::string& error) {
    constexpr std::size_t kHeader = 27; // up to the segment count
    std::size_t at = 0;
    int pages = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader || bytes.compare(at, 4, "OggS") != 0) {
            error = "no Ogg page at byte " + std::to_string(at);
            return false;
        }
        // Without the cast, a count above 127 would turn negative where char is signed.
        std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < kHeader + segments) {
            error = "a page's segment table runs past the end";
            return false;
        }
        // Segment sizes of 255, 255 and 10 give a body of 520 bytes and a page of 27 + 3 + 520 =
        // 550.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += static_cast<unsigned char>(bytes[at + kHeader + s]);
        std::size_t length = kHeader + segments + body;
        if (bytes.size() - at < length) {
            error = "a page runs past the end";
            return false;
        }
        putLittle32(bytes, at + 14, serial);
        // The checksum covers the whole page, with its own four bytes taken as zero, so the new
        // serial must already be in place and the old sum cleared.
        putLittle32(bytes, at + 22, 0);
        putLittle32(bytes, at + 22, pageCrc(bytes, at, length));
        at += length;
        ++pages;
    }
    if (pages == 0) error = "no Ogg pages";
    return pages > 0;
}

} // namespace soundgen
