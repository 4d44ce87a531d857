// The menu's way into training: TRAINING, then FOOTWORK, or RACQUET with its three shot
// toggles and START. Pressed with the mouse as a player would.
#include "menus/MenuSceneFixture.h"

#include "platform/core/SceneManager.h"

namespace rp::test {
namespace {

class TrainingScreensTest : public MenuSceneFixture {
 protected:
  TrainingScreensTest() {
    engine.scenes().Register(2, "training stand-in", [this](Scene& s) {
      trainingLoads++;
      s.CreateObject("Training");
    });
  }
  int trainingLoads = 0;
};

TEST_F(TrainingScreensTest, FootworkStartsTheFootworkDrill) {
  OpenMenu();
  Click("TitleScreen TRAINING");
  EXPECT_EQ(screens().current(), MenuNames::kTrainingScreen);
  Click("TrainingScreen FOOTWORK");
  engine.RunFrame();
  EXPECT_EQ(trainingLoads, 1);
  EXPECT_EQ(TrainingSStatics::trainingType, "move");
}

TEST_F(TrainingScreensTest, RacquetTogglesChooseTheFeedsBeforeTheDrill) {
  CoachStatics::enabledClears = CoachStatics::enabledSmashes = CoachStatics::enabledDrops = false;
  OpenMenu();
  Click("TitleScreen TRAINING");
  Click("TrainingScreen RACQUET");
  EXPECT_EQ(screens().current(), MenuNames::kRacquetScreen);
  // The screen starts with every type on, whatever the last visit left.
  EXPECT_TRUE(CoachStatics::enabledClears && CoachStatics::enabledSmashes && CoachStatics::enabledDrops);
  Click("ClearsToggle");
  Click("SmashesToggle");
  Click("SmashesToggle");
  Click("SmashesToggle");
  EXPECT_FALSE(CoachStatics::enabledClears);
  EXPECT_FALSE(CoachStatics::enabledSmashes);
  EXPECT_TRUE(CoachStatics::enabledDrops);
  Click("RacquetScreen START");
  engine.RunFrame();
  EXPECT_EQ(trainingLoads, 1);
  EXPECT_EQ(TrainingSStatics::trainingType, "racquet");
  EXPECT_FALSE(CoachStatics::enabledClears) << "the choice reaches the drill";
  EXPECT_TRUE(CoachStatics::enabledDrops);
}

}  // namespace
}  // namespace rp::test
