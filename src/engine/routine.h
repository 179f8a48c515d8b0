#pragma once
// Time-sliced routines on C++20 coroutines.
//
//   engine::Routine Blink() {
//     while (true) { co_await engine::seconds(0.5f); toggle(); }
//   }
//   startRoutine(Blink());
//
// A routine runs synchronously up to its first wait. `co_await nextFrame()` resumes it in the
// next frame after the updates; `co_await seconds(t)` once t seconds of game time (scaled) have
// passed; `co_await endOfFrame()` after drawing. `co_await OtherRoutine()` runs a nested routine
// to its end. A routine stops when its component's object is destroyed or deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a nested routine of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

// What the routine scheduler needs to know about the wait a routine is in.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;                     // seconds (game or real) at which the wait is over
  uint64_t frame = 0;                   // frame in which the routine suspended
  std::coroutine_handle<> resumePoint;  // innermost suspended coroutine
};

// The wait slot of the routine being run right now (set by the scheduler).
RoutineWait* currentRoutineWait();
double routineGameTime();
double routineRealTime();
uint64_t routineFrame();

struct WaitAwaiter {
  WaitKind kind;
  double delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept {
    RoutineWait* w = currentRoutineWait();
    if (!w) return;  // not started through the scheduler: it stays suspended until destroyed
    w->kind = kind;
    w->resumePoint = h;
    w->frame = routineFrame();
    if (kind == WaitKind::GameSeconds) w->until = routineGameTime() + delay;
    if (kind == WaitKind::RealSeconds) w->until = routineRealTime() + delay;
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter seconds(double t) { return {WaitKind::GameSeconds, t}; }
inline WaitAwaiter realSeconds(double t) { return {WaitKind::RealSeconds, t}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace engine
