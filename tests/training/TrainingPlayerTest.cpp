// The training player's own rules: the swing lock by stroke state and the camera of the scene.
#include "training/TrainingSceneFixture.h"

#include "training/CameraForTraining.h"

namespace rp::testing {
namespace {

// Each case loads the scene afresh, sets the stroke state by hand, presses Drop and times how long
// AllowMovement stays false.
TEST_F(TrainingSceneTest, SwingLocksMovementByTheStrokeState) {
  struct Case {
    int strokeState;
    double lock;  // s
  };
  for (const Case& c : {Case{0, 0.45}, Case{1, 0.59625}, Case{2, 0.7875}}) {
    Restart();
    Start("move");
    // Movement is expected to be free only once the drill timer runs, so the wait comes before the
    // press; it gives up after 480 frames.
    engine.RunUntil([] { return TrainingSStatics::timerOn; }, 8 * 60);
    engine.RunFrame();
    ASSERT_TRUE(scene.player->AllowMovement());
    PlayerMovementTrainStatics::strokeState = c.strokeState;
    scripted().Press(0, "Drop");
    engine.RunFrame();
    ASSERT_FALSE(scene.player->AllowMovement());
    // The clock is read after the frame that took the press, and the release is seen only at a
    // frame's end, so the measured lock may differ from the table by up to one frame. At 60 frames
    // a second, 0.7875 s is 47.25 frames.
    const double pressedAt = Time::time;
    engine.RunUntil([&] { return scene.player->AllowMovement(); }, 120);
    EXPECT_NEAR(Time::time - pressedAt, c.lock, 1.0 / 60.0 + 1e-6) << "stroke state " << c.strokeState;
  }
}

// The training player jumps at its own take-off speed, 4, not the match players' body value.
TEST_F(TrainingSceneTest, TheTrainingPlayerJumpsAtItsOwnSpeed) {
  Restart();
  Start("move");
  engine.RunUntil([] { return TrainingSStatics::timerOn; }, 8 * 60);
  engine.RunFrame();
  const float groundY = PlayerAt().y;
  scripted().Hold(0, "Jump");
  float rise = 0.0f;
  float peak = groundY;
  // At 4 units/s the top comes after about 0.41 s, so 120 frames cover the whole rise.
  for (int i = 0; i < 120; ++i) {
    engine.RunFrame();
    peak = std::max(peak, PlayerAt().y);
    // Jump is held for the first frame only.
    if (i == 0) scripted().Release(0, "Jump");
  }
  rise = peak - groundY;
  // v^2 / 2g with g = 9.81: 4 units/s rises about 0.82, the body's 3 about 0.46.
  EXPECT_NEAR(rise, 4.0f * 4.0f / (2.0f * 9.81f), 0.08f);
}

TEST(CameraForTraining, PlacesTheCameraForTheChosenViewAndShowsTheStickOnPhones) {
  struct Case {
    bool side, phone;
    glm::vec3 position, euler;
  };
  const Case cases[] = {
      {true, false, {0.0f, 7.5f, -10.0f}, {40.0f, 0.0f, 0.0f}},
      {false, true, {-15.0f, 5.0f, 0.0f}, {15.0f, 90.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    ResetRegisterForTests();
    // The view choices are shared statics, so they are set after the reset and before the scene
    // loads.
    SinglePlayerCameraStatics::altCamera = c.side;
    SinglePlayerCameraStatics::isMobile = c.phone;
    Engine engine;
    CameraForTraining* camera = nullptr;
    Object* stick = nullptr;
    engine.scenes().Register(2, "camera", [&](Scene& s) {
      stick = &s.CreateObject("P1SPJoystick");
      // The stick starts hidden, so the phone case passes only if the camera component turns it
      // on.
      stick->SetActive(false);
      camera = &s.CreateObject("Main Camera").AddComponent<CameraForTraining>();
      camera->p1SPJoystick = stick;
    });
    engine.LoadSceneNow(2);
    engine.RunFrame();
    const glm::vec3 at = camera->transform().position();
    const glm::vec3 euler = camera->transform().eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(at[i], c.position[i], 1e-4f);
      EXPECT_NEAR(euler[i], c.euler[i], 1e-3f);
    }
    EXPECT_EQ(stick->activeSelf(), c.phone);
  }
  // Clears the last case's choices so that later tests don't inherit them.
  ResetRegisterForTests();
}

}  // namespace
}  // namespace rp::testing
