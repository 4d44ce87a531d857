#pragma once
// The loaded scene: owns its objects and drives their components' lifecycle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace rp {

class Scene;
// A template builds a fresh object (and its children) in a scene; "instantiate a copy"
// calls it.
using Template = std::function<Object&(Scene&)>;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  Object& CreateObject(std::string objectName, std::string tag = "Untagged", Object* parent = nullptr);
  // Runs the template and wakes what it built, as the engine does for a loaded scene.
  Object& Instantiate(const Template& make);
  // Marks the object and its children; they are removed at the end of the frame.
  void Destroy(Object& object);

  // Active objects only, in creation order.
  Object* Find(const std::string& objectName) const;
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  // Includes inactive objects; for scene wiring and tests.
  Object* FindAny(const std::string& objectName) const;

  template <class T>
  T* FindComponent() const {
    for (const auto& o : objects_)
      if (!o->destroyed_)
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // Engine-side lifecycle; game code does not call these.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void RunPendingStarts();
  void RunFixedStep();
  void RunFrame();
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  void RemoveDestroyed();
  void Unload();

 private:
  friend class Object;
  friend class Component;
  void Register(Component& component);
  void Unregister(Component& component);
  void WakeWhereActive();
  void Activate(Component& component);
  void Deactivate(Component& component);
  bool building() const { return buildDepth_ > 0; }
  std::vector<Component*> Snapshot() const { return components_; }
  // A copy of `hooked` for one step or frame loop, in loopSpare_'s storage (no allocation).
  std::vector<Component*> TakeLoopList(const std::vector<Component*>& hooked);

  int buildIndex_;
  std::string name_;
  int buildDepth_ = 0;
  bool unloading_ = false;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;  // attach order: the order hooks run in
  // The started components of components_ (in its order) less those known to have the empty
  // OnFixedStep / OnFrame: the loops then do not visit the thousands of components of a full
  // hall that have nothing to do in them or never start. Starting and the flags are for good,
  // so the lists only lose components after a loop that set a flag, and gain the ones started
  // since the last loop, merged in by attach order.
  std::vector<Component*> stepHooked_;
  std::vector<Component*> frameHooked_;
  std::vector<Component*> startedSinceLoop_;
  std::uint64_t nextAttachOrder_ = 0;
  void AdmitStarted();
  std::vector<Component*> pendingWake_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> loopSpare_;
  bool anyDestroyed_ = false;
};

}  // namespace rp
