#pragma once
// The outcome of a capture run, so that no failed shot passes for a saved
// one: the view lines that cannot be taken are reported (the first ten,
// then a count, so that a file of binary data cannot flood the log), each
// shot is marked taken or failed, the shots still owed are published to the
// tree (a run cut short, by --frames=N for one, says which were not taken),
// and the run ends with an exit code that is 0 only when every shot was
// taken.
#include <cstddef>
#include <string>
#include <vector>

#include "scripts/overview/view_line.h"

namespace eng {
class SceneTree;
}

namespace ov {

class CaptureReport {
 public:
  static constexpr std::size_t SHOWN_BAD_LINES = 10;
  static constexpr std::size_t SHOWN_NAMES = 10;  // shots named in one summary

  // `tree` receives the shots owed (may be null); messages start with
  // `source` + ": "; `lines` names the kind of capture line in a count.
  explicit CaptureReport(eng::SceneTree* tree, std::string source = "overview", std::string lines = "view lines");

  // Reports what stands in the way of a plan's lines and owes its shots.
  void plan(const ViewPlan& plan);
  // The parts of a plan, for plans of other kinds of line: a line file
  // that gives nothing, and a line that cannot be taken (`where` is what
  // the summary names). Call `end_of_bad_lines` after the last.
  void problem(const std::string& what);
  void bad_line(const std::string& where, const std::string& why);
  void end_of_bad_lines();
  // Owes one more shot, named by its PNG path.
  void expect(const std::string& png);
  void taken(const std::string& png);
  // A shot (or a mode) that gave no picture, with why, logged at once
  // unless empty (the caller said it already).
  void failed(const std::string& what, const std::string& why);

  bool any_failed() const { return !failed_.empty(); }
  std::size_t taken_count() const { return taken_; }
  // Logs the summary when something failed, settles what is owed, and
  // gives the exit code: 0 when every shot was taken, 1 otherwise.
  int finish();

 private:
  void publish();

  eng::SceneTree* tree_;
  std::string source_;
  std::string lines_;
  std::vector<std::string> owed_;    // PNG paths not yet taken, in order
  std::vector<std::string> failed_;  // what failed, in order
  std::size_t taken_ = 0;
  std::size_t bad_shown_ = 0, bad_hidden_ = 0;
};

}  // namespace ov
