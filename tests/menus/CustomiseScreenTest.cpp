// The customise screen of the real main menu, used as a player uses it: mouse clicks on its
// buttons and Enter on the focused one. Each press must change the progression values and
// the labels exactly, and SAVE / RESET PROGRESS must reach the progression file.
#include <gtest/gtest.h>

#include "menus/MenuSceneFixture.h"
#include "platform/ui/Image.h"
#include "progression/SaveSystem.h"
#include "scenes/CustomiseScreen.h"

using namespace rp;
using N = CustomiseScreenNames;
using PM = PlayerMovementStatics;

namespace {

class CustomiseScreenTest : public test::MenuSceneFixture {
 protected:
  // A career at level 6 with 5 of its 25 points still to spend.
  void SetUp() override {
    PM::playerLevel = 6;
    PM::playerEXP = 12.0f;
    PM::playerPoints = 5;
    PM::speedBoost = 10;
    PM::accuracyBoost = 4;
    PM::smashPowerBoost = 6;
    PM::energyBoost = 0;
    ASSERT_TRUE(SaveSystem::SavePlayer());
    OpenMenu();
    Click("TitleScreen CUSTOMISE");
    engine.RunFrame();  // the screen's components start
    ASSERT_EQ(screens().current(), MenuNames::kCustomiseScreen);
  }
  std::vector<std::string> Labels() {
    return {TextOf(N::kLevel), TextOf(N::kExperience), TextOf(N::kPoints), TextOf(N::kSpeed),
            TextOf(N::kAccuracy), TextOf(N::kPower), TextOf(N::kEnergy)};
  }
};

TEST_F(CustomiseScreenTest, ShowsTheSavedCareerWhenOpened) {
  // Level 6 needs 5 x 2.5^sqrt(5) = 38.89...; 12 of it is 30.86 %.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Level: 6", "XP: 31%", "Points: 5", "Speed: +10%", "Accuracy: +8%",
                                                 "Power: +6%", "Energy Regen: +0%"}));
  EXPECT_EQ(events().selectedObject(), &Find(N::kSpeedPlus)) << "keyboard and pad players start on the first +";
}

TEST_F(CustomiseScreenTest, PlusButtonsSpendOnePointEachUntilNoneIsLeft) {
  Click(N::kSpeedPlus);
  Click(N::kAccuracyPlus);
  Click(N::kPowerPlus);
  Click(N::kEnergyPlus);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Level: 6", "XP: 31%", "Points: 1", "Speed: +11%", "Accuracy: +10%",
                                                 "Power: +7%", "Energy Regen: +1%"}));
  EXPECT_EQ(PM::speedBoost, 11);
  EXPECT_EQ(PM::accuracyBoost, 5);
  EXPECT_EQ(PM::smashPowerBoost, 7);
  EXPECT_EQ(PM::energyBoost, 1);
  // Enter on the focused + (the speed one) spends the last point; then nothing more moves.
  events().SetSelected(&Find(N::kSpeedPlus));
  Key(SDLK_RETURN);
  EXPECT_EQ(PM::speedBoost, 12);
  EXPECT_EQ(PM::playerPoints, 0);
  Click(N::kEnergyPlus);
  EXPECT_EQ(PM::energyBoost, 1);
  EXPECT_EQ(TextOf(N::kPoints), "Points: 0");
  EXPECT_EQ(TextOf(N::kSpeed), "Speed: +12%");
  EXPECT_EQ(PM::playerPoints + PM::speedBoost + PM::accuracyBoost + PM::smashPowerBoost + PM::energyBoost, 25);
}

TEST_F(CustomiseScreenTest, ResetStatPointsGivesEveryPointBack) {
  Click(N::kResetStats);
  EXPECT_EQ(PM::playerPoints, 25);
  EXPECT_EQ(PM::speedBoost + PM::accuracyBoost + PM::smashPowerBoost + PM::energyBoost, 0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Level: 6", "XP: 31%", "Points: 25", "Speed: +0%", "Accuracy: +0%",
                                                 "Power: +0%", "Energy Regen: +0%"}));
}

TEST_F(CustomiseScreenTest, TheRacquetListSetsTheRacquetOfSlotOne) {
  Choose(N::kRacquet, 2);
  EXPECT_EQ(PM::racquetType, 2);
  EXPECT_EQ(BotMovementStatics::racquetType, 0);
  Choose(N::kRacquet, 1);
  EXPECT_EQ(PM::racquetType, 1);
}

TEST_F(CustomiseScreenTest, SaveWritesWhatWasSpent) {
  Click(N::kPowerPlus);
  Click(N::kPowerPlus);
  Click(N::kSave);
  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 6);
  EXPECT_EQ(saved->points, 3);
  EXPECT_EQ(saved->pwrBST, 8);
  EXPECT_FLOAT_EQ(saved->exp, 12.0f);
}

TEST_F(CustomiseScreenTest, ResetProgressAsksFirstAndNoKeepsTheCareer) {
  const std::vector<std::string> before = Labels();
  // Three ways of saying no: Enter on the focused answer, the NO button, Escape.
  const char* ways[] = {"Enter", "NO", "Escape"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    Click(N::kResetProgress);
    ASSERT_EQ(screens().current(), N::kResetConfirm);
    EXPECT_EQ(TextOf(N::kResetQuestion), "Reset your career to level 1? This cannot be undone.");
    EXPECT_EQ(events().selectedObject(), &Find(N::kResetNo)) << "the default answer is NO";
    EXPECT_EQ(PM::playerLevel, 6) << "nothing is reset while the question is open";
    if (way == std::string("Enter")) Key(SDLK_RETURN);
    else if (way == std::string("NO")) Click(N::kResetNo);
    else Key(SDLK_ESCAPE);
    EXPECT_EQ(screens().current(), MenuNames::kCustomiseScreen);
    EXPECT_EQ(PM::playerLevel, 6);
    EXPECT_EQ(PM::playerPoints, 5);
    EXPECT_EQ(Labels(), before);
    const auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level, 6);
  }
}

TEST_F(CustomiseScreenTest, ResetProgressYesStartsTheCareerAgainAndEveryLabelShowsIt) {
  Click(N::kResetProgress);
  Click(N::kResetYes);
  EXPECT_EQ(screens().current(), MenuNames::kCustomiseScreen);
  EXPECT_EQ(PM::playerLevel, 1);
  EXPECT_EQ(PM::playerEXP, 0.0f);
  EXPECT_EQ(PM::playerPoints + PM::speedBoost + PM::accuracyBoost + PM::smashPowerBoost + PM::energyBoost, 0);
  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 1);
  EXPECT_EQ(saved->spdBST, 0);
  // The labels on show say so at once, the experience bar too.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Level: 1", "XP: 0%", "Points: 0", "Speed: +0%", "Accuracy: +0%",
                                                 "Power: +0%", "Energy Regen: +0%"}));
  EXPECT_FLOAT_EQ(Find(std::string(N::kExperienceBar) + " Fill").GetComponent<Image>()->fillAmount(), 0.0f);
  // And the title's level line.
  Click(N::kBack);
  EXPECT_EQ(TextOf(MenuNames::kLevelLine), "LEVEL 1");
}

TEST_F(CustomiseScreenTest, BackAndEscapeReturnToTheTitle) {
  Click(N::kBack);
  EXPECT_EQ(screens().current(), MenuNames::kTitleScreen);
  Click("TitleScreen CUSTOMISE");
  EXPECT_EQ(screens().current(), MenuNames::kCustomiseScreen);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(screens().current(), MenuNames::kTitleScreen);
}

}  // namespace
