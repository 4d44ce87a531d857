/*
 * Takes components through waking, enabling, starting, the step and frame hooks, and removal. A
 * registered component waits in pendingWake_ until its object is active, then in pendingStart_
 * until the next step or frame, and then joins the lists the loops run over. The lists hold raw
 * pointers into objects_, so a component must leave them before its object is freed. Destruction
 * therefore has two phases: marking at once, and freeing later in RemoveDestroyed.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace rp {

Scene::Scene(int buildIndex, std::string sceneName) : buildIndex_(buildIndex), name_(std::move(sceneName)) {}

Scene::~Scene() { Unload(); }

// The returned reference stays good when objects_ grows, because the vector moves only the owning
// pointers, not the objects.
Object& Scene::CreateObject(std::string objectName, std::string tag, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(objectName), std::move(tag)));
  Object& created = *objects_.back();
  if (parent) created.SetParent(parent, false);
  return created;
}

// The raised build depth holds back waking until the template has returned, so an OnWake hook
// finds the finished object with its children.
Object& Scene::Instantiate(const Template& make) {
  BeginBuild();
  Object& made = make(*this);
  EndBuild();
  return made;
}

// Builds can nest: going from depth 2 to 1 wakes nothing, and only the outermost end, reaching 0,
// runs the wake pass.
void Scene::EndBuild() {
  if (--buildDepth_ == 0) WakeWhereActive();
}

void Scene::Destroy(Object& object) {
  if (object.destroyed_) return;
  // Components hear OnDisable now, so nothing reacts to a dying object this frame.
  for (auto& c : object.components_) Deactivate(*c);
  object.destroyed_ = true;
  anyDestroyed_ = true;
  for (Object* child : object.children_) Destroy(*child);
}

Object* Scene::Find(const std::string& objectName) const {
  for (const auto& o : objects_)
    if (o->name == objectName && o->activeInHierarchy()) return o.get();
  return nullptr;
}

Object* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> found;
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) found.push_back(o.get());
  return found;
}

Object* Scene::FindAny(const std::string& objectName) const {
  for (const auto& o : objects_)
    if (o->name == objectName && !o->destroyed_) return o.get();
  return nullptr;
}

// The growing attach number is the key AdmitStarted sorts by. Outside a build the component is
// woken before this returns, if its object is active.
void Scene::Register(Component& component) {
  component.attachOrder_ = nextAttachOrder_++;
  components_.push_back(&component);
  pendingWake_.push_back(&component);
  if (!building()) WakeWhereActive();
}

// Each list that is read later must drop the pointer. loopSpare_ may keep a stale one, since
// TakeLoopList overwrites its contents before use.
void Scene::Unregister(Component& component) {
  std::erase(components_, &component);
  std::erase(stepHooked_, &component);
  std::erase(frameHooked_, &component);
  std::erase(startedSinceLoop_, &component);
  std::erase(pendingWake_, &component);
  std::erase(pendingStart_, &component);
}

// Wakes in batches: the whole batch hears OnWake before the first of it is enabled, so OnEnable
// can rely on its batch mates being woken. Components of inactive objects stay in pendingWake_ for
// a later pass.
void Scene::WakeWhereActive() {
  // Waking can create more objects; keep going until nothing new is waiting.
  while (true) {
    std::vector<Component*> ready;
    for (Component* c : pendingWake_)
      if (c->object_->activeInHierarchy()) ready.push_back(c);
    if (ready.empty()) return;
    // Taken off the list before any hook runs: an OnWake that creates an object re-enters this
    // method, which would otherwise wake the same components twice.
    for (Component* c : ready) std::erase(pendingWake_, c);
    for (Component* c : ready) {
      c->woken_ = true;
      c->OnWake();
    }
    for (Component* c : ready) Activate(*c);
  }
}

// Sends OnEnable at most once until the next Deactivate. An unwoken component is left to the wake
// pass, which sets woken_ and then calls back here.
void Scene::Activate(Component& c) {
  if (!c.isActiveAndEnabled() || c.object_->destroyed_) return;
  if (!c.woken_) {
    if (!building()) WakeWhereActive();
    return;  // the wake pass enables it
  }
  if (c.enableSent_) return;
  c.enableSent_ = true;
  c.OnEnable();
  // A component disabled and enabled again before its start may still be queued, so the search
  // keeps it from being queued twice.
  if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
    pendingStart_.push_back(&c);
}

// Only a component that heard OnEnable hears OnDisable. Its routines are stopped here only if the
// object is inactive; disabling the component alone leaves them running.
void Scene::Deactivate(Component& c) {
  if (!c.enableSent_) return;
  c.enableSent_ = false;
  c.OnDisable();
  if (!c.object_->activeInHierarchy()) c.StopAllRoutines();
}

void Scene::RunPendingStarts() {
  // A start can enable further components; run until none is waiting.
  while (!pendingStart_.empty()) {
    // Swapping the queue out lets OnStart queue more components without disturbing this loop; the
    // outer loop picks those up next.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // One disabled before its start is queued again by Activate when re-enabled.
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the hook, so that a disable and enable inside OnStart does not queue a second
      // start.
      c->started_ = true;
      startedSinceLoop_.push_back(c);
      c->OnStart();
    }
  }
}

void Scene::RunFixedStep() {
  RunPendingStarts();
  // Taken after the pending starts, so a component started just above already gets its hook in
  // this step. One started during the loop waits for the next.
  std::vector<Component*> list = TakeLoopList(stepHooked_);
  bool learned = false;  // some component turned out to have the empty hook
  for (Component* c : list)
    if (!c->noFixedStep_ && c->started_ && c->isActiveAndEnabled()) {
      c->OnFixedStep();
      // The flag was clear before the call, so finding it set means the hook call set it. The list
      // is pruned after the loop, and only when this happened.
      learned = learned || c->noFixedStep_;
    }
  // Hands the buffer back so the next loop can reuse its capacity.
  loopSpare_ = std::move(list);
  if (learned) std::erase_if(stepHooked_, [](const Component* c) { return c->noFixedStep_; });
}

void Scene::RunFrame() {
  RunPendingStarts();
  std::vector<Component*> list = TakeLoopList(frameHooked_);
  bool learned = false;
  for (Component* c : list)
    if (!c->noFrame_ && c->started_ && c->isActiveAndEnabled()) {
      c->OnFrame();
      learned = learned || c->noFrame_;
    }
  loopSpare_ = std::move(list);
  if (learned) std::erase_if(frameHooked_, [](const Component* c) { return c->noFrame_; });
}

// Merges newly started components into both hook lists by attach order. With 1, 4, 7 in a list and
// 5, 2 started, the newcomers sort to 2, 5, are appended, and merge to 1, 2, 4, 5, 7. The merge
// needs both parts sorted, which holds because removals keep the order.
void Scene::AdmitStarted() {
  if (startedSinceLoop_.empty()) return;
  const auto byAttach = [](const Component* a, const Component* b) { return a->attachOrder_ < b->attachOrder_; };
  std::sort(startedSinceLoop_.begin(), startedSinceLoop_.end(), byAttach);
  for (std::vector<Component*>* hooked : {&stepHooked_, &frameHooked_}) {
    // Kept as an offset, since the insert may reallocate and invalidate iterators.
    const auto middle = static_cast<std::ptrdiff_t>(hooked->size());
    hooked->insert(hooked->end(), startedSinceLoop_.begin(), startedSinceLoop_.end());
    std::inplace_merge(hooked->begin(), hooked->begin() + middle, hooked->end(), byAttach);
  }
  startedSinceLoop_.clear();
}

std::vector<Component*> Scene::TakeLoopList(const std::vector<Component*>& hooked) {
  AdmitStarted();
  // A copy, as Snapshot gives, so components added or removed by a hook do not disturb the
  // loop, in a buffer kept from the last loop (no allocation a frame).
  std::vector<Component*> list = std::move(loopSpare_);
  list.assign(hooked.begin(), hooked.end());
  return list;
}

// Unlike the step and frame loops, this also reaches components that have not started yet.
void Scene::BroadcastFocus(bool focused) {
  for (Component* c : Snapshot())
    if (c->isActiveAndEnabled()) c->OnFocus(focused);
}

void Scene::BroadcastQuit() {
  for (Component* c : Snapshot())
    if (c->isActiveAndEnabled()) c->OnQuit();
}

void Scene::RemoveDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    // Only a surviving parent needs the link removed; a destroyed parent is freed in the same
    // call. All unlinking happens before the erase below, while each parent pointer is still
    // valid.
    if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
    for (auto& c : o->components_) Unregister(*c);
  }
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
}

// The flag makes a second call do nothing, as when the destructor follows an explicit unload. The
// OnDisable hooks run first, while the objects and their links are still whole.
void Scene::Unload() {
  if (unloading_) return;
  unloading_ = true;
  for (auto& o : objects_)
    for (auto& c : o->components_) Deactivate(*c);
  for (auto& o : objects_) o->destroyed_ = true;
  components_.clear();
  stepHooked_.clear();
  frameHooked_.clear();
  startedSinceLoop_.clear();
  pendingWake_.clear();
  pendingStart_.clear();
  // Children hold raw pointers to parents; clear links, then free in reverse creation order.
  for (auto& o : objects_) {
    o->children_.clear();
    o->parent_ = nullptr;
  }
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace rp
