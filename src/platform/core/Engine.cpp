/*
 * Runs the frame loop and owns what it drives: one active scene, the routines and the subsystems.
 * Each ordinary frame turns elapsed time into an accumulator, spends that in whole fixed steps,
 * then runs the scene's frame work and the ready routines, and draws if asked. Scene changes and
 * quit signals wait for the frame's end, so nothing is swapped while the scene is being walked.
 * Pacing sits on top and decides whether a frame is drawn, run unseen or merely held.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace rp {
namespace {

// Head of a chain linked through previous_: a nested engine hides the outer one and restores it
// when destroyed, so engines must end in reverse order of creation.
Engine* gCurrent = nullptr;

// Longest frame the simulation accepts. At time scale 1 it makes 6 steps due: 5 run and one stays
// in the accumulator.
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kMaxFixedStepsPerFrame = 5;
// Seconds of rounding between the float step length and the double clock.
constexpr double kStepSlack = 1e-6;

}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
  previous_ = gCurrent;
  gCurrent = this;
  Time::Reset();
  Random::Seed(options_.seed);
  Application::isHeadless = options_.headless;
  Application::quitRequested = false;
  Application::exitCode = 0;
  started_ = lastFrame_ = std::chrono::steady_clock::now();
}

// The first stamp is 1, so the zero in an unused GetSubsystem cache never matches a real set.
std::uint64_t Engine::NextSubsystemsStamp() {
  static std::atomic<std::uint64_t> stamps{0};
  return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The scene goes while every subsystem still exists, because its components may reach them as they
// are destroyed.
Engine::~Engine() {
  if (Scene* scene = scenes_.active())
    for (auto& s : subsystems_) s->SceneUnloading(*scene);
  scenes_.active_.reset();
  routines_.Clear();
  // Subsystems go in reverse order: later ones may use earlier ones.
  while (!subsystems_.empty()) {
    // A cached pointer to the subsystem being destroyed must already be out of date if its
    // destructor looks one up.
    subsystemsStamp_ = NextSubsystemsStamp();  // before the going one's destructor runs
    subsystems_.pop_back();
  }
  subsystemsStamp_ = NextSubsystemsStamp();
  gCurrent = previous_;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::LoadSceneNow(int buildIndex) {
  if (!scenes_.Has(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  Swap(buildIndex);
}

// The old scene stays active while it unloads, and the new one is active before its builder runs,
// so subsystems have seen the scene by the time components are added. An unknown index must be
// refused before this point, as LoadSceneNow does.
void Engine::Swap(int buildIndex) {
  if (Scene* old = scenes_.active()) {
    for (auto& s : subsystems_) s->SceneUnloading(*old);
    old->Unload();
  }
  const auto& entry = scenes_.entry(buildIndex);
  auto next = std::make_unique<Scene>(buildIndex, entry.name);
  Scene& scene = *next;
  scenes_.Replace(std::move(next));
  for (auto& s : subsystems_) s->SceneLoaded(scene);
  scene.BeginBuild();
  entry.builder(scene);
  scene.EndBuild();  // OnWake, then OnEnable, for everything the builder made
}

void Engine::SetFixedClock(bool on) {
  if (on) accumulator_ = 0.0;
  options_.fixedClock = on;
  // Restarts the wall-clock measure, or the whole fixed-clock stretch would count as one long
  // frame on switching back.
  lastFrame_ = std::chrono::steady_clock::now();
}

void Engine::AdvanceClock() {
  // Headless frames are exactly one physics step, so every frame runs one fixed step.
  double frameSeconds = Time::fixedDeltaTime;
  if (!options_.headless && !options_.fixedClock) {
    const auto now = std::chrono::steady_clock::now();
    frameSeconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    Time::unscaledTime = std::chrono::duration<double>(now - started_).count();
  } else {
    // The frame limiter still counts from each frame's start.
    if (!options_.headless) lastFrame_ = std::chrono::steady_clock::now();
    Time::unscaledTime += frameSeconds;
  }
  // Capped only after unscaledTime is set, so that clock keeps the true duration while game time
  // falls behind after a stall.
  frameSeconds = std::min(frameSeconds, kMaxFrameSeconds);
  const double scaled = frameSeconds * Time::timeScale;
  Time::deltaTime = static_cast<float>(scaled);
  Time::time += scaled;
  accumulator_ += scaled;
  ++Time::frameCount;
}

void Engine::RunFrame() { RunFrame(true); }

// After 1800 skips the pacer is not asked again and a picture is drawn; at 1/60 s a frame that is
// 30 s of play.
void Engine::RunPacedFrame() {
  const Scene* scene = scenes_.active();
  for (int skipped = 0; pacer_; ++skipped) {
    const PacedFrame next = skipped < kMaxSkippedFrames ? pacer_() : PacedFrame::Draw;
    if (next == PacedFrame::Hold) return RunHeldFrame();
    if (next == PacedFrame::Draw) break;
    RunFrame(false);
    // A scene load or a quit ends the run-up: what follows belongs to the next picture.
    if (scenes_.active() != scene || Application::quitRequested) return;
  }
  RunFrame(true);
}

void Engine::RunHeldFrame() {
  // Moves the frame start along, so a long pause is not simulated as elapsed time afterwards.
  if (!options_.headless) lastFrame_ = std::chrono::steady_clock::now();
  for (auto& s : subsystems_) s->PollEventsHeld();
  if (Scene* scene = scenes_.active()) {
    for (auto& s : subsystems_) s->Render(*scene);
  }
  for (auto& s : subsystems_) s->EndFrame();
  if (Scene* scene = scenes_.active()) scene->RemoveDestroyed();
  ApplyPendingLoad();
  if (const int signal = QuitSignalReceived(); signal != 0 && !Application::quitRequested)
    Application::Quit(ExitStatusForSignal(signal));
  LimitFrameRate();
}

void Engine::RunFrame(bool drawn) {
  AdvanceClock();
  for (auto& s : subsystems_) s->PollEvents();

  Scene* scene = scenes_.active();
  const float frameDelta = Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  int steps = 0;
  Time::inFixedStep = true;
  // Code reading deltaTime inside a step gets the step length; the frame's own value is put back
  // before the scene's frame work.
  Time::deltaTime = Time::fixedDeltaTime;
  while (accumulator_ + kStepSlack >= step && steps < kMaxFixedStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
    if (scene) scene->RunFixedStep();
    for (auto& s : subsystems_) s->PhysicsStep(Time::fixedDeltaTime);
  }
  // The step is a float and the frame a double: without this the rounding left over from one
  // step grows each frame and a headless frame now and then runs no step at all.
  if (std::abs(accumulator_) < kStepSlack) accumulator_ = 0.0;
  // Backlog beyond one step is dropped once the limit is reached, otherwise slow frames would each
  // leave more work to the next.
  if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, step);  // do not spiral
  Time::inFixedStep = false;
  Time::deltaTime = frameDelta;

  if (scene) scene->RunFrame();
  routines_.ResumeReady();
  if (drawn) {
    if (scene)
      for (auto& s : subsystems_) s->Render(*scene);
    for (auto& s : subsystems_) s->EndFrame();
  }
  if (scene) scene->RemoveDestroyed();
  ApplyPendingLoad();
  // A quit already requested keeps its own exit code. SIGINT, signal 2, gives 130.
  if (const int signal = QuitSignalReceived(); signal != 0 && !Application::quitRequested) {
    Log::Debug("quit signal " + std::to_string(signal) + " received; stopping after this frame");
    Application::Quit(ExitStatusForSignal(signal));
  }
  if (drawn) LimitFrameRate();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

// Quit is checked between pictures, so the current frame completes. A paced turn counts as one
// however many frames it skipped.
std::uint64_t Engine::Run(std::uint64_t maxFrames) {
  std::uint64_t frames = 0;
  while (!Application::quitRequested && (maxFrames == 0 || frames < maxFrames)) {
    RunPacedFrame();
    ++frames;
  }
  return frames;
}

void Engine::ApplyPendingLoad() {
  if (auto index = scenes_.TakePending()) Swap(*index);
}

// The budget runs from the frame's start, so work counts towards it: at 60 per second a frame that
// took 10 ms sleeps about 6.7 ms, and a late one does not sleep.
void Engine::LimitFrameRate() {
  if (options_.headless || Application::targetFrameRate <= 0) return;
  const auto budget = std::chrono::duration<double>(1.0 / Application::targetFrameRate);
  const auto target = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
  std::this_thread::sleep_until(target);
}

void Engine::NotifyFocus(bool focused) {
  Application::hasFocus = focused;
  if (Scene* scene = scenes_.active()) scene->BroadcastFocus(focused);
}

void Engine::NotifyQuit() {
  if (Scene* scene = scenes_.active()) scene->BroadcastQuit();
}

}  // namespace rp
