// Worker threads that live for one stage of a run.
#pragma once

#include <pthread.h>

#include <array>
#include <cstddef>

namespace orx::mser {

enum class Threads { kOne, kMany };

// Calls run() on every job and returns when all are done. With kMany each but the last gets a thread. From the first
// thread that cannot be started on, the caller does the jobs itself, in order.
template <class Job, size_t kCount>
void runJobs(std::array<Job, kCount>& jobs, Threads threads) {
  const auto work = [](void* job) -> void* {
    static_cast<Job*>(job)->run();
    return nullptr;
  };
  std::array<pthread_t, kCount - 1> workers;
  const size_t wanted = threads == Threads::kMany ? workers.size() : 0;
  size_t started = 0;
  while (started < wanted && pthread_create(&workers[started], nullptr, work, &jobs[started]) == 0) ++started;
  for (size_t i = started; i < kCount; ++i) jobs[i].run();
  for (size_t i = 0; i < started; ++i) pthread_join(workers[i], nullptr);
}

}  // namespace orx::mser
