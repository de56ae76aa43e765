// The idle clock of the museum screen.
#include <gtest/gtest.h>

#include <vector>

#include "scripts/overview/kiosk.h"

namespace {

using Clock = ov::KioskClock;
using Ev = Clock::Event;

// Runs a timeline of ("tick", seconds) and ("input") steps and records the
// events, at one-second ticks.
struct Step {
  // For an input step the seconds are ignored.
  bool input;
  double seconds;
};
// The clock is passed by reference and keeps its state from step to step. None is left out, so the
// result lists only real events, in order.
std::vector<Ev> run(Clock& c, const std::vector<Step>& steps) {
  std::vector<Ev> out;
  for (const auto& s : steps) {
    if (s.input) {
      if (auto e = c.input(); e != Ev::None) out.push_back(e);
      continue;
    }
    // 90 seconds give 90 ticks; the small margin keeps rounding from adding one more.
    for (double t = 0.0; t < s.seconds - 1e-9; t += 1.0)
      if (auto e = c.tick(1.0); e != Ev::None) out.push_back(e);
  }
  return out;
}

TEST(KioskClock, IdleStartsTheTourInputStopsItAndALeftScreenResets) {
  // In the case of the visitor who left, the 90 ticks after the input give Reset at the 60th and
  // StartTour at the 90th, so a reset does not restart the count. When nobody has come, the 60 s
  // mark passes without a Reset.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Ev> events;
    bool touring;
  } cases[] = {
      {"nobody came: the tour at 90 s, not before", {{false, 89}}, {}, false},
      {"nobody came", {{false, 90}}, {Ev::StartTour}, true},
      {"the tour goes on while nobody comes", {{false, 600}}, {Ev::StartTour}, true},
      {"the first input stops it", {{false, 90}, {true, 0}}, {Ev::StartTour, Ev::StopTour}, false},
      {"a visitor left: reset at 60 s, tour at 90 s",
       {{false, 90}, {true, 0}, {false, 90}},
       {Ev::StartTour, Ev::StopTour, Ev::Reset, Ev::StartTour},
       true},
      {"input keeps the clock from running out",
       {{false, 50}, {true, 0}, {false, 50}, {true, 0}, {false, 59}},
       {},
       false},
      {"one reset per visit", {{true, 0}, {false, 60}, {false, 20}}, {Ev::Reset}, false},
  };
  for (const auto& c : cases) {
    // A new clock for each case, so no idle time carries over.
    Clock clock;
    EXPECT_EQ(run(clock, c.steps), c.events) << c.what;
    EXPECT_EQ(clock.touring(), c.touring) << c.what;
  }
}

TEST(KioskClock, InputOutsideTheTourOnlyRestartsTheWait) {
  Clock c;
  c.tick(30.0);
  EXPECT_EQ(c.input(), Ev::None);
  EXPECT_EQ(c.idle(), 0.0);
  // Had the first 30 s still counted, this tick would reach 89 s and already give the Reset.
  EXPECT_EQ(c.tick(59.0), Ev::None);
  EXPECT_EQ(c.tick(1.0), Ev::Reset);
}

}  // namespace
