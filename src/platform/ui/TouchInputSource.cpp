#include "platform/ui/TouchInputSource.h"

#include "platform/ui/TouchInputState.h"

namespace rp {
namespace {

// The touch state names its buttons in the same order as the input actions.
static_assert(TouchInputState::kButtons.size() == kButtonCount);
static_assert(TouchInputState::kPlayers == kInputPlayers);

}  // namespace

TouchInputSource::TouchInputSource() {
  const TouchInputState& touch = TouchInputState::instance();
  for (int p = 0; p < kInputPlayers; ++p)
    for (int b = 0; b < kButtonCount; ++b) reported_[p][b] = touch.PressCount(p, ActionName(ButtonAction(b)));
}

void TouchInputSource::Collect(FrameSample& frame) {
  const TouchInputState& touch = TouchInputState::instance();
  for (int p = 0; p < kInputPlayers; ++p) {
    ActionSample& s = frame[p];
    s.axis(Action::MoveHorizontal) = touch.Axis(p, ActionName(Action::MoveHorizontal));
    s.axis(Action::MoveVertical) = touch.Axis(p, ActionName(Action::MoveVertical));
    for (int b = 0; b < kButtonCount; ++b) {
      const Action action = ButtonAction(b);
      const std::uint32_t count = touch.PressCount(p, ActionName(action));
      s.heldButton(action) = touch.Held(p, ActionName(action));
      // A reset state counts from zero again: only growth is a press.
      s.pressedButton(action) = count > reported_[p][b];
      reported_[p][b] = count;
    }
  }
}

}  // namespace rp
