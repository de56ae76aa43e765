#pragma once
// The start's steps and their times, so that the way to the first frame can
// be measured step by step. A step is named when it ends and takes the time
// since the step before (the first: since the program started). Work that
// is spread over a step (programs compiled, levels of detail built) is
// summed by kind inside the step in which it happens. One log a process;
// the loop closes it after the first frame.
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class StartLog {
 public:
  struct Step {
    std::string name;
    double ms = 0.0;    // its own time
    double at_ms = 0.0; // when it ended, since the program started
    // Work summed by kind within the step: (kind, ms).
    std::vector<std::pair<std::string, double>> within;
  };

  static StartLog& get();

  // A step ended now. Ignored once the log is closed.
  void step(const std::string& name);
  // `ms` of work of `kind` done within the current step (from any thread).
  void add(const std::string& kind, double ms);
  void close() { open_ = false; }
  bool open() const { return open_; }
  // Empties the log and opens it, the clock at the current time.
  void restart();

  const std::vector<Step>& steps() const { return steps_; }
  // One line a step: "START <ms> ms <name>", its work within ("START   of
  // which <ms> ms <kind>"), then "START <total> ms to the end of <last>".
  std::string report() const;

 private:
  StartLog();
  double now_ms() const;

  std::vector<Step> steps_;
  std::vector<std::pair<std::string, double>> pending_;  // work of the current step
  double origin_ms_ = 0.0, last_ms_ = 0.0;
  bool open_ = true;
  std::mutex lock_;  // add() may be called from parallel jobs
};

}  // namespace eng
