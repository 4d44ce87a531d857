#pragma once
// A scene object: name, tag, active flag, parent and children, a transform and the
// components it owns. Objects are created and owned by their Scene.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rp {

class Scene;

class Object {
 public:
  Object(Scene& scene, std::string name, std::string tag);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag;
  Transform transform{*this};

  Scene& scene() const { return scene_; }

  // The object's own flag; it is active in the hierarchy only when every ancestor is too.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // Keeps the world position when keepWorld is true, like re-hanging a real object.
  void SetParent(Object* newParent, bool keepWorld = true);
  // A direct or indirect child by name, or nullptr.
  Object* FindChild(const std::string& childName) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (Object* child : children_)
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    return found;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  // Sends OnEnable/OnDisable to this object's and its children's components after an
  // activation change.
  void RefreshActivation();

  Scene& scene_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rp
