#pragma once
// The frame loop. One frame:
//   1. poll events, update input
//   2. fixed steps of 1/60 s (at most 5): components' OnFixedStep, then physics and its events
//   3. OnFrame (OnStart first where it has not run)
//   4. routines whose wait is over
//   5. render
//   6. a pending scene load
// Headless engines advance exactly 1/60 s per frame and never sleep.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Subsystem.h"

namespace rp {

struct EngineOptions {
  bool headless = true;
  std::uint64_t seed = 0;
  // A windowed run on the headless clock: exactly one 1/60 s step per frame whatever the
  // wall clock did (a replay watched in a window plays as it was recorded; a slow frame
  // slows the picture, never changes the match).
  bool fixedClock = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of this process, or nullptr between engines (tests make one per case).
  static Engine* Current();

  template <class T>
  T& AddSubsystem(std::unique_ptr<T> subsystem) {
    T& ref = *subsystem;
    subsystems_.push_back(std::move(subsystem));
    subsystemsStamp_ = NextSubsystemsStamp();
    return ref;
  }
  // Game code asks for the input or the physics world many times a frame: the answer for
  // each type is remembered until the subsystems of any engine change (the stamp is unique
  // to one set of one engine's subsystems).
  template <class T>
  T* GetSubsystem() const {
    struct Known {
      std::uint64_t stamp = 0;
      T* subsystem = nullptr;
    };
    thread_local Known known;
    if (known.stamp == subsystemsStamp_) return known.subsystem;
    T* found = nullptr;
    for (const auto& s : subsystems_)
      if (auto* typed = dynamic_cast<T*>(s.get())) {
        found = typed;
        break;
      }
    known = {subsystemsStamp_, found};
    return found;
  }

  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  const EngineOptions& options() const { return options_; }

  // Loads a scene at once (application start, tests).
  void LoadSceneNow(int buildIndex);
  void RunFrame();
  void RunFrames(int count);

  // A replay watched in a window decides frame by frame what the next one is: Draw plays on
  // and shows the picture, Skip runs a frame nobody sees and asks again (faster play, or a
  // jump to a later moment; at most kMaxSkippedFrames before a picture is drawn anyway), Hold
  // keeps the picture (pause: events and the UI go on; nothing is simulated and no input is
  // played or recorded). Run and RunPacedFrame ask it before every frame; without one, every
  // frame is drawn.
  enum class PacedFrame { Draw, Skip, Hold };
  using FramePacer = std::function<PacedFrame()>;
  static constexpr int kMaxSkippedFrames = 1800;
  void SetFramePacer(FramePacer pacer) { pacer_ = std::move(pacer); }
  bool paced() const { return static_cast<bool>(pacer_); }
  // One picture as the pacer says (or one ordinary frame without a pacer).
  void RunPacedFrame();
  // A windowed engine switched to the headless clock and back (a replay begins or ends);
  // switching on starts the step accumulator afresh, as a new engine's.
  void SetFixedClock(bool on);
  // Runs until Application::Quit or maxFrames (0: no limit). Returns the frames run.
  std::uint64_t Run(std::uint64_t maxFrames = 0);
  // Runs headless frames until the predicate holds or maxFrames pass; true if it held.
  template <class Predicate>
  bool RunUntil(Predicate done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      RunFrame();
    }
    return done();
  }

  // Focus change from the window.
  void NotifyFocus(bool focused);
  // Tells every component the application ends (OnQuit).
  void NotifyQuit();

 private:
  void AdvanceClock();
  // One frame; `drawn` false skips rendering and the frame's end (nobody sees it).
  void RunFrame(bool drawn);
  // The picture stands: events, the UI and rendering, with no clock, step or input.
  void RunHeldFrame();
  void ApplyPendingLoad();
  void Swap(int buildIndex);
  void LimitFrameRate();

  EngineOptions options_;
  SceneManager scenes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  static std::uint64_t NextSubsystemsStamp();
  std::uint64_t subsystemsStamp_ = NextSubsystemsStamp();
  FramePacer pacer_;
  double accumulator_ = 0.0;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastFrame_;
  Engine* previous_ = nullptr;
};

}  // namespace rp
