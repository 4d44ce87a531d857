#pragma once
// What the Controls screen lists: every action a court player has, with the key of each of the
// two keyboard players and the pad's button, read from the bindings in use, and the lines that
// say when a swing reaches the shuttle and how the menus work.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rp {

class Text;

struct ControlsRow {
  std::string action;  // "CLEAR - high and deep"
  std::string player1;
  std::string player2;
  std::string pad;
};

std::vector<ControlsRow> ControlsRows();

// What the Controls screen lists on a phone: each touch control, where it sits and what it does.
struct TouchControlsRow {
  std::string control;  // "JUMP"
  std::string place;    // "big button under the right thumb"
  std::string use;      // "hold; jump smashes from high up"
};

std::vector<TouchControlsRow> TouchControlsRows();

// The sheet on screen: its cells are read again from the bindings each time it is shown, so
// a change made on the CHANGE CONTROLS screen shows here at once.
class ControlsSheetView : public Component {
 public:
  std::vector<std::array<Text*, 4>> cells;  // one entry per ControlsRows() row
  void OnEnable() override;
};

inline constexpr const char* kSwingReachLine =
    "A shot hits if the shuttle reaches you within 0.2 s of the press, on your own half.";
inline constexpr const char* kTouchTwoPeopleLine =
    "TWO PEOPLE  each holds one end of the device: the same controls face each person on their half.";
inline constexpr const char* kMenuKeysLine =
    "MENUS  arrows or d-pad, ENTER or A, ESCAPE or B     IN A MATCH  ESCAPE or START pauses     F11  fullscreen";

}  // namespace rp
