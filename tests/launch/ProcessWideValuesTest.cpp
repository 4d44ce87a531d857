// One reset reaches every process-wide value: a test that changes them all, as a match, a
// window and the menus would, leaves nothing behind for the next test after the reset.
#include <gtest/gtest.h>

#include "launch/ProcessWideValues.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/ui/TouchInputState.h"
#include "presentation/MatchDecor.h"
#include "scoring/MatchResult.h"
#include "setup/Register.h"

using namespace rp;

// Exercises the registry from both ends. The first test registers two values and two callbacks of
// its own and runs ProcessWide::ResetAll directly; the second dirties the program's real statics
// and goes through ResetProcessWideValues. Both follow one order: settle the starting values,
// change them, reset, compare.
TEST(ProcessWide, KeptValuesComeBackAndResetsRunInOrder) {
  // Static because the registered addresses and the captureless callbacks are used again by resets
  // after this body has returned; plain locals would be gone by then.
  static int number = 7;
  static float fraction = 0.5f;
  static std::vector<int> order;
  // Names unique to this test: the list lives as long as the process, so it runs once.
  static const bool added = [] {
    ProcessWide::Keep("ProcessWideTest::number", &number);
    ProcessWide::Keep("ProcessWideTest::fraction", &fraction);
    ProcessWide::Add("ProcessWideTest::first", [] { order.push_back(1); });
    ProcessWide::Add("ProcessWideTest::second", [] { order.push_back(2); });
    return true;
  }();
  ASSERT_TRUE(added);
  number = 99;
  fraction = -3.0f;
  // Drops entries left by an earlier reset: if the test is repeated in one process, {1, 2} would
  // otherwise grow to {1, 2, 1, 2}.
  order.clear();
  ProcessWide::ResetAll();
  EXPECT_EQ(number, 7);
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ProcessWide, OneResetPutsBackWhatAMatchAWindowAndTheMenusChange) {
  const int quality = Application::qualityLevel;
  const glm::vec3 ambient = RenderSettings::ambientColour;
  const int pointsToWin = PointsStatics::pointsToWin;
  // A step away from the value just read differs from it whatever the default is, so a missed
  // reset cannot pass unnoticed.
  Application::qualityLevel = quality + 1;
  Application::quitRequested = true;
  Application::exitCode = 3;
  Time::timeScale = 0.0f;
  Time::frameCount = 1234;
  RenderSettings::ambientColour = glm::vec3(0.9f);
  RenderSettings::shadowStrength = 0.0f;
  MatchDecorOptions::hallWithoutWindow = true;
  PointsStatics::pointsToWin = pointsToWin + 4;
  BotMovementStatics::difficultyLevel = 4;
  // Even an empty result counts as one to show; the check after the reset is for presence, not
  // content.
  LastMatch::toShow = MatchResult{};
  LastMatch::building.games.push_back({21, 3});
  TouchInputState::instance().SetStick(0, {1.0f, 0.0f});

  ResetProcessWideValues();

  EXPECT_EQ(Application::qualityLevel, quality);
  EXPECT_FALSE(Application::quitRequested);
  EXPECT_EQ(Application::exitCode, 0);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Time::frameCount, 0u);
  EXPECT_EQ(RenderSettings::ambientColour, ambient);
  EXPECT_GT(RenderSettings::shadowStrength, 0.0f);
  EXPECT_FALSE(MatchDecorOptions::hallWithoutWindow);
  EXPECT_EQ(PointsStatics::pointsToWin, pointsToWin);
  EXPECT_EQ(BotMovementStatics::difficultyLevel, 0);
  EXPECT_FALSE(LastMatch::toShow) << "a finished match is not shown by the next test's menu";
  EXPECT_TRUE(LastMatch::building.games.empty());
  EXPECT_EQ(TouchInputState::instance().stick(0), glm::vec2(0.0f));
}
