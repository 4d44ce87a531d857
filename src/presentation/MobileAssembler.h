#pragma once
// The device switch of the phone layout: when it starts it marks the device as a phone for
// the rest of the process (touch sticks, the two-person phone screen, the in-match advert) and
// hides the menu entry a phone cannot use: four-person doubles. (Its CONTROLS screen lists
// the touch controls instead of the keys; the menu scene builds that one for the phone.)
//
// Only the phone layout carries it (AddMobileAssemblerIfPhone); on the desktop those entries
// stay and isMobile stays false.
#include "platform/core/Component.h"

namespace rp {

class Object;

class MobileAssembler : public Component {
 public:
  Object* double4PButton = nullptr;

  void OnStart() override;
};

// Called by the menu scene's builder: adds the switch to menuRoot in phone layout and returns
// it, or returns nullptr and adds nothing on the desktop.
MobileAssembler* AddMobileAssemblerIfPhone(Object& menuRoot, Object* double4PButton, bool phone);

}  // namespace rp
