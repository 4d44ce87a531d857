/*
 * Checks two reactions to the shuttle: a landing hangs it above the first background player and
 * sets that rally's static state, and a touch of the net halves its velocity and plays a sound.
 * The tests raise the landing flag or call Touched directly, so no real collision is needed. The
 * first frame in SetUp starts the components before a test acts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "court/NetHitSound.h"
#include "court/ResetShuttle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// A shuttle body without gravity, a stand-in for the slot-1 background player, the menu's
// relaunch component and a net with its sound.
class CourtPieces : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(0, "pieces", [this](Scene& s) {
      shuttle = &s.CreateObject("Shuttle", "Shuttle");
      shuttle->transform.SetPosition({4.0f, 0.5f, -2.0f});
      shuttle->AddComponent<SphereCollider>().SetRadius(0.04f);
      body = &shuttle->AddComponent<Rigidbody>();
      // Without gravity the velocity and the resting position can be compared exactly.
      body->SetUseGravity(false);
      bot1 = &s.CreateObject("BackgroundBot1");
      bot1->transform.SetPosition({-5.0f, 0.0f, 1.0f});
      reset = &s.CreateObject("ResetShuttle").AddComponent<ResetShuttle>();
      reset->shuttle = &shuttle->transform;
      reset->bot1 = &bot1->transform;
      reset->shuttleObject = shuttle;
      Object& net = s.CreateObject("Net");
      net.transform.SetPosition({0.0f, 10.0f, 0.0f});  // out of the shuttle's way
      net.AddComponent<BoxCollider>().SetSize({0.04f, 1.0f, 8.0f});
      netHit = &net.AddComponent<NetHitSound>();
      netHit->shuttle = body;
      netHit->netSound = &net.AddComponent<AudioSource>();
      // One second of silence, long enough to be still playing when the test asks.
      netHit->netSound->clip = AudioClip::FromFloat("net", std::vector<float>(8000, 0.0f), 8000);
    });
    engine.LoadSceneNow(0);
    engine.RunFrame();
  }

  Engine engine;
  Object* shuttle = nullptr;
  Rigidbody* body = nullptr;
  Object* bot1 = nullptr;
  ResetShuttle* reset = nullptr;
  NetHitSound* netHit = nullptr;
};

TEST_F(CourtPieces, LandedShuttleIsHungAboveTheFirstBackgroundPlayer) {
  body->SetVelocity({3.0f, -1.0f, 0.5f});
  engine.RunFrame();
  // Shows that a moving shuttle is left alone until the flag is raised.
  EXPECT_NE(shuttle->transform.position(), glm::vec3(-5.0f, 3.0f, 1.0f));
  ResetShuttleStatics::landed = true;
  engine.RunFrame();
  // The flag is used up by the frame that acts on it, so one landing hangs the shuttle once.
  EXPECT_FALSE(ResetShuttleStatics::landed);
  EXPECT_TRUE(shuttle->activeSelf());
  EXPECT_EQ(BackgroundBot1Statics::lastHitter, "bot2");
  EXPECT_TRUE(BackgroundBot1Statics::delayStarted);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  // Another frame shows that it stays there: the player at (-5, 0, 1) gives (-5, 3, 1).
  engine.RunFrame();
  EXPECT_EQ(shuttle->transform.position(), glm::vec3(-5.0f, 3.0f, 1.0f)) << "at rest 3 units above the player";
}

TEST_F(CourtPieces, NothingHappensUntilSomethingLands) {
  body->SetVelocity({3.0f, 0.0f, 0.0f});
  engine.RunFrames(3);
  EXPECT_EQ(BackgroundBot1Statics::lastHitter, "");
  EXPECT_FALSE(BackgroundBot1Statics::delayStarted);
  // It started at x = 4 and must still be flying on.
  EXPECT_GT(shuttle->transform.position().x, 4.0f);
}

TEST_F(CourtPieces, NetHalvesTheShuttlesVelocityAndSounds) {
  body->SetVelocity({6.0f, -2.0f, 1.0f});
  // A touch by another tag comes first, to show that it changes neither velocity nor sound.
  netHit->Touched("Untagged");
  EXPECT_EQ(body->velocity(), glm::vec3(6.0f, -2.0f, 1.0f));
  EXPECT_FALSE(netHit->netSound->isPlaying());
  netHit->Touched("Shuttle");
  // Halves of these numbers are exact in a float, so plain equality holds.
  EXPECT_EQ(body->velocity(), glm::vec3(3.0f, -1.0f, 0.5f));
  EXPECT_TRUE(netHit->netSound->isPlaying());
}

}  // namespace
