#pragma once
// Keeps the suspended routines of every component and resumes those whose wait is over.
#include <vector>

#include "platform/core/Routine.h"

namespace rp {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  void Add(Component* owner, Routine::Handle handle);
  // Ends every routine of the owner. Safe to call from inside a running routine: the
  // routines are then destroyed once the current one has suspended.
  void RemoveOwner(const Component* owner);
  // Step 4 of the frame.
  void ResumeReady();
  std::size_t count() const;
  void Clear();

 private:
  struct Entry {
    Component* owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  void Compact();

  std::vector<Entry> entries_;
  bool resuming_ = false;
};

}  // namespace rp
