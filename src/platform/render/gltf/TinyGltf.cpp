// The parser's implementation, compiled here once.
#define TINYGLTF_IMPLEMENTATION
#include "platform/render/gltf/TinyGltf.hpp"
