#pragma once
// The generated textures: stone and court grain, the guardians' atlas plain
// and painted, and each relief material's plain, normal and painted images.
// They are written into the content root and kept here, so that the
// generators' placeholder materials can show them too.
#include <memory>
#include <string>

#include "engine/resource/texture.h"
#include "tools/content/geom/output.h"

namespace content {

void generate_textures(Output& out);
// A texture made by generate_textures, by content path; null if none.
std::shared_ptr<eng::Texture> generated_texture(const std::string& path);

// The relief materials, each with assets/textures/<name>.png (plain),
// <name>_normal.png and <name>_painted.jpg.
const std::vector<std::string>& relief_materials();
// How many different slabs a relief material's images hold, stacked from
// top to bottom (the relief shader picks one per slab by its place; its
// material file names the same count as "variants").
int relief_variants(const std::string& name);

// JPEG bytes of an 8-bit RGB image (quality 1..100).
std::vector<std::uint8_t> encode_jpeg(const eng::Image& img, int quality);

}  // namespace content
