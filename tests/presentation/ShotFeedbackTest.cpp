// Shot feedback: the name a hit is given, its speed in km/h on a real court's scale, and the
// label that shows over the hitter's head for a moment after a real hit.
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "players/ShotCall.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/MatchDecor.h"
#include "presentation/MatchHud.h"
#include "presentation/ShotFeedback.h"

using namespace rp;
using namespace rp::testing;

namespace {

TEST(ShotCall, NamesEveryKindOfHit) {
  struct Case {
    ShotKind shot;
    int strokeState;
    float shuttleY;
    const char* name;
  };
  const Case cases[] = {
      {ShotKind::ShortServe, kLiftZone, 0.9f, "SERVE"},   {ShotKind::LongServe, kLiftZone, 0.9f, "SERVE"},
      {ShotKind::Clear, kOverhead, 3.0f, "CLEAR"},        {ShotKind::Clear, kLiftZone, 0.5f, "CLEAR"},
      {ShotKind::Drop, kOverhead, 3.9f, "DROP"},          {ShotKind::Drive, kDriveZone, 1.8f, "DRIVE"},
      {ShotKind::Drive, kLiftZone, 0.6f, "DRIVE"},        {ShotKind::Drive, kOverhead, 3.0f, "SMASH"},
      {ShotKind::Drive, kOverhead, kHighShuttle + 0.1f, "JUMP SMASH"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShotCallName(c.shot, c.strokeState, c.shuttleY), c.name) << c.name;
}

TEST(ShotCall, SpeedIsKilometresPerHourOnARealCourt) {
  // 100 km/h is 27.78 m/s, which the court frame's scale makes 37.11 units/s.
  EXPECT_EQ(SpeedKmh({0.0f, 0.0f, 37.11f}), 100);
  EXPECT_EQ(SpeedKmh({30.0f, -10.0f, 5.0f}), 86);  // |v| = 32.02 units/s = 23.97 m/s
  EXPECT_EQ(SpeedKmh(glm::vec3(0.0f)), 0);
  EXPECT_EQ(ShotCallText(ShotKind::Drive, kOverhead, 3.0f, {0.0f, 0.0f, 37.11f}), "SMASH  100 km/h");
}

class ShotFeedbackInMatch : public SinglesMatchTest {};

TEST_F(ShotFeedbackInMatch, AHitIsNamedOverTheHittersHeadAndFades) {
  SinglePlayerCameraStatics::altCamera = true;
  Start(-1);
  MatchHud hud = FindMatchHud(*engine.scenes().active());
  ASSERT_NE(hud.shotFeedback, nullptr);
  Teleport(*match.slot1, {-5.0f, 0.05f, 0.0f});
  engine.RunFrames(3);
  LiveShuttle({-4.7f, 3.2f, 0.0f}, glm::vec3(0.0f));  // inside the overhead zone
  engine.RunFrame();
  scripted().Press(0, "Drive");
  ASSERT_TRUE(engine.RunUntil([this] { return !hits.empty(); }, 5));
  const std::string expected = "SMASH  " + std::to_string(SpeedKmh(hits[0].outcome.velocity)) + " km/h";
  EXPECT_EQ(hud.shotFeedback->Shown(0), expected);
  EXPECT_EQ(hud.shotFeedback->Shown(1), "") << "Blue has not hit";

  // Over the hitter on the screen.
  engine.RunFrame();
  const Camera& camera = *engine.scenes().active()->FindAny(MatchDecorNames::kMainCamera)->GetComponent<Camera>();
  const glm::vec3 feet = camera.WorldToScreenPoint(match.slot1->transform().position(), {1280, 720});
  const glm::vec2 at = hud.shotFeedback->labels[0].rect->anchoredPosition;  // canvas units = pixels at 1280x720
  EXPECT_NEAR(at.x, feet.x, 30.0f);
  EXPECT_GT(at.y, feet.y + 40.0f) << "above the head";

  engine.RunFrames(static_cast<int>(ShotFeedback::kShowSeconds * 60.0f) + 2);
  EXPECT_EQ(hud.shotFeedback->Shown(0), "") << "gone after a moment";
}

}  // namespace
