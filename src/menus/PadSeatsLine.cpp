/*
 * Recomputes the whole line from the two seats and the pad count each frame, so no state is kept
 * between frames.
 */
#include "menus/PadSeatsLine.h"

#include "platform/input/sdl/DeviceInput.h"
#include "platform/ui/Text.h"

namespace rp {

std::string PadSeatsText(bool red3Pad, bool blue4Pad, int padsConnected) {
  const std::string count = std::to_string(padsConnected) + (padsConnected == 1 ? " pad connected" : " pads connected");
  if (red3Pad && blue4Pad) return "FOUR PLAYERS: RED 3 and BLUE 4 on pads 3 and 4 (" + count + ")";
  std::string need;
  // With both pads present the function has already returned, so the last branch is reached only
  // when blue4Pad alone is false.
  if (!red3Pad && !blue4Pad) need = "RED 3 needs pad 3, BLUE 4 needs pad 4";
  else if (!red3Pad) need = "RED 3 needs pad 3";
  else need = "BLUE 4 needs pad 4";
  return "FOUR PLAYERS: " + need + " (" + count + ")\nThe computer plays a seat until its pad connects";
}

void PadSeatsLine::OnFrame() {
  if (text) text->text = PadSeatsText(PlaysOnPad(2), PlaysOnPad(3), ConnectedPads());
}

}  // namespace rp
