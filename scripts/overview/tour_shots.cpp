/*
 * Drives a tour from the outside to save pictures of its stops. parse_tour_shot turns an option's
 * value into a TourShot for take_tour_shot, while take_tour_shots walks the whole list and names
 * its files with tour_shot_path. Both captures are coroutines that let frames pass before calling
 * scene.save, and both announce their paths through scene.expect, when it is set, before starting
 * the tour.
 */
#include "scripts/overview/tour_shots.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "scripts/overview/tour.h"

namespace ov {
namespace {

// The whole text must be a number: "12a" and an empty text both fail.
bool parse_int(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<TourShot> parse_tour_shot(const std::string& value, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<TourShot> {
    if (error) *error = "--tourshot=" + value + ": " + why;
    return std::nullopt;
  };
  TourShot s;
  std::size_t a = value.find(',');
  if (a == std::string::npos) return fail("expected <stop>,<png>[,<frames>]");
  std::size_t b = value.find(',', a + 1);
  if (!parse_int(value.substr(0, a), s.index) || s.index < 0) return fail("the stop must be a number from 0");
  // For "3,a.png,120", a = 1 and b = 7, so five characters are taken: "a.png".
  s.png = value.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  if (s.png.empty()) return fail("no picture path");
  if (b != std::string::npos && (!parse_int(value.substr(b + 1), s.frames) || s.frames < 0))
    return fail("the frame count must be a whole number");
  return s;
}

std::string tour_shot_path(const std::string& dir, int i, const std::string& id) {
  char num[16];
  std::snprintf(num, sizeof num, "%02d", i);
  return dir + "/tour_" + num + "_" + id + ".png";
}

// scene and dir are taken by value because the coroutine can outlive the call that made it; tree
// is a reference and must live until the capture ends.
eng::Task<> take_tour_shots(eng::SceneTree& tree, TourShotScene scene, std::string dir) {
  Tour* tour = scene.tour();
  if (!tour || tour->stops.empty()) {
    eng::log_warning("overview: --tourshots=" + dir + ": the tour has no stops");
    co_return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    eng::log_error("overview: --tourshots=" + eng::printable(dir) + ": cannot make the folder" +
                   (ec ? ": " + ec.message() : std::string()));
    co_return;
  }
  if (scene.expect)
    for (int i = 0; i < int(tour->stops.size()); ++i) scene.expect(tour_shot_path(dir, i, tour->stops[std::size_t(i)].id));
  tour->start(0);
  for (int i = 0; i < int(tour->stops.size()); ++i) {
    // Asked for anew after the waits, since the scene may have replaced or dropped the panel
    // meanwhile.
    tour = scene.tour();
    if (!tour || i >= int(tour->stops.size())) co_return;
    tour->go(i);
    std::uint64_t entered = eng::ticks_msec();
    // At least one frame passes before flying is asked, so the stop just entered has had time to
    // start its flight.
    do {
      co_await tree.frames(1);
    } while (scene.flying() || eng::ticks_msec() - entered < std::uint64_t(scene.settle_ms));
    co_await tree.frames(30);
    tour = scene.tour();
    if (!tour) co_return;
    scene.save(tour_shot_path(dir, i, tour->stops[std::size_t(i)].id));
  }
}

eng::Task<> take_tour_shot(eng::SceneTree& tree, TourShotScene scene, TourShot shot) {
  Tour* tour = scene.tour();
  if (!tour || shot.index >= int(tour->stops.size())) {
    eng::log_warning("overview: --tourshot=: no stop " + std::to_string(shot.index) + " (the tour has " +
                     std::to_string(tour ? tour->stops.size() : 0) + ")");
    co_return;
  }
  if (scene.expect) scene.expect(shot.png);
  tour->start(shot.index);
  co_await tree.frames(shot.frames);
  scene.save(shot.png);
}

}  // namespace ov
