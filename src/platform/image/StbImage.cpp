// The one place stb_image is compiled; everything else decodes through decodeImage and
// decodeHeightPng, which read a picture's header before decoding it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
