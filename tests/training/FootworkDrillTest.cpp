// The footwork drill in the real training scene: opening, countdown, clock, cubes and result.
#include "training/TrainingSceneFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "players/HumanController.h"

namespace rp::testing {
namespace {

// Plays the footwork drill frame by frame in the training scene and checks its countdown, clock,
// cube order, score and return to the menu. Each test calls Start, then polls until the shared
// timerOn flag turns true; one extra frame is run before the clock or score text is read. The
// scoring tests teleport the player onto the cubes, so their results do not depend on walking
// speed. Collected cubes stay in the scene switched off, which keeps the newest one at the back of
// the list.
class FootworkDrillTest : public TrainingSceneTest {
 protected:
  // Runs until the clock starts; returns every distinct clock text seen on the way.
  std::vector<std::string> RunUntilGo() {
    std::vector<std::string> shown{scene.training->timerText};
    engine.RunUntil(
        [&] {
          // Comparing with the last entry stores a text held for many frames only once. The list
          // starts with the current text, so back() is valid on the first poll.
          if (shown.back() != scene.training->timerText) shown.push_back(scene.training->timerText);
          return TrainingSStatics::timerOn;
        },
        8 * 60);
    return shown;
  }
  // Walks the player onto the newest cube (a teleport) and lets the trigger see it.
  void CollectCube() {
    const std::vector<Object*> cubes = Cubes();
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_FALSE(cubes.empty());
    const glm::vec3 at = cubes.back()->transform.position();
    // Only x and z come from the cube: its centre sits at 0.5, while the player's feet belong at
    // floor height.
    Teleport(*scene.player, {at.x, 0.05f, at.z});
    engine.RunFrames(3);
  }
  int SpotOf(const Object* cube) const {
    const glm::vec3 at = cube->transform.position();
    for (int i = 0; i < TrainingS::kCubeSpots; ++i) {
      const glm::vec3 spot = scene.training->movePoints[static_cast<size_t>(i)]->position();
      // Height is ignored and the match is by position, so the result is an index into movePoints,
      // or -1 when the cube stands on none of them.
      if (std::fabs(spot.x - at.x) < 1e-4f && std::fabs(spot.z - at.z) < 1e-4f) return i;
    }
    return -1;
  }
};

TEST_F(FootworkDrillTest, CountdownBeforeTheClockAndNoCubeUntilGo) {
  Start("move");
  EXPECT_EQ(scene.training->winText, "Collect the cubes! Make sure to return to base position!");
  EXPECT_FALSE(scene.coach->object().activeSelf()) << "no coach in the footwork drill";
  // A person pushing the stick and pressing a shot all through the countdown goes nowhere.
  scripted().SetAxis(0, "Move Vertical", 1.0f);
  std::size_t cubesBeforeGo = 0;
  bool swungBeforeGo = false;
  std::vector<std::string> shown{scene.training->timerText};
  engine.RunUntil(
      [&] {
        // Pressed anew on every poll, so a swing let through in any single countdown frame would
        // be caught.
        scripted().Press(0, "Clear");
        swungBeforeGo = swungBeforeGo || static_cast<HumanController&>(scene.player->controller()).detectHit;
        // Summed over the polls before the clock runs; a cube that comes out together with GO! is
        // not counted.
        if (!TrainingSStatics::timerOn) cubesBeforeGo += Cubes().size();
        if (shown.back() != scene.training->timerText) shown.push_back(scene.training->timerText);
        return TrainingSStatics::timerOn;
      },
      8 * 60);
  EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", "GO!"}));
  EXPECT_NEAR(Time::unscaledTime, 5.0, 2.0 / 60.0) << "the clock starts 5 s after the scene";
  EXPECT_EQ(cubesBeforeGo, 0u);
  EXPECT_FALSE(swungBeforeGo);
  EXPECT_NEAR(FromReadySpot(), 0.0f, 0.01f);

  // After GO! the stick moves the player (once the last press's swing lock of 0.45 s is
  // over) and the first cube is out.
  engine.RunFrames(60);
  // Sixty frames are 1 s; less the 0.45 s lock, about 0.55 s remains for the walk.
  EXPECT_GT(FromReadySpot(), 0.5f);
  EXPECT_EQ(Cubes().size(), 1u);
}

TEST_F(FootworkDrillTest, ClockShowsThirtyToZeroThenTheResultAndTheMenu) {
  Start("move");
  RunUntilGo();
  engine.RunFrame();
  EXPECT_EQ(scene.training->timerText, "30");
  std::string last;
  double resultAt = -1.0;
  engine.RunUntil(
      [&] {
        if (TrainingSStatics::timerOn) last = scene.training->timerText;
        // The check on resultAt keeps the first frame that shows the result, and rfind from
        // position 0 matches only at the start of the message.
        if (resultAt < 0.0 && !messages.empty() && messages.back().rfind("Nice job!", 0) == 0)
          resultAt = Time::unscaledTime;
        return menuLoadedAt >= 0.0;
      },
      40 * 60);
  EXPECT_EQ(messages.back(), "Nice job! 0 points!");
  EXPECT_FALSE(TrainingSStatics::timerOn);
  ASSERT_GE(resultAt, 0.0);
  EXPECT_NEAR(menuLoadedAt - resultAt, 3.0, 2.0 / 60.0);
  // Half a second or less left already rounds to "0", so either text may be the last one seen
  // while the clock runs.
  EXPECT_TRUE(last == "1" || last == "0") << last;
}

TEST_F(FootworkDrillTest, CubesRunRandomBaseRandomAndSevenMakeSeventyPoints) {
  Start("move");
  RunUntilGo();
  engine.RunFrame();
  EXPECT_EQ(scene.player->pointsText, "Points: 0");
  std::vector<int> spots;
  for (int cube = 1; cube <= 7; ++cube) {
    const std::vector<Object*> cubes = Cubes();
    ASSERT_EQ(cubes.size(), static_cast<size_t>(cube)) << "one new cube after each one collected";
    spots.push_back(SpotOf(cubes.back()));
    EXPECT_NEAR(cubes.back()->transform.position().y, 0.5f, 1e-4f);
    CollectCube();
    // This list was taken before the collection, so its back is the cube just picked up and not
    // the new one that followed it.
    EXPECT_FALSE(cubes.back()->activeSelf());
    EXPECT_EQ(PlayerMovementTrainStatics::points, 10 * cube);
    EXPECT_EQ(scene.player->pointsText, "Points: " + std::to_string(10 * cube));
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    // Even indices 0, 2, 4 and 6 are the random spots 0 to 7; odd ones are the base, spot 8.
    if (i % 2 == 0) EXPECT_TRUE(spots[i] >= 0 && spots[i] < 8) << "cube " << i << " at spot " << spots[i];
    else EXPECT_EQ(spots[i], 8) << "cube " << i;
  }
  engine.RunUntil([&] { return menuLoadedAt >= 0.0; }, 40 * 60);
  EXPECT_EQ(messages.back(), "Nice job! 70 points!");
}

TEST_F(FootworkDrillTest, OnlyCubesScore) {
  Start("move");
  RunUntilGo();
  engine.RunFrame();
  // A trigger of another kind on the player's way.
  const glm::vec3 at = PlayerAt() + glm::vec3(0.0f, 0.5f, 0.0f);
  Object& other = engine.scenes().active()->Instantiate([at](Scene& s) -> Object& {
    Object& zone = s.CreateObject("Marker Zone", "p2_Lift");
    zone.transform.SetPosition(at);
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(1.0f));
    box.SetTrigger(true);
    return zone;
  });
  // The unit box is centred 0.5 above the player's position, so the two overlap without any
  // walking.
  engine.RunFrames(3);
  EXPECT_EQ(PlayerMovementTrainStatics::points, 0);
  EXPECT_TRUE(other.activeSelf());
}

}  // namespace
}  // namespace rp::testing
