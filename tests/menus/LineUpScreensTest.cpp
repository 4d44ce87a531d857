// The line-up screens as a player meets them on the way to a match: only the lists that change
// the match about to be played are shown, closed up under each other, and each shows the value
// the match will use (the racquet chosen in CUSTOMISE on the MATCH screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuSceneFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CustomiseScreen.h"

using namespace rp;

namespace {

class LineUpScreens : public test::MenuSceneFixture {
 protected:
  void SetUp() override { OpenMenu(); }
  // The lists of the open screen a person can see, top to bottom.
  std::vector<std::string> ShownLists(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const std::string& name : names)
      if (Find(name).activeInHierarchy()) shown.push_back(name);
    return shown;
  }
  float Y(const std::string& name) { return Find(name).GetComponent<RectTransform>()->anchoredPosition.y; }
  int Value(const std::string& name) { return Find(name).GetComponent<Dropdown>()->value(); }
};

const std::vector<std::string> kSinglesLists{"PointsList",    "GamesList",  "RedCharacter",
                                             "RedRacquet",    "BlueCharacter", "BlueRacquet"};

TEST_F(LineUpScreens, SinglesShowsOnlyTheListsThatChangeTheMatch) {
  struct Case {
    const char* what;
    std::vector<std::string> path;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"against the computer", {"TitleScreen SINGLES", "SinglesScreen VS COMPUTER", "StrengthScreen EASY"},
       {"PointsList", "GamesList", "RedRacquet"}},
      {"two people", {"TitleScreen SINGLES", "SinglesScreen TWO PLAYERS"},
       {"PointsList", "GamesList", "RedCharacter", "BlueCharacter", "BlueRacquet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMenu();
    for (const std::string& button : c.path) Click(button);
    ASSERT_EQ(screens().current(), MenuNames::kLineUpScreen);
    EXPECT_EQ(ShownLists(kSinglesLists), c.shown);
    // Closed up: one row step between shown lists, the first where the screen starts.
    for (size_t i = 1; i < c.shown.size(); ++i)
      EXPECT_FLOAT_EQ(Y(c.shown[i - 1]) - Y(c.shown[i]), 66.0f) << c.shown[i];
    EXPECT_FLOAT_EQ(Y(c.shown[0]), Y("PointsList"));
  }
}

TEST_F(LineUpScreens, TheRacquetChosenInCustomiseIsTheOneTheMatchScreenShows) {
  Click("TitleScreen CUSTOMISE");
  Choose(CustomiseScreenNames::kRacquet, 2);  // HEAVY
  Click(CustomiseScreenNames::kBack);
  for (const char* button : {"TitleScreen SINGLES", "SinglesScreen VS COMPUTER", "StrengthScreen MEDIUM"}) Click(button);
  EXPECT_EQ(Value("RedRacquet"), 2);
  EXPECT_EQ(TextOf("RedRacquet Description"), TextOf(CustomiseScreenNames::kRacquetDescription));
  // And a choice here is the career's racquet too.
  Choose("RedRacquet", 1);
  EXPECT_EQ(PlayerMovementStatics::racquetType, 1);
}

TEST_F(LineUpScreens, TheMatchLengthShowsWhatTheMatchWillPlay) {
  PointsStatics::pointsToWin = 21;
  PointsStatics::gamesToWin = 2;
  for (const char* button : {"TitleScreen SINGLES", "SinglesScreen TWO PLAYERS"}) Click(button);
  EXPECT_EQ(Value("PointsList"), 2);
  EXPECT_EQ(Value("GamesList"), 1);
  EXPECT_EQ(PointsStatics::pointsToWin, 21);
}

TEST_F(LineUpScreens, DoublesShowsEachSlotsListsByWhoPlaysIt) {
  const std::vector<std::string> lists{"DubsSlot1Character", "DubsSlot1Racquet", "DubsSlot2Character",
                                       "DubsSlot3Character", "DubsSlot4Character"};
  struct Case {
    const char* what;
    std::vector<std::string> path;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      // The career plays slot 1 beside a computer partner: its base and boosts, with its racquet.
      {"computer partner", {"DoublesScreen COMPUTER PARTNER", "DoublesStrengthScreen EASY"}, {"DubsSlot1Racquet"}},
      {"two vs computer", {"DoublesScreen TWO VS COMPUTER", "DoublesStrengthScreen EASY"},
       {"DubsSlot1Character", "DubsSlot3Character"}},
      {"four players", {"DoublesScreen FOUR PLAYERS"},
       {"DubsSlot1Character", "DubsSlot2Character", "DubsSlot3Character", "DubsSlot4Character"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMenu();
    Click("TitleScreen DOUBLES");
    for (const std::string& button : c.path) Click(button);
    ASSERT_EQ(screens().current(), MenuNames::kDoublesLineUpScreen);
    EXPECT_EQ(ShownLists(lists), c.shown);
    EXPECT_TRUE(Find("DubsPointsList").activeInHierarchy());
    EXPECT_TRUE(Find("DubsGamesList").activeInHierarchy());
  }
  // Slot 1's racquet closes up into its character's row.
  EXPECT_FLOAT_EQ(Y("DubsSlot1Character"), Y("DubsSlot2Character"));
  OpenMenu();
  for (const char* button : {"TitleScreen DOUBLES", "DoublesScreen COMPUTER PARTNER", "DoublesStrengthScreen EASY"})
    Click(button);
  EXPECT_FLOAT_EQ(Y("DubsSlot1Racquet"), Y("DubsSlot2Character"));
}

}  // namespace
