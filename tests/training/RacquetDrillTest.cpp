// The racquet drill in the real training scene: feeds, the coach's shots, landings and resets.
#include "training/TrainingSceneFixture.h"

#include <map>

#include "platform/ui/Text.h"
#include "players/Autopilot.h"
#include "scenes/TrainingHud.h"

namespace rp::testing {
namespace {

class RacquetDrillTest : public TrainingSceneTest {
 protected:
  // Runs until `count` feeds have come down (a landing message each).
  void RunFeeds(int count) {
    const std::size_t want = messages.size() + static_cast<std::size_t>(count);
    engine.RunUntil([&] { return messages.size() >= want; }, count * 8 * 60);
    ASSERT_EQ(messages.size(), want) << "feeds came down";
  }
  std::vector<DrillHit> CoachHits() const {
    std::vector<DrillHit> out;
    for (const DrillHit& h : hits)
      if (h.slot == 2) out.push_back(h);
    return out;
  }
};

TEST_F(RacquetDrillTest, OpeningThenFeedsThatTheIdlePlayerMisses) {
  Start("racquet");
  EXPECT_EQ(messages, (std::vector<std::string>{"Return the shots - keep them in!"}));
  EXPECT_EQ(TrainingSStatics::landed, DrillLanding::Resetting);
  // Through the opening the player stays on the ready spot whatever the stick says.
  scripted().SetAxis(0, "Move Horizontal", 1.0f);
  RunFor(1.9);
  EXPECT_NEAR(FromReadySpot(), 0.0f, 0.01f);
  scripted().SetAxis(0, "Move Horizontal", 0.0f);
  Teleport(*scene.player, {-8.5f, 0.05f, 3.3f});  // out of the way of every feed

  RunFeeds(3);
  for (size_t i = 1; i < messages.size(); ++i) EXPECT_EQ(messages[i], "Get to the shuttle!");
  EXPECT_EQ(CoachHits().size(), 3u);
  EXPECT_EQ(scene.training->winText, "Get to the shuttle!") << "the message stays through the next feed";
}

TEST_F(RacquetDrillTest, WhereTheShuttleComesDownPicksTheMessage) {
  struct Case {
    glm::vec3 from;
    const char* message;
  };
  const Case cases[] = {
      {{2.6f, 3.0f, 0.5f}, "Nice shot!"},                 // in on the coach's half
      {{-2.5f, 3.0f, -2.0f}, "Get to the shuttle!"},      // on the player's half
      {{2.6f, 3.0f, 5.5f}, "Position yourself better!"},  // beyond the side lines
      {{-10.5f, 3.0f, 0.0f}, "Position yourself better!"},
  };
  for (const Case& c : cases) {
    Restart();
    Start("racquet");
    // Once the feed is under way the player's return is in the air instead.
    engine.RunUntil([] { return TrainingSStatics::landed == DrillLanding::FeedUnderWay; }, 4 * 60);
    RunFor(0.3);
    scene.training->lastHitter = "Player1";
    TrainingSStatics::shuttleNotHitYet = false;
    scene.shuttle->transform.SetPosition(c.from);
    scene.shuttle->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    RunFeeds(1);
    EXPECT_EQ(messages.back(), c.message) << c.from.x << " " << c.from.z;
    EXPECT_TRUE(CoachHits().empty());
    // The reset: hidden shuttle, the player on the ready spot, then the next feed.
    EXPECT_EQ(TrainingSStatics::landed, DrillLanding::Resetting);
    EXPECT_FALSE(scene.shuttle->activeSelf());
    scripted().SetAxis(0, "Move Vertical", 1.0f);
    RunFor(0.5);
    EXPECT_NEAR(FromReadySpot(), 0.0f, 0.01f);
    scripted().SetAxis(0, "Move Vertical", 0.0f);
    RunFor(0.6);
    EXPECT_EQ(TrainingSStatics::landed, DrillLanding::FeedUnderWay) << "the next feed follows a second after the landing";
    EXPECT_EQ(scene.training->lastHitter, "Player1");
  }
}

TEST_F(RacquetDrillTest, CoachFeedsOnlyTheEnabledTypesExactlyAtItsMarkers) {
  struct Case {
    bool clears, smashes, drops;
    ShotKind only;
    int lo, hi;
  };
  const Case cases[] = {
      {false, false, true, ShotKind::Drop, 6, 9},
      {false, false, false, ShotKind::Clear, 0, 3},  // nothing enabled: clears
      {false, true, false, ShotKind::Drive, 3, 6},
  };
  for (const Case& c : cases) {
    Restart();
    CoachStatics::enabledClears = c.clears;
    CoachStatics::enabledSmashes = c.smashes;
    CoachStatics::enabledDrops = c.drops;
    Start("racquet");
    Teleport(*scene.player, {-8.5f, 0.05f, 3.3f});
    RunFeeds(5);
    const std::vector<DrillHit> coach = CoachHits();
    ASSERT_EQ(coach.size(), 5u);
    for (const DrillHit& h : coach) {
      EXPECT_EQ(h.shot, c.only);
      EXPECT_GE(h.targetX, c.lo);
      EXPECT_LT(h.targetX, c.hi);
      EXPECT_FLOAT_EQ(h.aimPoint.x, h.target.x) << "no aim error";
      EXPECT_FLOAT_EQ(h.aimPoint.z, h.target.z);
    }
  }
}

TEST_F(RacquetDrillTest, EachSideHitsAFeedAtMostOnceAndTheCoachNeverAfterTheReturn) {
  options.autopilot = true;
  Start("racquet");
  RunFeeds(12);
  std::map<int, std::vector<int>> byFeed;  // feed -> slots in hit order
  for (const DrillHit& h : hits) byFeed[h.feed].push_back(h.slot);
  int returned = 0;
  for (const auto& [feed, slots] : byFeed) {
    EXPECT_LE(slots.size(), 2u) << "feed " << feed;
    EXPECT_EQ(slots.front(), 2) << "the coach hits first, feed " << feed;
    if (slots.size() == 2) {
      EXPECT_EQ(slots[1], 1) << "feed " << feed;
      ++returned;
    }
  }
  EXPECT_GT(returned, 0) << "the autopilot returns some feeds";
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Nice shot!"), messages.end());
}

// The drill's score on screen, where the footwork drill keeps its points: the idle player
// returns nothing of three feeds.
TEST_F(RacquetDrillTest, TheScreenShowsTheDrillsScore) {
  options.looks = true;  // the scene as the game shows it, screen and all
  Start("racquet");
  Object* label = engine.scenes().active()->FindAny(TrainingHudNames::kPoints);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "Returned 0 of 0, 0 in");
  Teleport(*scene.player, {-8.5f, 0.05f, 3.3f});  // out of the way of every feed
  RunFeeds(3);
  EXPECT_EQ(label->GetComponent<Text>()->text, "Returned 0 of 3, 0 in");
}

TEST(RacquetDrillScore, CountsReturnsAndTheOnesThatLandIn) {
  RacquetDrillScore score;
  const struct {
    bool returned;
    DrillLanding landed;
  } feeds[] = {{true, DrillLanding::CoachHalf},
               {true, DrillLanding::OutsideCourt},
               {false, DrillLanding::PlayerHalf},
               {true, DrillLanding::CoachHalf}};
  for (const auto& f : feeds) {
    score.returnedThisFeed = f.returned;
    score.Feed(f.landed);
  }
  EXPECT_EQ(score.Text(), "Returned 3 of 4, 2 in");
}

// Left between a returned feed and the next one, then entered again: the drill starts from
// its own clean state, and the coach hits the first feed as always.
TEST_F(RacquetDrillTest, EnteredAgainAfterLeavingMidFeedTheCoachHitsTheFirstFeed) {
  options.autopilot = true;
  Start("racquet");
  ASSERT_TRUE(engine.RunUntil([&] {
    for (const DrillHit& h : hits)
      if (h.slot == 1) return true;
    return false;
  }, 60 * 120)) << "the autopilot returns a feed";
  ASSERT_FALSE(TrainingSStatics::shuttleNotHitYet) << "left with the feed returned";
  engine.LoadSceneNow(MainMenu::kMenuScene);
  engine.RunFrame();
  hits.clear();
  messages.clear();
  Start("racquet");
  ASSERT_TRUE(engine.RunUntil([&] { return !hits.empty(); }, 60 * 20)) << "the first feed is struck";
  EXPECT_EQ(hits.front().slot, 2) << "the coach hits the first feed";
  EXPECT_EQ(hits.front().feed, 1);
}

}  // namespace
}  // namespace rp::testing
