#pragma once

// The parser as every file of this folder sees it: pictures are handed to a callback of
// ours (the renderer decodes them), external pictures read by us, nothing is written.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
