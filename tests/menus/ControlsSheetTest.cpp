// The Controls screen's rows come from the bindings in use: every action, both keyboard
// players and the pad, serves and jump included.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "menus/ControlsSheet.h"
#include "platform/core/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"

using namespace rp;

// Changes three built-in bindings, installs the set in the input system and compares the rows with
// a fixed table. ControlsRows takes no arguments, so SetBindings has to run before it for the
// changes to appear.
TEST(ControlsSheet, EveryActionWithBothKeyboardPlayersAndThePadFromTheBindingsInUse) {
  Engine engine;
  auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
  InputBindings b = InputBindings::BuiltIn();
  // Players count from 0: index 1 fills the player2 column, hence Right Shift there in the JUMP
  // row.
  b.of(1, Action::Jump).keys = {SDL_SCANCODE_RSHIFT};
  b.of(0, Action::Clear).keys = {SDL_SCANCODE_J};
  // One binding feeds two rows: RB is expected under both DROP and SHORT SERVE.
  b.of(0, Action::Drop).padButtons = {PadButton{false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}};
  input.SetBindings(b);

  const std::vector<ControlsRow> rows = ControlsRows();
  struct Expected {
    const char* starts;
    const char* player1;
    const char* player2;
    const char* pad;
  };
  const Expected expected[] = {
      {"MOVE", "W A S D", "ARROWS", "LEFT STICK or D-PAD"},
      // Every bound key: the laptop keys beside the keypad.
      {"CLEAR", "J", "Keypad 1 / Delete", "Y"},
      {"DRIVE", "K", "Keypad 2 / End", "B"},
      {"DROP", "L", "Keypad 3 / PageDown", "RB"},
      {"JUMP", "Space", "Right Shift", "A"},
      {"SHORT SERVE", "L", "Keypad 3 / PageDown", "RB"},
      {"LONG SERVE", "J", "Keypad 1 / Delete", "Y"},
  };
  // Fatal on purpose: the loop indexes expected by the row count.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].action);
    // A prefix test: rfind from position 0 can match only at the start, so a caption may continue
    // after the expected word.
    EXPECT_EQ(rows[i].action.rfind(expected[i].starts, 0), 0u);
    EXPECT_EQ(rows[i].player1, expected[i].player1);
    EXPECT_EQ(rows[i].player2, expected[i].player2);
    EXPECT_EQ(rows[i].pad, expected[i].pad);
  }
}
