/*
 * Builds the customise menu in a small scene, presses its buttons by calling their methods, and
 * compares the label texts and the progression values. The progression sits in static fields of
 * PlayerMovementStatics, so the tests and the menu share it, and it outlives each engine unless it
 * is reset. Values meant for the level and experience labels must be set before the scene opens,
 * because a later points refresh leaves those two alone.
 */
#include "menus/CustomizeMenu.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "setup/Register.h"

using namespace rp;
using PM = PlayerMovementStatics;

namespace {

// The customise screen as a scene of its own, driven by the real frame loop: the menu and
// its seven labels.
struct CustomizeMenuTest : ::testing::Test {
  // The reset runs on both sides of a test: before it, so that values left by other tests do not
  // count, and after it, so that none are left behind.
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override { ResetRegisterForTests(); }
  // The builder runs inside LoadSceneNow, and that is when menu gets its value. The labels are
  // attached there, before RunFrame, because the first frame fills them.
  CustomizeMenu& Open() {
    engine.scenes().Register(0, "customise", [this](Scene& scene) {
      Object& screen = scene.CreateObject("Customise");
      menu = &screen.AddComponent<CustomizeMenu>();
      auto label = [&](const char* name) {
        return &scene.CreateObject(name, "Untagged", &screen).AddComponent<Text>();
      };
      menu->levelText = label("Level");
      menu->expText = label("Experience");
      menu->pointsText = label("Points");
      menu->spdText = label("Speed");
      menu->accText = label("Accuracy");
      menu->pwrText = label("Power");
      menu->nrgText = label("Energy");
    });
    engine.LoadSceneNow(0);
    engine.RunFrame();
    return *menu;
  }
  Engine engine;
  CustomizeMenu* menu = nullptr;
};

// The order must match the fields of CustomizeLabels. All of them are texts, so a swapped pair
// would still compile.
CustomizeLabels Shown(const CustomizeMenu& m) {
  return {m.levelText->text, m.expText->text, m.pointsText->text, m.spdText->text,
          m.accText->text, m.pwrText->text, m.nrgText->text};
}

TEST_F(CustomizeMenuTest, FreshInstallShowsLevelOneAndNothingSpent) {
  CustomizeMenu& m = Open();
  EXPECT_EQ(Shown(m), (CustomizeLabels{"Level: 1", "XP: 0%", "Points: 0", "Speed: +0%", "Accuracy: +0%", "Power: +0%",
                                       "Energy Regen: +0%"}));
}

TEST_F(CustomizeMenuTest, StartShowsTheProgression) {
  PM::playerLevel = 12;
  PM::playerEXP = 0.625f * 5.0f * 8.0f;  // not a round share of level 12's requirement
  PM::playerPoints = 1234;
  PM::speedBoost = 10;
  // The accuracy label shows two per cent for each point, so 45 reads +90%; the other three boosts
  // show one for one.
  PM::accuracyBoost = 45;
  PM::smashPowerBoost = 3;
  PM::energyBoost = 50;
  CustomizeMenu& m = Open();
  EXPECT_EQ(m.levelText->text, "Level: 12");
  EXPECT_EQ(m.pointsText->text, "Points: 1234");
  EXPECT_EQ(m.spdText->text, "Speed: +10%");
  EXPECT_EQ(m.accText->text, "Accuracy: +90%");
  EXPECT_EQ(m.pwrText->text, "Power: +3%");
  EXPECT_EQ(m.nrgText->text, "Energy Regen: +50%");
  // This also covers the experience label, whose text is not spelled out above.
  EXPECT_EQ(Shown(m), CustomizeMenu::LabelTexts());
}

// The two shares tell the rounding rule apart: rounding half up would give 13 and 18, cutting off
// 12 and 17.
TEST_F(CustomizeMenuTest, ExperienceLabelRoundsHalfToEven) {
  PM::playerEXP = 0.625f;  // 12.5 % of level 1's 5
  EXPECT_EQ(CustomizeMenu::LabelTexts().expText, "XP: 12%");
  PM::playerEXP = 0.875f;  // 17.5 %
  EXPECT_EQ(CustomizeMenu::LabelTexts().expText, "XP: 18%");
  PM::playerLevel = 30;
  PM::playerEXP = 1.0e6f;
  // The share is not held at 100 %, so the text grows longer.
  EXPECT_GT(CustomizeMenu::LabelTexts().expText.size(), std::string("XP: 100%").size());
}

TEST_F(CustomizeMenuTest, SpendingStopsAtEachCap) {
  // The caps add up to 195, so with 1000 points it is the cap that stops the spending, never a
  // lack of points.
  PM::playerPoints = 1000;
  CustomizeMenu& m = Open();
  struct Boost {
    void (CustomizeMenu::*press)();
    int* value;
    int cap;
    const std::string* label;
    std::string full;
  };
  const Boost boosts[] = {
      {&CustomizeMenu::IncreaseSpeed, &PM::speedBoost, 50, &m.spdText->text, "Speed: +50%"},
      {&CustomizeMenu::IncreaseAccuracy, &PM::accuracyBoost, 45, &m.accText->text, "Accuracy: +90%"},
      {&CustomizeMenu::IncreaseSmashPower, &PM::smashPowerBoost, 50, &m.pwrText->text, "Power: +50%"},
      {&CustomizeMenu::IncreaseEnergy, &PM::energyBoost, 50, &m.nrgText->text, "Energy Regen: +50%"},
  };
  int spent = 0;
  for (const Boost& boost : boosts) {
    // Sixty presses go past every cap; the ones beyond it must not cost a point.
    for (int press = 0; press < 60; ++press) (m.*boost.press)();
    spent += boost.cap;
    EXPECT_EQ(*boost.value, boost.cap);
    EXPECT_EQ(*boost.label, boost.full);
    EXPECT_EQ(PM::playerPoints, 1000 - spent);
    EXPECT_EQ(m.pointsText->text, "Points: " + std::to_string(1000 - spent));
  }
}

TEST_F(CustomizeMenuTest, WithoutPointsPressesChangeNothingButRefresh) {
  CustomizeMenu& m = Open();
  for (void (CustomizeMenu::*press)() : {&CustomizeMenu::IncreaseSpeed, &CustomizeMenu::IncreaseAccuracy,
                                         &CustomizeMenu::IncreaseSmashPower, &CustomizeMenu::IncreaseEnergy}) {
    // The marker text shows that a press rewrites these labels even when it spends nothing. Level
    // and experience are left out because this refresh does not touch them.
    for (Text* label : {m.pointsText, m.spdText, m.accText, m.pwrText, m.nrgText}) label->text = "stale";
    (m.*press)();
    EXPECT_EQ(PM::playerPoints, 0);
    EXPECT_EQ(PM::speedBoost + PM::accuracyBoost + PM::smashPowerBoost + PM::energyBoost, 0);
    EXPECT_EQ(m.pointsText->text, "Points: 0");
    EXPECT_EQ(m.spdText->text, "Speed: +0%");
    EXPECT_EQ(m.accText->text, "Accuracy: +0%");
    EXPECT_EQ(m.pwrText->text, "Power: +0%");
    EXPECT_EQ(m.nrgText->text, "Energy Regen: +0%");
  }
}

TEST_F(CustomizeMenuTest, ResetAtLevelSixGivesBackTwentyFive) {
  PM::playerLevel = 6;
  PM::playerPoints = 25;
  CustomizeMenu& m = Open();
  for (int i = 0; i < 10; ++i) m.IncreaseSpeed();
  for (int i = 0; i < 8; ++i) m.IncreaseAccuracy();
  for (int i = 0; i < 4; ++i) m.IncreaseSmashPower();
  // 10 + 8 + 4 = 22 of the 25 points are gone, so the last two of these five presses do nothing.
  for (int i = 0; i < 5; ++i) m.IncreaseEnergy();  // only 3 points are left for energy
  EXPECT_EQ(PM::playerPoints, 0);
  EXPECT_EQ(PM::energyBoost, 3);
  m.ResetStatPoints();
  EXPECT_EQ(PM::playerPoints, 25);
  EXPECT_EQ(PM::speedBoost + PM::accuracyBoost + PM::smashPowerBoost + PM::energyBoost, 0);
  EXPECT_EQ(m.pointsText->text, "Points: 25");
  EXPECT_EQ(m.accText->text, "Accuracy: +0%");
}

TEST_F(CustomizeMenuTest, PointsUpdateLeavesLevelAndExperienceLabels) {
  CustomizeMenu& m = Open();
  // These change after the first frame, so the two labels checked below still show the starting
  // values.
  PM::playerLevel = 9;
  PM::playerEXP = 3.0f;
  PM::playerPoints = 40;
  m.PointsUpdate();
  EXPECT_EQ(m.levelText->text, "Level: 1");
  EXPECT_EQ(m.expText->text, "XP: 0%");
  EXPECT_EQ(m.pointsText->text, "Points: 40");
}

}  // namespace

// There is no fixture here, so the test resets the shared progression itself at both ends.
TEST(CustomizeMenuLabels, AMissingLabelIsSkippedAndTheOthersAreFilled) {
  ResetRegisterForTests();
  PM::playerPoints = 3;
  Engine engine;
  Text* points = nullptr;
  engine.scenes().Register(0, "customise", [&points](Scene& scene) {
    Object& screen = scene.CreateObject("Customise");
    auto& menu = screen.AddComponent<CustomizeMenu>();
    points = &scene.CreateObject("Points", "Untagged", &screen).AddComponent<Text>();
    menu.pointsText = points;
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  EXPECT_EQ(points->text, "Points: 3");
  // The speed label is one of the missing ones, yet the press must still spend a point and refresh
  // the label that exists.
  engine.scenes().active()->FindComponent<CustomizeMenu>()->IncreaseSpeed();
  EXPECT_EQ(points->text, "Points: 2");
  EXPECT_EQ(PM::speedBoost, 1);
  ResetRegisterForTests();
}
