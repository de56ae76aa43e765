/*
 * Keeps the account of a capture run in two lists of names, those still owed and those that
 * failed, plus a count of shots taken. A shot enters the owed list through plan or expect and
 * leaves it, by name, through taken or failed; these calls republish the list to the scene tree as
 * pending work. finish comes last: it turns whatever is still owed into failures and derives the
 * exit code from the failed list.
 */
#include "scripts/overview/capture_report.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace ov {
namespace {

// "a, b, c and 4 more" of at most `shown` names.
std::string name_list(const std::vector<std::string>& names, std::size_t shown) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < shown; ++i) out += (i ? ", " : "") + eng::printable(names[i], 120);
  if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
  return out;
}

}  // namespace

CaptureReport::CaptureReport(eng::SceneTree* tree, std::string source, std::string lines)
    : tree_(tree), source_(std::move(source)), lines_(std::move(lines)) {}

void CaptureReport::plan(const ViewPlan& p) {
  for (const auto& what : p.problems) problem(what);
  for (const auto& bad : p.bad_lines) bad_line(bad.where, bad.why);
  end_of_bad_lines();
  for (const auto& s : p.shots) owed_.push_back(s.view.png);
  publish();
}

void CaptureReport::problem(const std::string& what) {
  failed_.push_back(what);
  eng::log_error(source_ + ": " + what);
}

void CaptureReport::bad_line(const std::string& where, const std::string& why) {
  // Stored before the limit is tested, so the limit affects the log alone: 13 bad lines log ten,
  // count 3 as hidden, and all 13 still fail the run.
  failed_.push_back(where);
  if (bad_shown_ < SHOWN_BAD_LINES) {
    ++bad_shown_;
    eng::log_error(source_ + ": " + where + ": " + why);
  } else {
    ++bad_hidden_;
  }
}

void CaptureReport::end_of_bad_lines() {
  if (bad_hidden_ > 0)
    eng::log_error(source_ + ": " + std::to_string(bad_hidden_) + " more " + lines_ +
                   " that cannot be taken (not shown)");
  // Cleared so that a second call does not report the same lines again. bad_shown_ keeps its
  // value, so the ten are shared by all plans given to one report.
  bad_hidden_ = 0;
}

void CaptureReport::expect(const std::string& png) {
  owed_.push_back(png);
  publish();
}

void CaptureReport::taken(const std::string& png) {
  ++taken_;
  auto it = std::find(owed_.begin(), owed_.end(), png);
  // Erases the first match, so a path owed twice stays pending until it is settled twice.
  if (it != owed_.end()) owed_.erase(it);
  publish();
}

void CaptureReport::failed(const std::string& what, const std::string& why) {
  failed_.push_back(what);
  if (!why.empty()) eng::log_error(source_ + ": " + what + ": " + why);
  // A mode's name is not among the owed paths; the search then finds nothing and the failure is
  // merely recorded.
  auto it = std::find(owed_.begin(), owed_.end(), what);
  if (it != owed_.end()) owed_.erase(it);
  publish();
}

int CaptureReport::finish() {
  // Shots never reached count as failed, too.
  for (const auto& png : owed_) failed_.push_back(png);
  owed_.clear();
  if (tree_) tree_->clear_pending(source_ + " captures");
  if (failed_.empty()) return 0;
  // failed_ also holds problems and refused lines: 7 shots taken, 2 bad lines and 1 shot still
  // owed read as "3 of 10".
  std::size_t all = taken_ + failed_.size();
  eng::log_error(source_ + ": " + std::to_string(failed_.size()) + " of " + std::to_string(all) +
                 (all == 1 ? " shot" : " shots") + " failed: " + name_list(failed_, SHOWN_NAMES));
  return 1;
}

void CaptureReport::publish() {
  if (!tree_) return;
  if (owed_.empty())
    tree_->clear_pending(source_ + " captures");
  else
    tree_->set_pending(source_ + " captures", std::to_string(owed_.size()) +
                                                  (owed_.size() == 1 ? " shot" : " shots") +
                                                  " not taken: " + name_list(owed_, SHOWN_NAMES));
}

}  // namespace ov
