/*
 * Holds suspended coroutine frames with their owners and, on each pass, resumes those whose
 * recorded wait has ended. Finished or cancelled entries are only flagged as stopped; Compact
 * later removes them and frees their frames. This scheduler owns every handle it is given.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace rp {
namespace {

// Frame times are sums of float steps; a wait of 0.2 s must end after exactly 12 frames at 60 Hz.
constexpr double kTimeSlack = 1e-6;

bool Ready(const WaitState& wait) {
  // A wait begun in frame 10 is first considered in frame 11, even if its length is zero.
  if (wait.suspendedFrame >= Time::frameCount) return false;
  switch (wait.kind) {
    case WaitKind::GameTime: return Time::time + kTimeSlack >= wait.until;
    case WaitKind::RealTime: return Time::unscaledTime + kTimeSlack >= wait.until;
    case WaitKind::NextFrame:
    case WaitKind::None: return true;
  }
  return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Add(Component* owner, Routine::Handle handle) { entries_.push_back({owner, handle}); }

void RoutineScheduler::RemoveOwner(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  if (!resuming_) Compact();
}

void RoutineScheduler::ResumeReady() {
  resuming_ = true;
  // Routines added while resuming wait at least until the next frame anyway.
  const std::size_t count = entries_.size();
  // Indexing is deliberate: a resumed routine may add entries and reallocate the vector, which
  // would invalidate iterators and references.
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    Routine::Handle h = entries_[i].handle;
    if (!Ready(h.promise().wait)) continue;
    h.resume();
    if (h.done()) entries_[i].stopped = true;
  }
  resuming_ = false;
  Compact();
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Compact() {
  std::vector<Entry> dead;
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.stopped) dead.push_back(e);
    return e.stopped;
  });
  // Frames die after their entries have left the list, so destructors of routine locals never run
  // in the middle of the erase.
  for (auto& e : dead) e.handle.destroy();
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e.stopped = true;
  Compact();
}

}  // namespace rp
