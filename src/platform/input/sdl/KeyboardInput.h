#pragma once
// The keyboard and the mouse's buttons (which the bindings name as keys), read from the key
// and button events the event pump delivers. Key state is tracked here
// from those events (not asked of SDL), so it needs no window and tests can inject keys
// through EventPump::Dispatch. Windowed runs get events only once SDL video is up.
#include <array>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"
#include "platform/input/sdl/SdlTypes.h"

namespace rp {

class KeyboardInput : public InputSource {
 public:
  void HandleEvent(const SDL_Event& event) override;
  void ApplyBindings(const InputBindings& bindings) override { bindings_ = bindings; }
  void Collect(FrameSample& frame) override;

  bool IsDown(KeyCode key) const;

 private:
  bool AnyDown(const std::vector<KeyCode>& keys) const;
  bool AnyWentDown(const std::vector<KeyCode>& keys) const;

  InputBindings bindings_ = InputBindings::BuiltIn();
  void Down(int code, bool repeat);
  std::array<bool, kKeyCodeEnd> down_{};
  // Went down since the last Collect (a tap inside one frame is still a press).
  std::array<bool, kKeyCodeEnd> wentDown_{};
};

}  // namespace rp
