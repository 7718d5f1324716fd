#include "platform/image/ImageHeader.hpp"

#include <stb/stb_image.h>

#include <climits>
#include <cstddef>
#include <string>

namespace hh {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegStart{"\xff\xd8\xff", 3};

/// What is wrong with a PNG's chunks after the signature, or empty: each must fit in the file,
/// up to the closing one, and no image data chunk may be empty (stb_image copies a first empty
/// one from a buffer it has not made yet).
std::string chunkProblem(std::string_view bytes) {
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::size_t length =
            (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) | (std::size_t{p[2]} << 8) | p[3];
        if (length > bytes.size() - at - 12) break;
        const std::string_view type(bytes.data() + at + 4, 4);
        if (type == "IEND") return {};
        if (type == "IDAT" && length == 0) return "a damaged PNG (an empty image data chunk)";
        at += length + 12;
    }
    return "a damaged PNG (it is cut short)";
}

} // namespace

Result<ImageHeader> readImageHeader(std::string_view bytes) {
    using Out = Result<ImageHeader>;
    ImageHeader header;
    if (bytes.starts_with(kPngSignature))
        header.format = ImageHeader::Format::Png;
    else if (bytes.starts_with(kJpegStart))
        header.format = ImageHeader::Format::Jpeg;
    else
        return Out::failure("not a PNG or JPEG picture");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Out::failure("the file is too large for a picture");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    const char* name = header.format == ImageHeader::Format::Png ? "PNG" : "JPEG";
    if (!stbi_info_from_memory(data, length, &header.width, &header.height, &header.channels))
        return Out::failure(std::string("not a readable ") + name + " (" + stbi_failure_reason() +
                            ")");
    if (header.width <= 0 || header.height <= 0)
        return Out::failure(std::string("a ") + name + " without pixels");
    header.sixteenBit = stbi_is_16_bit_from_memory(data, length) != 0;
    if (header.format == ImageHeader::Format::Png)
        if (std::string problem = chunkProblem(bytes); !problem.empty())
            return Out::failure(problem);
    return Out(header);
}

} // namespace hh
