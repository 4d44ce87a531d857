#pragma once
// Input set from code: tests and the autopilot drive the same named actions a keyboard would.
// Calls made between two frames (or during a frame) take effect at the next frame's input
// update. Unknown action names or players outside 0..3 are logged and ignored.
#include <array>
#include <string_view>

#include "platform/input/InputSource.h"

namespace rp {

class ScriptedInput : public InputSource {
 public:
  // Stays until changed; clamped to −1..1 when combined with the other sources.
  void SetAxis(int player, Action action, float value);
  void SetAxis(int player, std::string_view action, float value);
  // A tap: pressed (and held) in the next frame only.
  void Press(int player, Action action);
  void Press(int player, std::string_view action);
  // Held from the next frame until Release; reads as pressed in its first frame. A Hold and
  // Release before the next frame still counts as one press, as a quick key tap does.
  void Hold(int player, Action action);
  void Hold(int player, std::string_view action);
  void Release(int player, Action action);
  void Release(int player, std::string_view action);
  // Axes to zero, every button released, pending presses dropped.
  void Reset();

  void Collect(FrameSample& frame) override;

 private:
  bool Check(int player, Action action, bool wantAxis, const char* call) const;
  bool Resolve(int player, std::string_view name, bool wantAxis, const char* call, Action& out) const;

  using ButtonFlags = std::array<std::array<bool, kButtonCount>, kInputPlayers>;
  std::array<std::array<float, kAxisCount>, kInputPlayers> axes_{};
  ButtonFlags held_{};
  ButtonFlags taps_{};     // Press() since the last Collect
  ButtonFlags latched_{};  // Hold() since the last Collect that went from released to held
};

}  // namespace rp
