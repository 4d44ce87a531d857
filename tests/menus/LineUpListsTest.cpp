/*
 * Checks the handlers behind the menu's drop-down lists by calling them directly and reading the
 * register statics they write, with no scene or engine. The register is reset before each case, so
 * a result comes from that one call.
 */
#include <gtest/gtest.h>

#include "menus/LineUpLists.h"
#include "setup/Register.h"

using namespace rp;

TEST(MatchLengthLists, IndexMapsToPointsAndGamesWithShortestForAnythingElse) {
  struct Case {
    int index, points, games;
  };
  // Rows 0 to 2 are the real entries; 3, -1 and 1000 lie outside the list and must fall back to 7
  // points and 1 game, as index 0 does.
  const Case cases[] = {{0, 7, 1}, {1, 11, 2}, {2, 21, 3}, {3, 7, 1}, {-1, 7, 1}, {1000, 7, 1}};
  for (const auto& c : cases) {
    // The last three rows expect the same result, so without the reset a handler that ignored -1
    // could pass on what index 3 left behind.
    ResetRegisterForTests();
    OptionsDropDown::DropdownIndexChangePoints(c.index);
    OptionsDropDown::DropdownIndexChangeGames(c.index);
    EXPECT_EQ(PointsStatics::pointsToWin, c.points) << c.index;
    EXPECT_EQ(PointsStatics::gamesToWin, c.games) << c.index;
  }
}

TEST(LineUpLists, EachHandlerWritesItsOwnSlotUnchanged) {
  struct Case {
    void (*handler)(int);
    int* written;
  };
  const Case cases[] = {
      {PlayerDropDown::DropdownIndexChangeRed, &PlayerMovementStatics::playerType},
      {PlayerDropDown::DropdownIndexChangeBlue, &BotMovementStatics::playerType},
      {PlayerDropDown::DropdownIndexRedRacquetType, &PlayerMovementStatics::racquetType},
      {PlayerDropDown::DropdownIndexBlueRacquetType, &BotMovementStatics::racquetType},
      {PlayerDropDown::DubsDropdownIndexChangeP1, &DubP1MoveStatics::playerType},
      {PlayerDropDown::DubsDropdownIndexChangeP2, &DubP2MoveStatics::playerType},
      {PlayerDropDown::DubsDropdownIndexChangeP3, &DubP3MoveStatics::playerType},
      {PlayerDropDown::DubsDropdownIndexChangeP4, &DubP4MoveStatics::playerType},
      {PlayerDropDown::DubsDropdownIndexRedRacquetTypeP1, &DubP1MoveStatics::racquetType},
      {PlayerDropDown::DubsDropdownIndexRedRacquetTypeP2, &DubP2MoveStatics::racquetType},
      {PlayerDropDown::DubsDropdownIndexRedRacquetTypeP3, &DubP3MoveStatics::racquetType},
      {PlayerDropDown::DubsDropdownIndexRedRacquetTypeP4, &DubP4MoveStatics::racquetType},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ResetRegisterForTests();
    cases[i].handler(2);
    // All twelve slots are read after each call, so a handler that also wrote a neighbour's slot
    // is caught: its own must hold 2, the other eleven 0.
    for (std::size_t j = 0; j < std::size(cases); ++j)
      EXPECT_EQ(*cases[j].written, i == j ? 2 : 0) << "handler " << i << " value " << j;
  }
}
