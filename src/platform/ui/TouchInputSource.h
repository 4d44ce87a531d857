#pragma once
// The on-screen sticks and buttons as a source of the input system: each frame it reports
// what TouchInputState holds. A press counts once even when the finger lifted again within
// the frame. The UI system adds it to the engine's input system by itself.
#include <array>
#include <cstdint>

#include "platform/input/InputSource.h"

namespace rp {

class TouchInputSource : public InputSource {
 public:
  TouchInputSource();
  void Collect(FrameSample& frame) override;

 private:
  // Press counts already reported, per player and button.
  std::array<std::array<std::uint32_t, kButtonCount>, kInputPlayers> reported_{};
};

}  // namespace rp
