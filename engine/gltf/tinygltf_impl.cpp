// The one translation unit that compiles tinygltf. stb_image is compiled in
// engine/resource/image.cpp; tinygltf decodes embedded images through our
// own callback (see gltf_loader.cpp) and never writes images itself.
#define TINYGLTF_IMPLEMENTATION
#include "engine/gltf/tinygltf_config.h"
