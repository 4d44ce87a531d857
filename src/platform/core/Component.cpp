/*
 * Links a component to its object's scene and to the current engine. Enabling is passed on to the
 * scene once an object is attached, and routines are filed under the component's address, so they
 * can be removed together.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace rp {

Component::~Component() {
  if (Engine* engine = Engine::Current()) engine->routines().RemoveOwner(this);
}

Transform& Component::transform() const { return object_->transform; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the scene is told, so isActiveAndEnabled already gives the new answer during the
  // call.
  enabled_ = enabled;
  if (!object_) return;
  if (enabled_)
    object_->scene().Activate(*this);
  else
    object_->scene().Deactivate(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) {
  if (routine.done()) return;  // finished before its first wait
  Engine* engine = Engine::Current();
  if (!engine || !object_ || !object_->activeInHierarchy()) return;  // drops (destroys) it
  engine->routines().Add(this, routine.Release());
}

void Component::StopAllRoutines() {
  if (Engine* engine = Engine::Current()) engine->routines().RemoveOwner(this);
}

}  // namespace rp
