#pragma once
// The doubles screen's line about the four-player game's pad seats: RED 3 and BLUE 4 play on
// pads 3 and 4 only, so it says which of them still need their pad, how many pads are
// connected, and that the computer plays a seat until its pad arrives. Kept up to date each
// frame, so plugging a pad in shows at once.
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Text;

// The text for these pads (a second line when a seat still needs its pad): `red3Pad` /
// `blue4Pad` whether a pad plays as input player 2 / 3.
std::string PadSeatsText(bool red3Pad, bool blue4Pad, int padsConnected);

class PadSeatsLine : public Component {
 public:
  Text* text = nullptr;
  void OnFrame() override;
};

}  // namespace rp
