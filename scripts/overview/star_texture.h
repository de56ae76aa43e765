#pragma once
// The night sky behind the daylight sky: an equirectangular panorama of
// stars and the Milky Way band, drawn from a generator with a fixed seed so
// every run shows the same sky.
#include <memory>

#include "engine/resource/image.h"

namespace ov {

constexpr int STAR_SEED = 340;
std::shared_ptr<eng::Image> make_star_image();

}  // namespace ov
