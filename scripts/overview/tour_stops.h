#pragma once
// The stops of the guided tour (data/overview/tour.json): what each stop
// shows in the panel, where the camera goes, and how long auto-advance
// lingers on it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/io/json.h"

namespace ov {

struct TourView {
  glm::dvec3 at{0.0};  // orbit target, site frame
  double dist = 0.0;   // metres
  double pitch = 0.0;  // degrees, negative looks down
  double yaw = 0.0;    // degrees
};

struct TourStop {
  std::string id;
  eng::Json title;  // localised text
  eng::Json text;   // localised text
  std::string label;  // a place label's id, or ""
  bool now = false;   // seen as the ruins stand today
  std::optional<double> hour;
  TourView view;
};

// What reading a tour file gave: the stops that could be read, and every
// problem met, each naming the file (and the stop). `readable` is false
// when the file as a whole was missing or not a tour file; a readable file
// may still have dropped single stops.
struct TourFile {
  bool readable = false;
  std::vector<TourStop> stops;
  std::vector<std::string> problems;
};

inline constexpr const char* TOUR_FILE = "data/overview/tour.json";

TourFile load_tour_file(const std::string& content_rel = TOUR_FILE);
// The same rules over text already read (tests, fuzzing).
TourFile parse_tour(std::string_view json_text, const std::string& source);

// A stop's title or text in a language; a text lacking that language shows
// its English one rather than nothing (the load has reported it).
std::string tour_text(const eng::Json& localised, const std::string& lang);

// Seconds auto-advance dwells on a text: it grows with the number of
// characters, more slowly for Japanese, whose characters carry more each.
double dwell_seconds(std::string_view text, std::string_view lang);
inline constexpr double DWELL_MIN = 8.0;
inline constexpr double DWELL_MAX = 30.0;

// The hour a stop eases the light to from the current hour: none when the
// stop names no hour, or one so close that easing would show nothing.
inline constexpr double HOUR_STEP_MIN = 0.01;
std::optional<double> tour_hour_change(const TourStop& s, double current);

// Characters (code points) of a UTF-8 text.
std::size_t utf8_length(std::string_view text);

}  // namespace ov
