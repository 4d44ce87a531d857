#pragma once
// Shows one menu screen at a time and walks back along the way the player came
// (Escape, the pad's B button, or a BACK button).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rp {

class Object;

class MenuScreens : public Component {
 public:
  void Add(Object& screen);
  void Show(const std::string& name);
  void Back();
  // Back along the trail to the named screen (shown afresh when it is not on the trail).
  void BackTo(const std::string& name);
  // What Escape and Back do on that screen instead of walking back (leaving a room must
  // tell the server).
  void SetBackAction(const std::string& screen, std::function<void()> action);
  const std::string& current() const { return current_; }
  // Every screen, in the order they were added.
  const std::vector<Object*>& all() const { return screens_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  // Screens that switch themselves on (the online controllers do) become current.
  void FollowActiveScreen();

  std::vector<Object*> screens_;
  std::vector<std::string> trail_;
  std::string current_;
  std::map<std::string, std::function<void()>> backActions_;
  // The event system outlives the scene: its listener holds only a weak link to us.
  std::shared_ptr<MenuScreens*> self_ = std::make_shared<MenuScreens*>(this);
  bool listening_ = false;
  bool backRequested_ = false;
};

}  // namespace rp
