#pragma once
// A part of the engine that takes its turn in the frame (input, physics, rendering, audio).
// The engine calls the hooks in the order the subsystems were added.
namespace rp {

class Scene;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Step 1: read the platform's events and update input.
  virtual void PollEvents() {}
  // Step 1 of a frame whose picture stands still (a paused replay): the platform's events
  // are read, but nothing may count as a simulated frame (the input system keeps its frame).
  virtual void PollEventsHeld() { PollEvents(); }
  // Step 2, once per fixed step, after every component's OnFixedStep.
  virtual void PhysicsStep(float /*seconds*/) {}
  // Step 5.
  virtual void Render(Scene&) {}
  // After rendering, before a pending scene load (audio bookkeeping and the like).
  virtual void EndFrame() {}
  virtual void SceneUnloading(Scene&) {}
  virtual void SceneLoaded(Scene&) {}
};

}  // namespace rp
