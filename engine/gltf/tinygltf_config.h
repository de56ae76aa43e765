#pragma once
// tinygltf as this engine configures it: no image codecs of its own (images
// are decoded through eng::Image), no file-system access of its own. Every
// file that includes tinygltf includes it through this header, so that the
// declarations match the one compiled implementation (tinygltf_impl.cpp).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>
