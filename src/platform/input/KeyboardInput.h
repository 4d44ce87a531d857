#pragma once
// The keyboard, read from the key events the event pump delivers. Key state is tracked here
// from those events (not asked of SDL), so it needs no window and tests can inject keys
// through EventPump::Dispatch. Windowed runs get events only once SDL video is up.
#include <array>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"

namespace rp {

class KeyboardInput : public InputSource {
 public:
  void HandleEvent(const SDL_Event& event) override;
  void ApplyBindings(const InputBindings& bindings) override { bindings_ = bindings; }
  void Collect(FrameSample& frame) override;

  bool IsDown(SDL_Scancode key) const;

 private:
  bool AnyDown(const std::vector<SDL_Scancode>& keys) const;
  bool AnyWentDown(const std::vector<SDL_Scancode>& keys) const;

  InputBindings bindings_ = InputBindings::BuiltIn();
  std::array<bool, SDL_NUM_SCANCODES> down_{};
  // Went down since the last Collect (a tap inside one frame is still a press).
  std::array<bool, SDL_NUM_SCANCODES> wentDown_{};
};

}  // namespace rp
