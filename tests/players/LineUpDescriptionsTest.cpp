// The lists' one-line descriptions follow the stat tables: each stat that differs from the
// reference entry, as a percentage, strongest first.
#include <gtest/gtest.h>

#include "players/LineUpDescriptions.h"

using namespace rp;

TEST(LineUpDescriptions, SayWhatEachEntryChangesFromItsValues) {
  struct Case {
    bool racquet;
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {false, 0, "Even: speed, aim and smash power all in the middle"},
      {false, 1, "Aim error +33%, smash power +22%, speed -3%"},
      {false, 2, "Aim error +33%, speed +6%, smash power -4%"},
      {false, 3, "Aim error -67%, smash power -4%, speed -3%"},
      {false, 99, "Even: speed, aim and smash power all in the middle"},  // unknown: the all-rounder
      {true, 0, "Even: swing speed and smash power in the middle"},
      {true, 1, "Swing speed +13%, smash power -4%"},
      {true, 2, "Swing speed -10%, smash power +4%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.racquet ? RacquetDescription(c.index) : CharacterDescription(c.index), c.expected)
        << (c.racquet ? "racquet " : "character ") << c.index;
  EXPECT_EQ(kCharacterNames.size(), 4u);
  EXPECT_EQ(kRacquetNames.size(), 3u);
}
