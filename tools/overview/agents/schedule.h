#pragma once
// How far along its path the head of a group has come at each moment of its
// loop: walks at set speeds, stops of set lengths. Followers keep a fixed
// distance behind the head, so a whole group halts and moves off together.
#include <string>
#include <vector>

namespace crowd {

// Codes that a key frame carries for the figure shader: what the figure does
// from that key frame on.
enum Action : int {
  WALK = 0,   // walking, or standing between walks
  BOW = 1,    // bowing before the king
  WORK = 2,   // working with the tool or the hands
  GRAZE = 3,  // head down (animals)
  TALK = 4,   // talking with raised hand
  FLY = 5,    // wings beating (birds)
};

// The code of an action named in the festival's description ("bow",
// "work", "graze", "talk"; anything else walks).
int action_named(const std::string& name);

struct Stop {
  double s = 0.0;        // arc length of the path where the stop is made
  double seconds = 0.0;  // its length
  int action = WALK;
  bool has_face = false;
  double face_yaw = 0.0;  // radians; the way the group faces while it stops
};

struct SpeedMark {
  double s = 0.0;      // from this arc length on
  double speed = 1.0;  // metres per second
};

class Schedule {
 public:
  struct Break {
    double t, s;
    int action;  // during the span that begins here
    bool has_face;
    double face_yaw;
  };

  // The head walks from arc length 0 to `length` (a closed path's whole
  // loop), making the stops (sorted by s; a stop at 0 is made first) at
  // the speeds given by the marks (sorted; the first applies from 0).
  // `tail` seconds of standing are added at the end of the loop.
  static Schedule walk(double length, std::vector<SpeedMark> speeds, std::vector<Stop> stops, double tail = 0.0);
  // Standing still for `period` seconds.
  static Schedule stand(double period, int action = WALK);

  double period() const { return breaks_.empty() ? 0.0 : breaks_.back().t; }
  double length() const { return breaks_.empty() ? 0.0 : breaks_.back().s; }
  const std::vector<Break>& breaks() const { return breaks_; }
  // Arc length of the head at route time t (clamped to the loop).
  double s_at(double t) const;
  // First route time at which the head reaches arc length s.
  double t_at(double s) const;
  // The span (index into breaks) that holds time t.
  int span_at(double t) const;

 private:
  std::vector<Break> breaks_;
};

}  // namespace crowd
