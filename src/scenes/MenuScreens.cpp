/*
 * Keeps the menu's screens by name, switches one on and the others off, and records the names left
 * behind so that Back can retrace them. Screens have to be registered through Add before they can
 * be shown. A cancel event only raises a flag; the next frame step first catches up with screens
 * that switched themselves on, then walks back.
 */
#include "scenes/MenuScreens.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"

namespace rp {

void MenuScreens::Add(Object& screen) {
  screens_.push_back(&screen);
  screen.SetActive(screens_.size() == 1);
  if (screens_.size() == 1) current_ = screen.name;
}

void MenuScreens::Show(const std::string& name) {
  if (name == current_) return;
  Object* next = nullptr;
  for (Object* s : screens_)
    if (s->name == name) next = s;
  if (!next) return;
  trail_.push_back(current_);
  for (Object* s : screens_)
    if (s != next) s->SetActive(false);
  current_ = name;
  next->SetActive(true);  // its FirstSelected takes the focus
}

void MenuScreens::Back() {
  // The action replaces the walk back: trail and current screen stay as they are unless it changes
  // them.
  if (auto action = backActions_.find(current_); action != backActions_.end()) {
    action->second();
    return;
  }
  if (trail_.empty()) return;
  const std::string previous = trail_.back();
  trail_.pop_back();
  for (Object* s : screens_) s->SetActive(s->name == previous);
  current_ = previous;
}

// With the trail Title, Singles, Strength and LineUp current, BackTo Singles drops Strength and
// then Singles, so the next Back leads to Title. The find guards the loop, which would otherwise
// run the trail empty.
void MenuScreens::BackTo(const std::string& name) {
  if (std::find(trail_.begin(), trail_.end(), name) == trail_.end()) return Show(name);
  while (trail_.back() != name) trail_.pop_back();
  trail_.pop_back();
  for (Object* s : screens_) s->SetActive(s->name == name);
  current_ = name;
}

void MenuScreens::SetBackAction(const std::string& screen, std::function<void()> action) {
  backActions_[screen] = std::move(action);
}

// A change counts only once the current screen is off. A screen matching the trail's last entry is
// taken as a step back, any other as a step forward.
void MenuScreens::FollowActiveScreen() {
  Object* shown = nullptr;
  for (Object* s : screens_)
    if (s->name == current_ && s->activeSelf()) return;
  for (Object* s : screens_)
    if (s->activeSelf()) shown = s;
  if (!shown) return;
  if (!trail_.empty() && trail_.back() == shown->name)
    trail_.pop_back();
  else
    trail_.push_back(current_);
  current_ = shown->name;
}

void MenuScreens::OnStart() {
  if (EventSystem* events = EventSystem::current(); events && !listening_) {
    listening_ = true;
    // Cancel arrives from the UI's event handling; act on it in our own frame step.
    std::weak_ptr<MenuScreens*> link = self_;
    events->onCancel.AddListener(self_, [link] {
      if (auto self = link.lock()) (*self)->backRequested_ = true;
    });
  }
}

void MenuScreens::OnFrame() {
  FollowActiveScreen();
  if (backRequested_) {
    backRequested_ = false;
    Back();
  }
}

}  // namespace rp
