#include "platform/render/gl/PngFile.hpp"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace {
/// The PNG writer's deflate, by zlib at its fastest level: a screenshot at the end of a run
/// is written in a third of the time the writer's own deflate takes, and no larger.
unsigned char* deflatePng(unsigned char* data, int length, int* outLength, int) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
} // namespace

#define STBIW_ZLIB_COMPRESS deflatePng
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace hh {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

/// Writes `bytes` as the whole of `file`: every call's result checked, the close's too (a
/// full disk shows itself only when the buffer is flushed).
Status writeWhole(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const auto failed = [&](int error) {
        return Status::failure("cannot write '" + file.string() + "': " + std::strerror(error));
    };
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return failed(errno);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size() ||
        std::fflush(out.get()) != 0)
        return failed(errno);
    if (std::fclose(out.release()) != 0) return failed(errno);
    return {};
}

} // namespace

Status writePngFile(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Status::failure("no picture to write as '" + file.string() + "'");
    std::vector<unsigned char> png;
    const auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(to)->insert(
            static_cast<std::vector<unsigned char>*>(to)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return Status::failure("cannot make a picture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels for '" + file.string() + "'");
    Status written = writeWhole(file, png);
    if (!written) {
        // A part of a picture is no picture: a plain file left half written goes (a link,
        // a device or a pipe stays as it was).
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored)))
            std::filesystem::remove(file, ignored);
    }
    return written;
}

} // namespace hh
