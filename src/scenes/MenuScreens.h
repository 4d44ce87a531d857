#pragma once
// Shows one menu screen at a time and walks back along the way the player came
// (Escape, the pad's B button, or a BACK button).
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
  const std::string& current() const { return current_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  std::vector<Object*> screens_;
  std::vector<std::string> trail_;
  std::string current_;
  // The event system outlives the scene: its listener holds only a weak link to us.
  std::shared_ptr<MenuScreens*> self_ = std::make_shared<MenuScreens*>(this);
  bool listening_ = false;
  bool backRequested_ = false;
};

}  // namespace rp
