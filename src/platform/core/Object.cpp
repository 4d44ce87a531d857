/*
 * Keeps the object tree and its components' activation in step. Changes to the active flag or the
 * parent end in RefreshActivation, which works out the effective state and passes it to the scene
 * for this object and everything below it.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"

namespace rp {

Object::Object(Scene& scene, std::string objectName, std::string objectTag)
    : name(std::move(objectName)), tag(std::move(objectTag)), scene_(scene) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  // One inactive or destroyed object anywhere up the chain is enough to make this one inactive.
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroyed_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void Object::RefreshActivation() {
  const bool active = activeInHierarchy();
  // Snapshots: an OnWake or OnEnable may add components or children to this object.
  std::vector<Component*> components;
  components.reserve(components_.size());
  for (auto& c : components_) components.push_back(c.get());
  for (Component* c : components) {
    if (active)
      scene_.Activate(*c);
    else
      scene_.Deactivate(*c);
  }
  const std::vector<Object*> children = children_;
  for (Object* child : children) child->RefreshActivation();
}

void Object::SetParent(Object* newParent, bool keepWorld) {
  assert(newParent != this && "an object cannot be its own parent");
  // The world pose must be read before the parent changes, since it could not be recovered
  // afterwards.
  const glm::vec3 worldPos = transform.position();
  const glm::quat worldRot = transform.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  transform.ParentChanged();
  if (keepWorld) {
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
  }
  RefreshActivation();
}

Object* Object::FindChild(const std::string& childName) const {
  for (Object* child : children_) {
    if (child->name == childName) return child;
    // Depth first: a match below the first child wins over a second child of the same name.
    if (Object* deeper = child->FindChild(childName)) return deeper;
  }
  return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
  // Set before registering, because the component reaches its transform and scene through this
  // pointer.
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_.Register(ref);
}

}  // namespace rp
