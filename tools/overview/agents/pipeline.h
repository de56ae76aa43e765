#pragma once
// The whole bake from files: the festival description, the ground of a
// content root (or the site plan where the content root lacks it) and the
// paving map's size.
#include <string>

#include "tools/overview/agents/bake.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/ground.h"

namespace crowd {

// Size and box of the paving map, written by the site generators beside
// paving.bin.
inline constexpr const char* PAVING_INFO = "data/overview/paving.json";

bool bake_from_content(const std::string& festival_path, const std::string& content_dir, bool allow_site_plan,
                       const std::string& paving_rel, Ground& ground, Bake& bake, BakeStats& stats, std::string* error);

}  // namespace crowd
