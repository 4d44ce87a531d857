#include "menus/ControlsSheet.h"

#include "platform/input/ControlLabels.h"
#include "platform/ui/Text.h"

namespace rp {
namespace {

// Input players 0 and 1 are the two keyboard players; the pad column shows player 0's
// buttons (every pad has the same ones unless the bindings file says otherwise).
// Every bound key is listed, the second keyboard player's laptop keys beside the keypad.
ControlsRow Row(const std::string& caption, const char* action) {
  return {caption, AllKeys(0, action), AllKeys(1, action), ButtonLabel(0, action).pad};
}

}  // namespace

std::vector<ControlsRow> ControlsRows() {
  const ControlLabel move1 = MoveLabel(0), move2 = MoveLabel(1);
  std::vector<ControlsRow> rows;
  rows.push_back({"MOVE", move1.key, move2.key, move1.pad});
  rows.push_back(Row("CLEAR - high to the back", "Clear"));
  rows.push_back(Row("DRIVE - flat and fast; a smash from high up", "Drive"));
  rows.push_back(Row("DROP - just over the net", "Drop"));
  rows.push_back(Row("JUMP - hold; jump smashes from high up", "Jump"));
  // The court players serve with the shot buttons: "Drop" short, "Clear" long.
  rows.push_back(Row("SHORT SERVE - when it is your serve", "Drop"));
  rows.push_back(Row("LONG SERVE - when it is your serve", "Clear"));
  return rows;
}

std::vector<TouchControlsRow> TouchControlsRows() {
  // Where the phone layout puts them (presentation/PhoneControls): the stick under the left
  // thumb, the shots in an arc around the jump button under the right thumb.
  return {
      {"STICK", "under the left thumb", "move about the court"},
      {"CLEAR", "right thumb, top of the arc", "high to the back; a long serve"},
      {"DRIVE", "right thumb, middle of the arc", "flat and fast; a smash from high up"},
      {"DROP", "right thumb, left end of the arc", "just over the net; a short serve"},
      {"JUMP", "big button under the right thumb", "hold; jump smashes from high up"},
      {"MENU", "bottom left corner", "pauses the match"},
  };
}

void ControlsSheetView::OnEnable() {
  const std::vector<ControlsRow> rows = ControlsRows();
  for (std::size_t i = 0; i < rows.size() && i < cells.size(); ++i) {
    const std::string texts[] = {rows[i].action, rows[i].player1, rows[i].player2, rows[i].pad};
    for (std::size_t c = 0; c < 4; ++c)
      if (cells[i][c]) cells[i][c]->text = texts[c];
  }
}

}  // namespace rp
