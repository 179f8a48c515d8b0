#pragma once
// A few threads for the work a load can do away from the game: reading and parsing data files,
// decoding and rasterising pictures. Nothing run here touches a scene object, a component or
// the SDL renderer; results go back to the main thread, which polls for them.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The default browser build has no threads (any static host serves it): there the pool has none
// and runs each job as it is posted, and the store does its retries on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

class Workers {
 public:
  // One pool for the process, started on first use with a thread per spare core (at most 8);
  // none without threads.
  static Workers& instance();
  explicit Workers(int threads);  // 0: every job runs inside post()
  ~Workers();                     // finishes what was queued
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  void post(std::function<void()> job);
  int threads() const { return static_cast<int>(threads_.size()); }

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// A count of jobs still running, with a wait for all of them (the main thread, when a load may
// not take its time). Copies share the count: a job may add more to its own group.
class JobGroup {
 public:
  JobGroup() : state_(std::make_shared<State>()) {}
  // Runs `job` on the pool; an exception it throws is kept and handed over by rethrow().
  void run(std::function<void()> job) const;
  bool done() const { return state_->pending.load() == 0; }
  void wait() const;
  void rethrow() const;  // the first error a job threw, if any

 private:
  struct State {
    std::atomic<int> pending{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::exception_ptr error;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
