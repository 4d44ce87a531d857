// The in-match menu pauses a match against the computer or between two people on one
// screen: game time, physics, routines, the computer and the sounds stop; RESUME counts
// 3, 2, 1 in real time and then the match plays on from where it stood.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullBackend.h"
#include "platform/ui/Text.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/InMatchMenu.h"
#include "presentation/MatchDecor.h"
#include "presentation/MatchHud.h"
#include "presentation/MatchPause.h"
#include "menus/MainMenu.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Plays a scripted match up to a shuttle in flight, opens the in-match menu and compares the state
// of the game before and after a run of frames. StartRally must come first, since it fills in the
// hud and music pointers the tests work with. Opening the menu stops the match at once, while
// closing it only starts a count-in, and play goes on when that has run out. The tests also cover
// a menu opened again during the count-in, leaving for the main menu while stopped, and a match
// whose pause is not allowed.
class MatchPauseTest : public SinglesMatchTest {
 protected:
  void SetUp() override {
    SinglesMatchTest::SetUp();
    audio = &engine.AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<NullBackend>()));
    options.autopilot = true;
    MusicOptionMenuStatics::menuMusic = true;  // the match music plays, so there is a sound to hold
  }
  void TearDown() override {
    // The time scale is static and outlives the test, so a value left behind by a test that ended
    // while paused would slow or stop the next one.
    Time::timeScale = 1.0f;
    SinglesMatchTest::TearDown();
  }
  // A rally in flight: the computer has served or returned and the shuttle is up.
  void StartRally(int level) {
    Start(level);
    // Both pointers lead into the active scene, so they are looked up again after every Start.
    hud = FindMatchHud(*engine.scenes().active());
    ASSERT_TRUE(hud.menu && hud.pause);
    music = engine.scenes().active()->FindAny(MatchDecorNames::kMusic)->GetComponent<AudioSource>();
    // Height above 1.5 and speed above 2 leave out a shuttle that is held or lying on the floor;
    // otherwise an unchanged position later would prove nothing about the pause. The limit of 600
    // frames is ten seconds of play.
    ASSERT_TRUE(engine.RunUntil(
        [this] {
          return PointsStatics::gameStart && match.shuttle->activeSelf() && ShuttleAt().y > 1.5f &&
                 glm::length(shuttleBody().velocity()) > 2.0f;
        },
        600));
  }

  // Holds copies, so two snapshots can be compared exactly: while paused, not even a rounding
  // difference is expected.
  struct Snapshot {
    double time;
    glm::vec3 shuttle, red, blue;
    float redEnergy, blueEnergy;
    std::size_t hits;
  };
  Snapshot Take() const {
    return {Time::time, ShuttleAt(), match.slot1->transform().position(), match.slot2->transform().position(),
            PlayerMovementStatics::energyCurr, BotMovementStatics::energyCurr, hits.size()};
  }

  AudioSystem* audio = nullptr;
  AudioSource* music = nullptr;
  MatchHud hud;
};

TEST_F(MatchPauseTest, OpeningTheMenuStopsEverythingAndResumeCountsIn) {
  struct Case {
    const char* what;
    int level;  // < 0: two people
  };
  for (const Case& c : {Case{"against the computer", 2}, Case{"two people on one screen", -1}}) {
    SCOPED_TRACE(c.what);
    // The list is shared by both rounds of the loop.
    hits.clear();
    StartRally(c.level);
    ASSERT_TRUE(music->isPlaying());

    hud.menu->Open();
    const Snapshot before = Take();
    scripted().Press(0, "Clear");  // a key pressed in the menu swings nothing
    scripted().Press(1, "Drive");
    engine.RunFrames(180);
    const Snapshot during = Take();
    EXPECT_EQ(during.time, before.time) << "game time stands still";
    EXPECT_EQ(during.shuttle, before.shuttle) << "no physics step";
    EXPECT_EQ(during.red, before.red);
    EXPECT_EQ(during.blue, before.blue) << "the computer does not move";
    EXPECT_EQ(during.redEnergy, before.redEnergy) << "no swing window opened behind the menu";
    EXPECT_EQ(during.blueEnergy, before.blueEnergy);
    EXPECT_EQ(during.hits, before.hits);
    EXPECT_TRUE(music->isPaused()) << "the music is held";

    hud.menu->Close();  // RESUME
    ASSERT_TRUE(hud.pause->countingIn());
    ASSERT_NE(hud.pause->countdownText, nullptr);
    EXPECT_EQ(hud.pause->countdownText->text, "3");
    // One count's worth of frames, plus two to get clear of the moment the number changes.
    engine.RunFrames(static_cast<int>(MatchPause::kCountSeconds * 60.0) + 2);
    EXPECT_EQ(hud.pause->countdownText->text, "2");
    EXPECT_EQ(Time::time, before.time) << "still stopped while counting in";
    EXPECT_EQ(ShuttleAt(), before.shuttle);
    // The outcome is checked by the next line, which also fails if the 200 frames run out.
    engine.RunUntil([this] { return !hud.pause->paused(); }, 200);
    EXPECT_FALSE(hud.pause->paused());
    EXPECT_FALSE(hud.pause->countdownObject->activeSelf());
    EXPECT_FALSE(music->isPaused());

    engine.RunFrames(10);
    // The clock stood still through menu and count-in, so the difference since the first snapshot
    // is just these ten frames, about 0.167 seconds.
    EXPECT_NEAR(Time::time - before.time, 10.0 / 60.0, 1e-6) << "plays on in normal time";
    EXPECT_NE(ShuttleAt(), before.shuttle) << "the shuttle flies on";
  }
}

TEST_F(MatchPauseTest, TheMenuDuringTheCountInStopsAgainAndLeavingGivesTimeBack) {
  StartRally(1);
  hud.menu->Open();
  hud.menu->Close();
  // Half a second, which leaves the count-in still running.
  engine.RunFrames(30);
  ASSERT_TRUE(hud.pause->countingIn());
  hud.menu->Open();
  EXPECT_TRUE(hud.pause->paused());
  EXPECT_FALSE(hud.pause->countingIn()) << "the count-in is called off";
  const double stoppedAt = Time::time;
  engine.RunFrames(200);
  EXPECT_EQ(Time::time, stoppedAt) << "and never ends the pause on its own";

  // Leaves while still paused, so no count-in has put the time scale back.
  GameMenu::ReturnToMain();
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().active()->buildIndex(), 0);
  EXPECT_EQ(Time::timeScale, 1.0f) << "the menu runs in normal time";
  EXPECT_FALSE(BotMovementStatics::amIABot) << "leaving is unchanged";
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
}

TEST_F(MatchPauseTest, AMatchThatMayNotPauseRunsOnBehindTheMenu) {
  StartRally(1);
  // Set before the menu opens, because opening is what would start the pause.
  hud.pause->allowed = false;
  const double before = Time::time;
  hud.menu->Open();
  engine.RunFrames(5);
  EXPECT_GT(Time::time, before);
  EXPECT_FALSE(hud.pause->paused());
}

}  // namespace
