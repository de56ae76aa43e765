// Jobs spread over threads: each index runs once, the caller waits for all,
// and a job's failure reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/parallel.h"

namespace {

TEST(ParallelFor, EveryJobRunsOnceBeforeTheCallReturns) {
  struct Case {
    std::size_t jobs;
    unsigned threads;
  } cases[] = {{0, 0}, {1, 0}, {7, 3}, {100, 0}, {100, 1}, {3, 16}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.jobs << " jobs on " << c.threads << " threads");
    std::vector<std::atomic<int>> runs(c.jobs);
    std::atomic<int> inside{0};
    eng::parallel_for(c.jobs, [&](std::size_t i) {
      EXPECT_TRUE(eng::in_parallel_job());
      ++runs[i];
      ++inside;
    }, c.threads);
    EXPECT_EQ(inside.load(), int(c.jobs));
    for (std::size_t i = 0; i < c.jobs; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
    EXPECT_FALSE(eng::in_parallel_job()) << "the caller is itself again";
  }
}

TEST(ParallelFor, OneThreadIsTheCallerAndMoreRunSideBySide) {
  const auto caller = std::this_thread::get_id();
  std::mutex lock;
  std::set<std::thread::id> seen;
  eng::parallel_for(5, [&](std::size_t) {
    std::lock_guard<std::mutex> hold(lock);
    seen.insert(std::this_thread::get_id());
  }, 1);
  EXPECT_EQ(seen, std::set<std::thread::id>{caller});

  // Each job waits for a second one to start: only threads side by side let
  // them all finish without giving up.
  std::atomic<int> started{0}, gave_up{0};
  eng::parallel_for(4, [&](std::size_t) {
    ++started;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started.load() < 2)
      if (std::chrono::steady_clock::now() > until) {
        ++gave_up;
        break;
      } else {
        std::this_thread::yield();
      }
  }, 4);
  EXPECT_EQ(gave_up.load(), 0);
}

TEST(ParallelFor, AJobsExceptionReachesTheCallerAfterAllStopped) {
  std::atomic<int> done{0};
  EXPECT_THROW(eng::parallel_for(50, [&](std::size_t i) {
    if (i == 3) throw std::runtime_error("job 3 failed");
    ++done;
  }, 4), std::runtime_error);
  EXPECT_LT(done.load(), 50);
  EXPECT_FALSE(eng::in_parallel_job());
}

}  // namespace
