#pragma once
// Work spread over a few threads for the start (colliders' trees, levels of
// detail): jobs that share nothing but their inputs, run to the end before
// the caller goes on.
#include <cstddef>
#include <functional>

namespace eng {

// Runs job(i) for every i in [0, n), on up to `threads` threads (the caller
// is one of them; 0: as many as the machine has cores, at most 8), and
// returns when all are done. Jobs must not touch the scene tree or GL. The
// first exception a job throws is thrown again here, after every thread has
// stopped.
void parallel_for(std::size_t n, const std::function<void(std::size_t)>& job, unsigned threads = 0);

// Whether the calling thread is running a job of parallel_for (work timed
// there is not the start's own wall time).
bool in_parallel_job();

}  // namespace eng
