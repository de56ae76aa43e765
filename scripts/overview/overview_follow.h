#pragma once
// Following a delegation: picks a procession under way, flies the camera to
// it and keeps the view on it, closer inside the audience hall, while the
// information panel shows the delegation and a stage line refreshed twice
// a second. Following ends when the panel closes or shows anything else.
//
// A part of the overview root, installed as its follow `Activity`.
// Everything it needs of the scene comes in through `Inputs`, so it runs the
// same under a test's stand-ins as in the overview.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scripts/overview/activity.h"
#include "scripts/overview/delegations.h"
#include "scripts/overview/procession.h"

namespace ov {

class OrbitCamera;
struct LabelRecord;

class Follow : public Activity {
 public:
  // The audience hall, a square in the site plane.
  static constexpr double HALL_X = -130.6, HALL_Y = 57.3, HALL_HALF = 31.0;
  // Camera distance (metres) and pitch (degrees) outside and inside the hall.
  static constexpr float DIST_OUT = 45.0f, PITCH_OUT = -24.0f;
  static constexpr float DIST_IN = 18.0f, PITCH_IN = -13.0f;
  // A procession is under way from this route time until a minute before
  // its arrival.
  static constexpr double SET_OUT = 3.0, BEFORE_ARRIVAL = 60.0;
  // The audience lasts from shortly before the arrival to half a minute after.
  static constexpr double AUDIENCE_FROM = -2.0, AUDIENCE_TO = 30.0;
  // A place of the site names the stage within this distance (metres).
  static constexpr double NEAR_PLACE = 80.0;
  static constexpr double STAGE_PERIOD = 0.5;  // seconds between stage lines
  // The flight looks along the way the procession goes over these seconds.
  static constexpr double LOOK_AHEAD = 4.0, LOOK_AHEAD_STANDING = 20.0;

  // The information panel, as far as following uses it.
  struct Panel {
    // Whether the panel is shown and holds the followed delegation.
    std::function<bool()> shows_follow;
    // Makes the followed delegation the panel's content, with this title
    // and text, hides the link and shows the panel at the width it has.
    std::function<void(const std::string& title, const std::string& text)> show;
    // Replaces the panel's text.
    std::function<void(const std::string& text)> set_text;
  };
  struct Inputs {
    std::function<const std::vector<Procession>&()> processions;
    // Where the figure of a route row and phase stands now.
    std::function<RoutePos(int row, double phase)> route_pos;
    // The place records, in list order; only places of the site name stages.
    std::function<std::vector<const LabelRecord*>()> places;
    // The camera rig (null before it exists).
    std::function<OrbitCamera*()> rig;
    Panel panel;
    // Stops a showing tour and quiz.
    std::function<void()> stop_others;
  };

  explicit Follow(Inputs in, std::string delegation_file = DelegationList::FILE);

  // Whether there is anything to follow.
  bool available() const;
  void start_follow();
  // Ends following; the panel is left as it is.
  void stop_follow() { _follow = -1; }
  // Fills and shows the panel for the followed procession (again after a
  // language switch has made a new panel).
  void _show_follow();
  // Every frame while following, before the labels fade.
  void _update_follow(double delta);

  // The activity's face: following runs; it ends; its frame duty.
  bool showing() const override { return _follow >= 0; }
  void stop() override { stop_follow(); }
  void frame(double delta) override { _update_follow(delta); }

  // The followed procession's index, or -1.
  int followed() const { return _follow; }
  // The followed procession's nation, or -1 when nothing is followed.
  int followed_nation() const;

  // The procession to follow, given each one's route time: of those under
  // way the one that set out last, else the one with the smallest route
  // time; the earlier in the list on a tie. -1 for none.
  static int choose(const std::vector<Procession>& files, const std::vector<double>& taus);
  static bool at_audience(double tau, double arrive);
  // Whether a scene-frame point lies in the hall square.
  static bool in_hall(const glm::vec3& scene);
  // The nearest place of tier "site" strictly within NEAR_PLACE of a site
  // point (x, y), the earlier on a tie; -1 for none.
  static int near_place(const glm::dvec2& site, const std::vector<const LabelRecord*>& places);
  // The yaw (degrees) of a view along the way from `from` to `to` (scene
  // frame), or none when they share a ground point.
  static std::optional<float> yaw_along(const glm::vec3& from, const glm::vec3& to);
  // The stage line in the current language.
  static std::string stage_line(double tau, double arrive, const glm::vec3& scene,
                                const std::vector<const LabelRecord*>& places);

 private:
  Inputs _in;
  DelegationList _delegations;
  int _follow = -1;
  double _follow_t = 0.0;
  bool _follow_in_hall = false;

  const Procession* _followed() const;
};

}  // namespace ov
