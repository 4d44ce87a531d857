#pragma once
// The match-length and line-up drop-down handlers. Each takes the index of the newly chosen
// entry and writes one value of the match configuration; nothing is saved.
#include "platform/core/Component.h"

namespace rp {

class OptionsDropDown : public Component {
 public:
  // 0 → 7, 1 → 11, 2 → 21 points; anything else the shortest game (7).
  static void DropdownIndexChangePoints(int index);
  // 0 → 1, 1 → 2, 2 → 3 games to win; anything else 1.
  static void DropdownIndexChangeGames(int index);
};

// Character and racquet indices are stored as chosen; the court players map them to stats.
class PlayerDropDown : public Component {
 public:
  static void DropdownIndexChangeRed(int index);
  static void DropdownIndexChangeBlue(int index);
  static void DropdownIndexRedRacquetType(int index);
  static void DropdownIndexBlueRacquetType(int index);
  static void DubsDropdownIndexChangeP1(int index);
  static void DubsDropdownIndexChangeP2(int index);
  static void DubsDropdownIndexChangeP3(int index);
  static void DubsDropdownIndexChangeP4(int index);
  static void DubsDropdownIndexRedRacquetTypeP1(int index);
  static void DubsDropdownIndexRedRacquetTypeP2(int index);
  static void DubsDropdownIndexRedRacquetTypeP3(int index);
  static void DubsDropdownIndexRedRacquetTypeP4(int index);
};

}  // namespace rp
