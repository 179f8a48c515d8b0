#include "engine/workers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/data.h"

namespace engine {

Workers& Workers::instance() {
  // The parse cache outlives the pool, so a job still parsing at exit has somewhere to put it.
  DataCache::instance();
  static Workers pool(kHaveThreads ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 8) : 0);
  return pool;
}

Workers::Workers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void Workers::post(std::function<void()> job) {
  if (threads_.empty()) {
    job();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Workers::run() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) {
        // SDL keeps its error text per thread; a thread it did not start must hand it back.
        SDL_TLSCleanup();
        return;  // stopping, and nothing left to do
      }
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

void JobGroup::run(std::function<void()> job) const {
  auto state = state_;
  state->pending.fetch_add(1);
  Workers::instance().post([state, job = std::move(job)] {
    try {
      job();
    } catch (...) {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (!state->error) state->error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->pending.fetch_sub(1) == 1) state->finished.notify_all();
  });
}

void JobGroup::wait() const {
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->finished.wait(lock, [this] { return state_->pending.load() == 0; });
}

void JobGroup::rethrow() const {
  std::exception_ptr e;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    e = state_->error;
  }
  if (e) std::rethrow_exception(e);
}

}  // namespace engine
