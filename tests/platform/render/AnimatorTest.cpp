/*
 * Drives an Animator and its figure frame by frame in a headless engine and checks state names,
 * times and joint angles against a few hand-written states whose poses can be worked out by hand.
 * The fixture loads that text into a library, builds the figure when the scene loads and points
 * the animator at the library; a test then calls Play, runs frames and reads the joints' local
 * rotations. The library tests need no engine: they load text and look up or sample states
 * directly. Tests that look for messages clear the shared log first.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Figure.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"

using namespace rp;

namespace {

// Two states with known poses: a loop that swings the right shoulder 0 -> 90 -> 0 degrees about
// x over one second, and a half-second swing that ends in "Loop".
constexpr const char* kStates = R"(
[[state]]
name = "Loop"
duration = 1.0
loop = true
  [[state.key]]
  t = 0.0
  shoulderR = [0, 0, 0]
  [[state.key]]
  t = 0.5
  shoulderR = [90, 0, 0]
  offset = [0, 0.2, 0]

[[state]]
name = "Swing"
duration = 0.5
next = "Loop"
  [[state.key]]
  t = 0.0
  shoulderR = [-60, 0, 0]
  [[state.key]]
  t = 1.0
  shoulderR = [-120, 0, 0]

[[state]]
name = "Hold"
duration = 0.5
  [[state.key]]
  t = 0.0
  elbowR = [-10, 0, 0]
  [[state.key]]
  t = 1.0
  elbowR = [-50, 0, 0]
)";

// Rotation about x in degrees, read from the joint's local rotation, so the pose of the joints
// above the shoulder does not enter into it.
float ShoulderPitch(const FigureParts& parts) {
  return glm::degrees(glm::pitch(parts.joint(Joint::ShoulderR)->transform.localRotation()));
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The library is filled before the animator gets a pointer to it, and the scene function runs
  // during LoadSceneNow, so parts is ready when a test body starts. A count other than 3 stops the
  // setup, because the tests rely on these three states.
  void SetUp() override {
    ASSERT_EQ(library.LoadText(kStates, "test states"), 3);
    engine.AddSubsystem(std::make_unique<NullRenderer>());
    engine.scenes().Register(0, "figure", [this](Scene& scene) {
      Object& player = scene.CreateObject("Player");
      parts = Figure::Build(scene, &player, FigureColours{});
      parts.animator->SetLibrary(&library);
    });
    engine.LoadSceneNow(0);
  }

  // Declared before the engine so that it is destroyed after it: the animator in the engine's
  // scene is given a plain pointer to this library.
  AnimationLibrary library;
  Engine engine;  // headless: each frame is 1/60 s
  FigureParts parts;
};

}  // namespace

TEST_F(AnimatorTest, LoopingStateReportsNameAndWrapsItsTime) {
  Animator& animator = *parts.animator;
  ASSERT_TRUE(animator.Play("Loop"));
  EXPECT_EQ(animator.currentState(), "Loop");
  engine.RunFrames(30);  // half a second
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f);
  EXPECT_NEAR(ShoulderPitch(parts), 90.0f, 0.5f);
  // The hips carry the pose's offset above their rest height.
  EXPECT_NEAR(parts.joint(Joint::Hips)->transform.localPosition().y - 0.92f, 0.2f, 1e-3f);
  // 75 frames make 1.25 turns of the one-second loop: one wrap is counted and 0.25 remains. That
  // is halfway between the keys at 0 (0 degrees) and 0.5 (90 degrees), hence 45.
  engine.RunFrames(45);  // 1.25 s in all
  EXPECT_EQ(animator.currentState(), "Loop");
  EXPECT_EQ(animator.loops(), 1);
  EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-3f);
  EXPECT_NEAR(ShoulderPitch(parts), 45.0f, 0.5f);
  // Asking again for the loop that plays does not restart it.
  animator.Play("Loop");
  EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, NewStateBlendsFromTheCurrentPoseOverATenthOfASecond) {
  Animator& animator = *parts.animator;
  animator.Play("Loop");
  engine.RunFrames(30);  // shoulder at 90
  animator.Play("Swing");
  EXPECT_TRUE(animator.blending());
  EXPECT_NEAR(ShoulderPitch(parts), 90.0f, 1.0f);  // no jump on the frame of the change
  engine.RunFrames(3);                              // halfway through the blend
  // Swing itself is now at 0.05 s / 0.5 s = 0.1 of its length, where its own pose is -66 degrees;
  // an even mix with 90 gives about 12. The wide bounds rule out a shoulder still near the old
  // pose or already at the new one.
  const float mid = ShoulderPitch(parts);
  EXPECT_LT(mid, 60.0f);
  EXPECT_GT(mid, -60.0f);
  engine.RunFrames(3);  // 0.1 s: blended in, the swing's own pose from here on
  EXPECT_FALSE(animator.blending());
  // Swing runs from -60 to -120 degrees, so its pose is -60 - 60t. Six frames are 0.1 s of 0.5 s,
  // so t = 0.2 and the shoulder is at -72.
  EXPECT_NEAR(ShoulderPitch(parts), -60.0f - 60.0f * animator.stateTime(), 1.0f);
}

TEST_F(AnimatorTest, OneShotStateHandsOverToItsNextOrHoldsItsLastPose) {
  Animator& animator = *parts.animator;
  animator.Play("Swing");
  engine.RunFrames(15);
  EXPECT_EQ(animator.currentState(), "Swing");
  EXPECT_TRUE(animator.oneShotPlaying());
  // 15 frames are 0.25 s, half of Swing's length: stateTime is a fraction of the duration, not
  // seconds.
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f);
  engine.RunFrames(16);  // past its half second
  EXPECT_EQ(animator.currentState(), "Loop");
  // 31 frames are about 0.517 s, so Loop has only just begun and must not take over Swing's time.
  EXPECT_LT(animator.stateTime(), 0.1f);
  EXPECT_FALSE(animator.oneShotPlaying());

  animator.Play("Hold");
  // One second is twice Hold's length. Hold names no next state, so it stays current with its time
  // stopped at 1 and the elbow at its last key.
  engine.RunFrames(60);
  EXPECT_EQ(animator.currentState(), "Hold");
  EXPECT_TRUE(animator.finished());
  EXPECT_FALSE(animator.oneShotPlaying());
  EXPECT_FLOAT_EQ(animator.stateTime(), 1.0f);
  EXPECT_NEAR(glm::degrees(glm::pitch(parts.joint(Joint::ElbowR)->transform.localRotation())), -50.0f, 0.5f);
  // A one-shot restarts when asked again: each swing shows.
  animator.Play("Hold");
  EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndTheCurrentOneGoesOn) {
  Animator& animator = *parts.animator;
  animator.Play("Loop");
  // Cleared so that the count below sees only messages from here on.
  Log::Clear();
  EXPECT_FALSE(animator.Play("Backflip"));
  EXPECT_FALSE(animator.Play("Backflip"));
  EXPECT_EQ(animator.currentState(), "Loop");
  int reports = 0;
  for (const LogLine& line : Log::Lines()) reports += line.text.find("Backflip") != std::string::npos;
  EXPECT_EQ(reports, 1);  // asked every frame, said once
  engine.RunFrames(6);
  // Six frames of the one-second loop make 0.1, so the refused calls neither stopped it nor
  // changed its speed.
  EXPECT_NEAR(animator.stateTime(), 0.1f, 1e-3f);
}

// Looks the states up by exact name in the default library, so renaming one there fails here. A
// state that does not loop has to name Idle as its next; without a next it would stay in its last
// pose, as Hold does above.
TEST(AnimationLibrary, GameDataHasEveryStateThePlayersUse) {
  const AnimationLibrary& library = AnimationLibrary::Default();
  for (const char* name : {"Idle", "Run", "Overhead", "Drive", "Lift", "Smash", "Drop", "Serve", "Jump",
                           "Ready Position", "Serve Ready", "Overhead Swing", "Drive Swing", "Life Swing"}) {
    const AnimationState* state = library.Find(name);
    ASSERT_NE(state, nullptr) << name;
    EXPECT_GE(state->keys.size(), 2u) << name;
    if (!state->loop) {
      EXPECT_EQ(state->next, "Idle") << name;
    }
  }
  EXPECT_TRUE(library.Find("Idle")->loop);
  EXPECT_TRUE(library.Find("Run")->loop);
  EXPECT_TRUE(library.Find("Serve Ready")->loop);
  EXPECT_FALSE(library.Find("Overhead Swing")->loop);
}

// Bad data is reported and replaced by a safe value; it never takes the other states with it.
TEST(AnimationLibrary, BadDataIsLoggedAndSkipped) {
  // The loaded field is the count LoadText has to return, and logged is a piece of text that has
  // to appear in an error line.
  struct Case {
    const char* what;
    const char* toml;
    int loaded;
    const char* logged;
  };
  // A fault in a single value (time, joint, angle list, duration, next) still loads the state and
  // gives 1. Unreadable text, a missing name, missing keys or a copy of an unknown state leaves
  // nothing to play and gives 0.
  const Case cases[] = {
      {"not TOML", "[[state]\nname = ", 0, "not valid TOML"},
      {"no states", "title = \"x\"", 0, "no [[state]]"},
      {"no name", "[[state]]\nduration = 1\n[[state.key]]\nt = 0", 0, "without a name"},
      {"no keys", "[[state]]\nname = \"A\"", 0, "no usable keys"},
      {"time outside 0..1", "[[state]]\nname = \"A\"\n[[state.key]]\nt = 1.5\n[[state.key]]\nt = 0.5", 1,
       "within 0..1"},
      {"unknown joint", "[[state]]\nname = \"A\"\n[[state.key]]\nt = 0\ntail = [1, 2, 3]", 1, "no joint called"},
      {"two numbers", "[[state]]\nname = \"A\"\n[[state.key]]\nt = 0\nhead = [1, 2]", 1, "three numbers"},
      {"negative duration", "[[state]]\nname = \"A\"\nduration = -2\n[[state.key]]\nt = 0", 1, "out of range"},
      {"copy of nothing", "[[state]]\nname = \"A\"\nlike = \"B\"", 0, "does not exist"},
      {"next is missing", "[[state]]\nname = \"A\"\nnext = \"B\"\n[[state.key]]\nt = 0", 1, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationLibrary library;
    Log::Clear();
    EXPECT_EQ(library.LoadText(c.toml, "case"), c.loaded);
    EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error));
    EXPECT_NE(library.Find("Idle"), nullptr);  // the neutral pose is always there
    // The cases that load a state call it A. Even there the duration has to come out positive,
    // also for the -2 above, and at least one key has to remain.
    if (c.loaded == 1) {
      const AnimationState* a = library.Find("A");
      ASSERT_NE(a, nullptr);
      EXPECT_GT(a->duration, 0.0f);
      EXPECT_FALSE(a->keys.empty());
    }
  }
}

TEST(AnimationLibrary, KeysCarryJointsTheyLeaveOutAndLoopsWrapToTheFirstKey) {
  AnimationLibrary library;
  ASSERT_EQ(library.LoadText(R"(
[[state]]
name = "A"
loop = true
  [[state.key]]
  t = 0.25
  head = [10, 0, 0]
  spine = [20, 0, 0]
  [[state.key]]
  t = 0.75
  head = [30, 0, 0]
)", "carry"),
            1);
  const AnimationState& a = *library.Find("A");
  const auto head = static_cast<std::size_t>(Joint::Head), spine = static_cast<std::size_t>(Joint::Spine);
  EXPECT_FLOAT_EQ(a.Sample(0.75f).angles[spine].x, 20.0f);  // carried from the first key
  // Halfway between the keys at 0.25 and 0.75: (10 + 30) / 2 = 20.
  EXPECT_FLOAT_EQ(a.Sample(0.5f).angles[head].x, 20.0f);
  // From 0.75 through 1.0 back to 0.25: halfway is t = 0 (and t = 1).
  EXPECT_FLOAT_EQ(a.Sample(0.0f).angles[head].x, 20.0f);
  EXPECT_FLOAT_EQ(a.Sample(1.0f).angles[head].x, 20.0f);
  // The wrapped span from 0.75 to 1.25 is 0.5 long; 0.125 into it is a quarter of the way from 30
  // back to 10, which gives 25.
  EXPECT_FLOAT_EQ(a.Sample(0.875f).angles[head].x, 25.0f);
}

TEST(Figure, BuildsEveryPartUnderItsParentWithAPlayingAnimator) {
  Engine engine;
  FigureParts parts;
  Object* player = nullptr;
  engine.scenes().Register(0, "figure", [&](Scene& scene) {
    player = &scene.CreateObject("Player");
    // Away from the origin, so the left and right checks at x = 3 fail if the parts do not follow
    // the player.
    player->transform.SetPosition({3, 0, 1});
    parts = Figure::Build(scene, player, FigureColours{});
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  ASSERT_NE(parts.animator, nullptr);
  EXPECT_EQ(parts.animator->currentState(), "Idle");  // starts in the ready stance
  EXPECT_EQ(parts.root->parent(), player);
  for (Object* part : {parts.pelvis, parts.torso, parts.head, parts.upperArmL, parts.lowerArmL, parts.upperArmR,
                       parts.lowerArmR, parts.upperLegL, parts.lowerLegL, parts.upperLegR, parts.lowerLegR, parts.racquet}) {
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->name;
  }
  for (Object* joint : parts.joints) ASSERT_NE(joint, nullptr);
  // Head on top, feet near the floor, racquet in the right (+x) hand.
  const float height = parts.head->transform.position().y;
  EXPECT_GT(height, 1.8f);
  EXPECT_LT(height, Figure::kDefaultHeight);
  EXPECT_NEAR(parts.lowerLegL->transform.position().y, 0.3f, 0.2f);
  EXPECT_GT(parts.racquet->transform.position().x, 3.0f);
  EXPECT_LT(parts.upperArmL->transform.position().x, 3.0f);
}
