/*
 * Publishes an image's fields and wraps run-time pixels in a fresh bitmap.
 */
#include "platform/ui/Image.hpp"

#include "platform/scene/Fields.hpp"

#include <atomic>

namespace hh {

void Image::describeFields(Fields& f) {
    f.field<&Image::sprite>(*this).field<&Image::color>(*this);
    describeFade(f);
}

void Image::setPicture(int width, int height, std::vector<std::uint8_t> rgba) {
    // One counter serves every image, so bitmaps made here get distinct ids even when created on
    // several threads.
    static std::atomic<std::uint64_t> next{1};
    auto bitmap = std::make_shared<UiBitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->rgba = std::move(rgba);
    bitmap->id = next++;
    bitmap->version = 1;
    picture = std::move(bitmap);
}

} // namespace hh
