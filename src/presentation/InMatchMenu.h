#pragma once
// The in-match menu's opening and closing. A small MENU button in a screen corner, Escape
// or a game controller's Start button open a panel with RESUME and RETURN TO MENU; the
// same keys, or RESUME, close it. Opening pauses the match (MatchPause) and closing counts
// it back in; a match whose pause is not allowed (online) runs on behind the panel.
//
// While the panel is closed nothing of the HUD holds the keyboard and pad focus, so the
// pad's A button and Enter stay with the court players. While it is open the panel's
// first button has the focus (desktop; FirstSelected does that).
#include <functional>
#include <memory>

#include "platform/core/Component.h"

namespace rp {

class MatchPause;
class Object;

class InMatchMenu : public Component {
 public:
  Object* panel = nullptr;       // the "GameMenu" panel; inactive while closed
  Object* menuButton = nullptr;  // the corner button
  MatchPause* pause = nullptr;   // optional: without it the menu never pauses
  Object* advertLayer = nullptr; // optional: shown and hidden with the panel
  // While it says so, Escape and Start leave the menu as it is (an instant replay is on
  // screen and takes every key itself).
  std::function<bool()> holdToggles;

  bool isOpen() const;
  void Open();
  void Close();
  void Toggle();

  void OnStart() override;
  void OnFrame() override;

 private:
  void ListenToMenuButton();

  // The event system outlives the scene: its listener holds only a weak link to us.
  std::shared_ptr<InMatchMenu*> self_ = std::make_shared<InMatchMenu*>(this);
  bool listening_ = false;
  int toggleRequests_ = 0;
};

}  // namespace rp
