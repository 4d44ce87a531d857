/*
 * Manages who owns a coroutine frame and records, in the routine's promise, what each awaitable
 * waits for and in which frame it began.
 */
#include "platform/core/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/core/Time.h"

namespace rp {

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("a routine threw an exception; routines must not throw\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far would leak if its handle were merely overwritten; emptying the source
    // afterwards keeps two owners from destroying one frame.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Wait::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wait = {WaitKind::GameTime, Time::time + seconds, Time::frameCount};
}

void WaitRealtime::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wait = {WaitKind::RealTime, Time::unscaledTime + seconds, Time::frameCount};
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wait = {WaitKind::NextFrame, 0.0, Time::frameCount};
}

}  // namespace rp
