#include "scripts/overview/minimap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/ui/canvas_painter.h"

namespace ov {
namespace {

const glm::vec4 BACKGROUND{0.1f, 0.08f, 0.06f, 0.72f};
const glm::vec4 TERRACE_FILL{0.86f, 0.82f, 0.72f, 0.35f};
const glm::vec4 TERRACE_EDGE{0.95f, 0.9f, 0.8f, 0.8f};
const glm::vec4 VISITED{1.0f, 0.8f, 0.35f, 1.0f};
const glm::vec4 NOT_VISITED{1.0f, 0.95f, 0.85f, 1.0f};
const glm::vec4 CAMERA{0.45f, 0.8f, 1.0f, 1.0f};
const glm::vec4 COUNTER{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float EDGE_WIDTH = 1.5f;
constexpr float RING_WIDTH = 1.5f;
constexpr int RING_SEGMENTS = 16;
constexpr float MARKER_LENGTH = 11.0f;
constexpr float MARKER_HALF_WIDTH = 5.0f;
constexpr glm::vec2 COUNTER_BASELINE{6.0f, 156.0f};
constexpr float COUNTER_SIZE = 13.0f;

// Settings files whose last save failed. A file that cannot be written
// stays so for every mark and every rebuilt widget; one warning says it.
std::set<std::string>& failed_saves() {
  static std::set<std::string> paths;
  return paths;
}

}  // namespace

Minimap::Minimap(std::vector<glm::vec2> outline, const std::vector<LabelRecord>& labels, std::string settings_path)
    : Control("Minimap"), outline_(std::move(outline)), settings_path_(std::move(settings_path)) {
  for (const auto& r : labels)
    if (r.tier == PLACE_TIER) places_.push_back({r.id, glm::vec2(float(r.pos.x), float(r.pos.y))});
  set_custom_minimum_size(SIZE);
  set_size(SIZE);
  set_mouse_filter(eng::MouseFilter::Stop);
  _fit();
  _load_visited();
}

std::vector<glm::vec2> Minimap::load_outline(const std::string& content_rel, std::string* error) {
  auto doc = eng::load_json(content_rel, error);
  if (!doc) return {};
  const eng::Json& v = eng::json_member(eng::json_member(eng::json_member(*doc, "terrace"), "outline_site_xy"), "v");
  if (!v.is_array()) {
    if (error) *error = content_rel + ": no terrace.outline_site_xy.v array";
    return {};
  }
  return outline_rows(v, content_rel, error);
}

std::vector<glm::vec2> Minimap::outline_rows(const eng::Json& v, const std::string& source, std::string* error) {
  std::vector<glm::vec2> out;
  std::string bad;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const eng::Json& row = v[i];
    if (row.is_array() && row.size() >= 2 && row[0].is_number() && row[1].is_number()) {
      out.emplace_back(row[0].get<float>(), row[1].get<float>());
    } else {
      bad += (bad.empty() ? "" : ", ") + std::to_string(i);
    }
  }
  if (!bad.empty() && error)
    *error = source + ": terrace outline rows " + bad + " skipped: each needs an x and a y";
  return out;
}

// One scale for both axes keeps the terrace's shape; it fills the width or
// the height, whichever limits. An axis without extent (a single point, or
// points on one line) gives no ratio: the other axis decides, and with
// neither the plan is drawn at a pixel per metre.
void Minimap::_fit() {
  if (outline_.empty()) return;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto p : outline_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo_ = lo;
  glm::vec2 span = hi - lo;
  glm::vec2 room = SIZE - 2.0f * PAD;
  float s = std::numeric_limits<float>::max();
  if (span.x > 1e-6f) s = std::min(s, room.x / span.x);
  if (span.y > 1e-6f) s = std::min(s, room.y / span.y);
  scale_ = s == std::numeric_limits<float>::max() ? 1.0f : s;
}

glm::vec2 Minimap::to_map(glm::vec2 site) const {
  glm::vec2 q = (site - lo_) * scale_;
  return {PAD + q.x, SIZE.y - PAD - q.y};
}

bool Minimap::is_visited(const std::string& id) const {
  return std::find(visited_.begin(), visited_.end(), id) != visited_.end();
}

std::string Minimap::counter_text() const {
  // Western digits in every language: it reads as a plain tally.
  return std::to_string(visited_.size()) + " / " + std::to_string(places_.size());
}

void Minimap::_load_visited() {
  eng::ConfigFile cfg;
  if (!cfg.load(settings_path_)) return;  // missing or unreadable: nothing visited yet
  for (const auto& id : cfg.get_strings(SECTION, KEY))
    if (!is_visited(id)) visited_.push_back(id);
}

void Minimap::_save_visited() {
  eng::ConfigFile cfg;
  cfg.load(settings_path_);  // a failed load leaves it empty; the other sections survive otherwise
  cfg.set(SECTION, KEY, visited_);
  std::string error;
  if (cfg.save(settings_path_, &error)) {
    failed_saves().erase(settings_path_);
    return;
  }
  if (failed_saves().insert(settings_path_).second)
    eng::log_warning("minimap: visited places not saved (they hold until restart): " + error);
}

void Minimap::mark_visited(const std::string& id) {
  if (is_visited(id)) return;
  bool known = std::any_of(places_.begin(), places_.end(), [&](const Place& p) { return p.id == id; });
  if (!known) return;
  visited_.push_back(id);
  _save_visited();
  queue_redraw();
}

void Minimap::set_camera(glm::vec2 site, float yaw) {
  if (glm::distance(site, cam_site_) <= MOVE_THRESHOLD && std::abs(yaw - cam_yaw_) <= TURN_THRESHOLD) return;
  cam_site_ = site;
  cam_yaw_ = yaw;
  queue_redraw();
}

glm::vec2 Minimap::marker_point() const {
  return glm::clamp(to_map(cam_site_), glm::vec2(MARKER_INSET), SIZE - MARKER_INSET);
}

std::array<glm::vec2, 3> Minimap::marker_triangle() const {
  glm::vec2 m = marker_point();
  // Yaw 0 looks along grid north, which is up on the plan.
  glm::vec2 dir{-std::sin(cam_yaw_), -std::cos(cam_yaw_)};
  glm::vec2 side{-dir.y, dir.x};
  return {m + MARKER_LENGTH * dir, m + MARKER_HALF_WIDTH * side, m - MARKER_HALF_WIDTH * side};
}

int Minimap::place_at(glm::vec2 point) const {
  int best = -1;
  float best_d = PICK_RADIUS;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    float d = glm::distance(to_map(places_[i].site), point);
    if (d < best_d) {  // strictly nearer: the earlier place wins a tie
      best = int(i);
      best_d = d;
    }
  }
  return best;
}

void Minimap::draw(eng::CanvasPainter& p) {
  eng::Rect2 area{{0.0f, 0.0f}, SIZE};
  p.rect(area, BACKGROUND);
  // Marks of places that lie off the plan stay on the widget.
  p.set_clip(&area);
  if (outline_.size() > 2) {
    std::vector<glm::vec2> pts;
    pts.reserve(outline_.size());
    for (auto q : outline_) pts.push_back(to_map(q));
    p.polygon(pts, TERRACE_FILL);
    p.polyline(pts, TERRACE_EDGE, EDGE_WIDTH, true);
  }
  for (const auto& place : places_) {
    glm::vec2 c = to_map(place.site);
    if (is_visited(place.id))
      p.disc(c, MARK_RADIUS, VISITED);
    else
      p.ring(c, MARK_RADIUS, RING_WIDTH, NOT_VISITED, RING_SEGMENTS);
  }
  auto tri = marker_triangle();
  p.polygon({tri[0], tri[1], tri[2]}, CAMERA);
  eng::TextStyle style;
  style.size = COUNTER_SIZE;
  style.direction = eng::TextDirection::Ltr;
  eng::TextPaint paint;
  paint.color = COUNTER;
  p.text_at_baseline(COUNTER_BASELINE, counter_text(), style, paint);
  p.set_clip(nullptr);
}

bool Minimap::gui_input(const eng::InputEvent& e) {
  bool press = (e.type == eng::InputType::MouseButton && e.button == eng::MOUSE_LEFT && e.pressed) ||
               (e.type == eng::InputType::TouchPress && e.pressed);
  if (!press) return false;
  int i = place_at(e.position);
  if (i >= 0) picked.emit(places_[std::size_t(i)].id);
  return true;
}

}  // namespace ov
