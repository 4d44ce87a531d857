#pragma once
// A piece of behaviour attached to an Object. The engine calls the hooks below:
//   OnWake      once, when the object first exists in an active hierarchy (after the scene
//               builder has wired references)
//   OnEnable    each time the component becomes active and enabled
//   OnStart     once, before the first OnFixedStep or OnFrame
//   OnFixedStep once per physics step (1/60 s), before the physics world steps
//   OnFrame     once per rendered frame
//   OnTriggerEnter / OnTriggerExit / OnCollisionEnter   after the physics step that found them
//   OnDisable   when deactivated, disabled or destroyed
//   OnFocus     when the window gains or loses focus
//   OnQuit      when the application is about to end
#include <cstdint>
#include <string>

#include "platform/core/Routine.h"

namespace rp {

class Object;
class Transform;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // Left alone, these mark the component as one the scene's step and frame loops need not
  // call again; an override must not call them.
  virtual void OnFixedStep() { noFixedStep_ = true; }
  virtual void OnFrame() { noFrame_ = true; }
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnDisable() {}
  virtual void OnFocus(bool) {}
  virtual void OnQuit() {}

  Object& object() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // A small number that a few component types set in their constructors, so that a subsystem
  // looking for them among every component of a scene passes over the rest without a cast;
  // 0 for all others. The values belong to the subsystem that reads them (see platform/render/RenderTags.h).
  int lookupTag() const { return lookupTag_; }

  // Hands a started routine to the engine; see Routine.h.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  int lookupTag_ = 0;

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool noFixedStep_ = false;  // OnFixedStep is the empty one above
  bool noFrame_ = false;      // OnFrame is the empty one above
  std::uint64_t attachOrder_ = 0;  // place among the scene's components (see Scene)
};

}  // namespace rp
