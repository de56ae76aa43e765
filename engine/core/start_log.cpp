/*
 * Times the program's start as a chain of steps, each beginning where the one before it ended.
 * Work reported through add() gathers in pending_ until step() moves it into the step that just
 * ended, and report() prints the result. step(), add() and restart() take the same lock, and the
 * first two do nothing once the log is closed.
 */
#include "engine/core/start_log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/clock.h"
#include "engine/core/parallel.h"

namespace eng {

StartLog& StartLog::get() {
  static StartLog log;
  return log;
}

// The program's clock starts with the program (clock.h).
StartLog::StartLog() = default;

double StartLog::now_ms() const { return double(ticks_usec()) / 1000.0; }

void StartLog::restart() {
  std::lock_guard<std::mutex> hold(lock_);
  steps_.clear();
  pending_.clear();
  origin_ms_ = last_ms_ = now_ms();
  open_ = true;
}

void StartLog::step(const std::string& name) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!open_) return;
  double now = now_ms();
  // After a restart at 100 ms, steps ending at 130 and 150 record 30 and 20 as their own times,
  // and 30 and 50 since the origin.
  steps_.push_back({name, now - last_ms_, now - origin_ms_, std::move(pending_)});
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  pending_.clear();
  last_ms_ = now;
}

void StartLog::add(const std::string& kind_done, double ms) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!open_) return;
  // Work of parallel jobs is summed apart: it overlaps, so it may exceed the
  // step's own time.
  const std::string kind = in_parallel_job() ? kind_done + " (summed over worker threads)" : kind_done;
  for (auto& [k, v] : pending_)
    if (k == kind) {
      v += ms;
      return;
    }
  pending_.emplace_back(kind, ms);
}

std::string StartLog::report() const {
  std::string out;
  char buf[256];
  for (const Step& s : steps_) {
    std::snprintf(buf, sizeof buf, "START %8.1f ms %s\n", s.ms, s.name.c_str());
    out += buf;
    for (const auto& [kind, ms] : s.within) {
      std::snprintf(buf, sizeof buf, "START   of which %8.1f ms %s\n", ms, kind.c_str());
      out += buf;
    }
  }
  if (!steps_.empty()) {
    std::snprintf(buf, sizeof buf, "START %8.1f ms to the end of %s\n", steps_.back().at_ms, steps_.back().name.c_str());
    out += buf;
  }
  return out;
}

}  // namespace eng
