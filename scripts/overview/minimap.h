#pragma once
// A small plan of the terrace seen from above, grid north up: its outline,
// a mark for every place on the terrace (filled once visited, hollow
// before), a triangle for the camera's position and heading, and a counter
// of visited places. A press near a mark reports the place.
//
// The visited set lives in the settings file (section "visited", key
// "ids"), so it survives restarts and interface rebuilds: the widget loads
// it when made and rewrites the whole file on every new mark.
//
// The overview reports its camera every frame; the widget repaints only
// when the camera moved or turned past a small threshold, or a place was
// marked, so a resting camera costs nothing.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/io/json.h"
#include "engine/ui/control.h"
#include "scripts/overview/activity.h"
#include "scripts/overview/place_labels.h"

namespace ov {

class Minimap : public eng::Control, public PlaceMap {
 public:
  static constexpr glm::vec2 SIZE{210.0f, 160.0f};  // fixed, in interface pixels
  static constexpr float PAD = 10.0f;               // edge to fitted outline
  static constexpr float PICK_RADIUS = 18.0f;       // a press strictly nearer picks
  static constexpr float MARKER_INSET = 3.0f;       // the camera marker keeps this far inside
  static constexpr float MARK_RADIUS = 5.0f;
  static constexpr float MOVE_THRESHOLD = 0.5f;     // metres of camera target travel
  static constexpr float TURN_THRESHOLD = 0.01f;    // radians of camera yaw
  static constexpr const char* SECTION = "visited";
  static constexpr const char* KEY = "ids";
  static constexpr const char* PLACE_TIER = "site";

  struct Place {
    std::string id;
    glm::vec2 site{0.0f};  // site plane, metres
  };

  // `outline`: the terrace outline in the site plane, in order (closed by
  // the drawing). `labels`: the overview's place records; those of tier
  // "site" become the marks, in list order. `settings_path`: the settings
  // file that holds the visited set.
  Minimap(std::vector<glm::vec2> outline, const std::vector<LabelRecord>& labels, std::string settings_path);

  // The outline points of a site file: member "terrace", its member
  // "outline_site_xy", its member "v", rows whose first two entries are x
  // and y. A missing file or member gives no points and sets `error`;
  // malformed rows are skipped and named in `error`.
  static std::vector<glm::vec2> load_outline(const std::string& content_rel, std::string* error);
  static std::vector<glm::vec2> outline_rows(const eng::Json& v, const std::string& source, std::string* error);

  // Reported with the place's id when a press lands near its mark.
  eng::Signal<std::string> picked;

  // A site-plane point in widget pixels.
  glm::vec2 to_map(glm::vec2 site) const;
  // Records a place of tier "site" as visited and saves the set; anything
  // else, or a place already visited, changes nothing.
  void mark_visited(const std::string& id) override;
  // The camera's target in the site plane and its yaw (radians).
  void set_camera(glm::vec2 site, float yaw) override;

  // What the widget shows, as drawn.
  const std::vector<glm::vec2>& outline() const { return outline_; }
  const std::vector<Place>& places() const { return places_; }
  const std::vector<std::string>& visited() const { return visited_; }
  bool is_visited(const std::string& id) const;
  std::string counter_text() const;
  glm::vec2 cam_site() const { return cam_site_; }
  float cam_yaw() const { return cam_yaw_; }
  float map_scale() const { return scale_; }
  // Where the camera marker stands (clamped inside the widget) and its
  // three corners, tip first.
  glm::vec2 marker_point() const;
  std::array<glm::vec2, 3> marker_triangle() const;
  // Index of the place a press at this widget point picks, or -1.
  int place_at(glm::vec2 point) const;

 protected:
  glm::vec2 minimum_size() const override { return SIZE; }
  void draw(eng::CanvasPainter& p) override;
  bool gui_input(const eng::InputEvent& e) override;

 private:
  void _fit();
  void _load_visited();
  void _save_visited();

  std::vector<glm::vec2> outline_;
  std::vector<Place> places_;
  std::vector<std::string> visited_;  // in the order added
  std::string settings_path_;
  glm::vec2 cam_site_{0.0f};
  float cam_yaw_ = 0.0f;
  glm::vec2 lo_{0.0f};
  float scale_ = 1.0f;
};

}  // namespace ov
