#pragma once
// One line for each character and racquet of the menus' lists saying what it changes, worked
// out from the stat tables themselves so the words never drift from the numbers: each stat
// that differs from the all-rounder (characters) or the balanced racquet (racquets), as a
// percentage, strongest change first.
#include <string>
#include <vector>

namespace rp {

// The lists' entries in index order.
inline const std::vector<std::string> kCharacterNames{"ALL-ROUNDER", "POWER", "SPEED", "PRECISION"};
inline const std::vector<std::string> kRacquetNames{"BALANCED", "QUICK", "HEAVY"};

// "Aim error +33%, smash power +22%, speed -3%"; the reference entry says it is the middle.
std::string CharacterDescription(int playerType);
std::string RacquetDescription(int racquetType);

}  // namespace rp
