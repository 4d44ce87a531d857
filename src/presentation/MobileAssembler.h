#pragma once
// The device switch of the phone layout: when it starts it marks the device as a phone for
// the rest of the process (touch sticks, the two-person phone screen, the in-match advert) and
// hides the menu entries a phone has no use for: four-person doubles, and QUIT (a phone's own
// buttons leave an app; the entry's place goes to CONTROLS, which on a phone lists the touch
// controls, so the column stays clear of the menu's banner).
//
// Only the phone layout carries it (AddMobileAssemblerIfPhone); on the desktop those entries
// stay and isMobile stays false.
#include "platform/core/Component.h"

namespace rp {

class Object;

class MobileAssembler : public Component {
 public:
  Object* double4PButton = nullptr;
  Object* quitButton = nullptr;

  void OnStart() override;
};

// Called by the menu scene's builder: adds the switch to menuRoot in phone layout and returns
// it, or returns nullptr and adds nothing on the desktop.
MobileAssembler* AddMobileAssemblerIfPhone(Object& menuRoot, Object* double4PButton, Object* quitButton, bool phone);

}  // namespace rp
