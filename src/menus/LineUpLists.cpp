/*
 * Copies drop-down choices into the shared statics that describe the next match. The two
 * match-length handlers translate the index into a number through Pick, while the character and
 * racquet handlers store the index itself. No handler reads what another wrote, so they can run in
 * any order and the last choice for a value stands.
 */
#include "menus/LineUpLists.h"

#include <array>

#include "setup/Register.h"

namespace rp {
namespace {

// N is deduced from the table, so the bounds test follows its length: with {7, 11, 21}, index 2
// gives 21, while -1 and 3 give 7.
template <std::size_t N>
int Pick(const std::array<int, N>& values, int index) {
  return (index >= 0 && index < static_cast<int>(N)) ? values[index] : values[0];
}

}  // namespace

void OptionsDropDown::DropdownIndexChangePoints(int index) {
  PointsStatics::pointsToWin = Pick(std::array{7, 11, 21}, index);
}

void OptionsDropDown::DropdownIndexChangeGames(int index) {
  PointsStatics::gamesToWin = Pick(std::array{1, 2, 3}, index);
}

void PlayerDropDown::DropdownIndexChangeRed(int index) { PlayerMovementStatics::playerType = index; }
void PlayerDropDown::DropdownIndexChangeBlue(int index) { BotMovementStatics::playerType = index; }
void PlayerDropDown::DropdownIndexRedRacquetType(int index) { PlayerMovementStatics::racquetType = index; }
void PlayerDropDown::DropdownIndexBlueRacquetType(int index) { BotMovementStatics::racquetType = index; }
void PlayerDropDown::DubsDropdownIndexChangeP1(int index) { DubP1MoveStatics::playerType = index; }
void PlayerDropDown::DubsDropdownIndexChangeP2(int index) { DubP2MoveStatics::playerType = index; }
void PlayerDropDown::DubsDropdownIndexChangeP3(int index) { DubP3MoveStatics::playerType = index; }
void PlayerDropDown::DubsDropdownIndexChangeP4(int index) { DubP4MoveStatics::playerType = index; }
// The P1 to P4 suffix alone picks the target here; Red in these four names selects nothing.
void PlayerDropDown::DubsDropdownIndexRedRacquetTypeP1(int index) { DubP1MoveStatics::racquetType = index; }
void PlayerDropDown::DubsDropdownIndexRedRacquetTypeP2(int index) { DubP2MoveStatics::racquetType = index; }
void PlayerDropDown::DubsDropdownIndexRedRacquetTypeP3(int index) { DubP3MoveStatics::racquetType = index; }
void PlayerDropDown::DubsDropdownIndexRedRacquetTypeP4(int index) { DubP4MoveStatics::racquetType = index; }

}  // namespace rp
