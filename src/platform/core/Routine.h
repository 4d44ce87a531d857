#pragma once
// Resumable timed routines as C++20 coroutines.
//
//   Routine FrameWait() { co_await Wait(0.2f); swinging = false; }
//   StartRoutine(FrameWait());
//
// Calling a routine function runs its body at once up to the first co_await, inside the
// caller; StartRoutine then hands the suspended routine to the engine, which resumes it
// once per frame after OnFrame when its wait is over. A routine belongs to the component
// that started it and ends when that object is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace rp {

enum class WaitKind { None, GameTime, RealTime, NextFrame };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;               // seconds on the clock of `kind`
  std::uint64_t suspendedFrame = 0;  // a routine never resumes in the frame it waited in
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool done() const { return !handle_ || handle_.done(); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

// Awaitables. Each suspends the routine until its condition holds in a later frame.
// Constructors rather than aggregates: clang 14 has no parenthesised aggregate init, and
// game code writes `co_await Wait(2.0)`.
struct Wait {
  constexpr explicit Wait(double s) : seconds(s) {}
  double seconds;  // game seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  constexpr explicit WaitRealtime(double s) : seconds(s) {}
  double seconds;  // wall-clock seconds (simulated in headless runs)
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace rp
