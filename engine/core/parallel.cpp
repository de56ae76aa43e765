/*
 * Hands out indices from a shared atomic counter, so a thread that draws short jobs simply takes
 * more of them; the caller works alongside the helpers.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {
thread_local bool in_job = false;
}  // namespace

bool in_parallel_job() { return in_job; }

void parallel_for(std::size_t n, const std::function<void(std::size_t)>& job, unsigned threads) {
  if (n == 0) return;
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  const std::size_t count = std::min<std::size_t>(threads, n);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failure_lock;
  auto work = [&] {
    // The old value is restored so that a nested parallel_for leaves the flag set for the rest of
    // the outer job.
    const bool was = in_job;
    in_job = true;
    for (std::size_t i; (i = next.fetch_add(1)) < n;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard<std::mutex> hold(failure_lock);
        if (!failure) failure = std::current_exception();
        next = n;  // the others stop after their current job
      }
    }
    in_job = was;
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < count; ++t) helpers.emplace_back(work);
  work();
  // Helpers use this call's locals by reference, so they must be joined before the rethrow unwinds
  // them.
  for (auto& h : helpers) h.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace eng
