// The one translation unit that compiles tinygltf. stb_image is compiled in
// engine/resource/image.cpp; tinygltf decodes embedded images through our
// own callback (see gltf_loader.cpp) and never writes images itself.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>
