/*
 * Picks one procession, flies the camera to it and keeps the camera target and the panel text in
 * step with it. `start_follow` stores the index of the chosen procession, and `_update_follow`
 * then needs calling regularly with the elapsed time until the panel stops showing the follow
 * text, which ends the mode. The processions, camera, panel and places are reached through
 * callbacks, most of which may be unset.
 */
#include "scripts/overview/overview_follow.h"

#include <cmath>
#include <limits>

#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/place_labels.h"

namespace ov {

Follow::Follow(Inputs in, std::string delegation_file)
    : _in(std::move(in)), _delegations(std::move(delegation_file)) {}

bool Follow::available() const { return _in.processions && !_in.processions().empty(); }

// Looks the index up afresh on each call, so a list that has become shorter gives null and not a
// bad pointer. An index of -1 means that nothing is followed.
const Procession* Follow::_followed() const {
  if (_follow < 0 || !_in.processions) return nullptr;
  const auto& files = _in.processions();
  return std::size_t(_follow) < files.size() ? &files[std::size_t(_follow)] : nullptr;
}

int Follow::followed_nation() const {
  const Procession* f = _followed();
  return f ? f->nation : -1;
}

// Prefers processions under way, and among them the one with the smallest tau. With taus of 40 and
// 300 both under way, the scores are -40 and -300, so the first wins; one not under way at tau 10
// scores -100010 and loses to both. Ties keep the earlier entry, and the result is -1 only if
// either list is empty.
int Follow::choose(const std::vector<Procession>& files, const std::vector<double>& taus) {
  int best = -1;
  double best_score = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < files.size() && i < taus.size(); ++i) {
    double tau = taus[i];
    bool under_way = tau > SET_OUT && tau < files[i].arrive - BEFORE_ARRIVAL;
    double score = under_way ? -tau : -tau - 100000.0;
    if (best < 0 || score > best_score) {
      best = int(i);
      best_score = score;
    }
  }
  return best;
}

bool Follow::at_audience(double tau, double arrive) {
  return tau >= arrive + AUDIENCE_FROM && tau <= arrive + AUDIENCE_TO;
}

// Tests a square in the ground plane; the height of the point plays no part.
bool Follow::in_hall(const glm::vec3& p) {
  // The site point is (x, -z).
  return std::fabs(double(p.x) - HALL_X) < HALL_HALF && std::fabs(-double(p.z) - HALL_Y) < HALL_HALF;
}

// Returns an index into `places`, null entries included in the count, or -1 if no "site" record is
// closer than NEAR_PLACE.
int Follow::near_place(const glm::dvec2& site, const std::vector<const LabelRecord*>& places) {
  int best = -1;
  double best_d = NEAR_PLACE;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const LabelRecord* r = places[i];
    if (!r || r->tier != "site") continue;
    double d = glm::length(glm::dvec2(r->pos.x, r->pos.y) - site);
    if (d < best_d) {
      best = int(i);
      best_d = d;
    }
  }
  return best;
}

std::string Follow::stage_line(double tau, double arrive, const glm::vec3& p,
                               const std::vector<const LabelRecord*>& places) {
  if (at_audience(tau, arrive)) return I18n::t("follow.audience");
  int i = near_place({p.x, -p.z}, places);
  if (i < 0) return I18n::t("follow.plain");
  return I18n::t("follow.near", {{"name", localised(places[std::size_t(i)]->name, I18n::lang())}});
}

std::optional<float> Follow::yaw_along(const glm::vec3& from, const glm::vec3& to) {
  glm::vec2 d(to.x - from.x, to.z - from.z);
  // Points this close together give no dependable direction. Otherwise a move along +x gives -90
  // degrees and one along -z gives 0.
  if (glm::length(d) < 0.05f) return std::nullopt;
  // The rig looks along (-sin yaw, -cos yaw) in the ground plane.
  return glm::degrees(std::atan2(-d.x, -d.y));
}

void Follow::start_follow() {
  if (!available() || !_in.route_pos) return;
  _delegations.load();
  const auto& files = _in.processions();
  std::vector<double> taus;
  taus.reserve(files.size());
  for (const auto& f : files) taus.push_back(_in.route_pos(f.row, f.phase).tau);
  // Cannot be -1: `available` has ruled out an empty list, and `taus` has one entry per file.
  _follow = choose(files, taus);
  _follow_t = 0.0;
  _follow_in_hall = false;
  if (_in.stop_others) _in.stop_others();
  const Procession& f = files[std::size_t(_follow)];
  if (OrbitCamera* rig = _in.rig ? _in.rig() : nullptr) {
    // The flight ends behind the procession, looking the way it goes: the
    // yaw the visitor had may look at it through the walls of the terrace.
    glm::vec3 at = _in.route_pos(f.row, f.phase).pos;
    std::optional<float> yaw = yaw_along(at, _in.route_pos(f.row, f.phase + LOOK_AHEAD).pos);
    // A procession that hardly moves within LOOK_AHEAD gives no yaw, so a second look-ahead is
    // tried. If that fails too, `fly_to` receives an empty yaw.
    if (!yaw) yaw = yaw_along(at, _in.route_pos(f.row, f.phase + LOOK_AHEAD_STANDING).pos);
    rig->fly_to(at, DIST_OUT, PITCH_OUT, yaw);
  }
  _show_follow();
}

void Follow::_show_follow() {
  const Procession* f = _followed();
  if (!f) return;
  const std::string& lang = I18n::lang();
  std::string title = _delegations.name(f->nation, lang);
  // Without its entry the delegation goes unnamed, but the panel must not
  // go on showing what it showed before.
  if (title.empty()) title = I18n::t("follow.button");
  if (_in.panel.show) _in.panel.show(title, _delegations.text(f->nation, lang));
  _follow_t = STAGE_PERIOD;  // the next update writes the stage line at once
}

void Follow::_update_follow(double delta) {
  const Procession* f = _followed();
  if (!f) return;
  // A missing callback counts as a closed panel, so the mode ends at the first update.
  if (!_in.panel.shows_follow || !_in.panel.shows_follow()) {
    _follow = -1;
    return;
  }
  RoutePos at = _in.route_pos(f->row, f->phase);
  // The target is left alone during a flight. As `start_follow` clears `_follow_in_hall`, a
  // procession already inside the hall gets the closer view at the first update after landing.
  if (OrbitCamera* rig = _in.rig ? _in.rig() : nullptr; rig && !rig->is_flying()) {
    // Panning is undone; turning and zooming stay until the procession
    // enters or leaves the hall.
    rig->_t_target = at.pos;
    bool in = in_hall(at.pos);
    if (in != _follow_in_hall) {
      _follow_in_hall = in;
      rig->_t_dist = in ? DIST_IN : DIST_OUT;
      rig->_t_pitch = glm::radians(in ? PITCH_IN : PITCH_OUT);
    }
  }
  _follow_t += delta;
  if (_follow_t < STAGE_PERIOD) return;
  _follow_t = 0.0;
  // The text is rebuilt from the delegation entry each period, so stage lines replace one another
  // and do not pile up.
  std::vector<const LabelRecord*> places = _in.places ? _in.places() : std::vector<const LabelRecord*>{};
  std::string stage = stage_line(at.tau, f->arrive, at.pos, places);
  std::string text = _delegations.text(f->nation, I18n::lang());
  if (_in.panel.set_text) _in.panel.set_text(text.empty() ? stage : text + "\n\n" + stage);
}

}  // namespace ov
