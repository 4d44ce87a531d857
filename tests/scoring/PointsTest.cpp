/*
 * Runs whole matches through the referee, mostly one frame per rally, and compares scores, board
 * texts, positions, energy and saved progress with what the rules call for. Tests set the static
 * register first, because StartMatch builds the scene from it and Build hands over the match-end
 * policy at that moment. After that WinRally and PlayTo raise the landing flags, and the referee
 * judges them in the next frame. A game that is won is replaced by a new one at 0-0 within that
 * same frame, so checks after the deciding rally already see the reset scores.
 */
#include <gtest/gtest.h>

#include "court/StrokeStates.h"
#include "scoring/PointsFixture.h"

using namespace rp;
using rp::testing::BoxSpot;
using rp::testing::HomeSpot;

namespace {

class PointsTest : public rp::testing::PointsFixture {};

// The match length is left unset here, so the 7 points and 1 game come from the start itself.
// Whoever serves first, 0-0 is an even score, which puts slot 1 on box 1 and slot 2 on box 2; the
// check on the server therefore accepts either side.
TEST_F(PointsTest, SinglesStartSetsUpTheCourtAndTheMatchLength) {
  PlayerMovementStatics::energyCurr = 10.0f;
  StartMatch();
  Points& p = *points;
  EXPECT_FALSE(p.shuttle->activeSelf());
  EXPECT_TRUE(p.singlesSlots[1].body->activeSelf() && p.singlesSlots[2].body->activeSelf());
  for (Object* o : {p.doublesSlots[1].body, p.doublesSlots[2].body, p.doublesSlots[3].body, p.doublesSlots[4].body, p.doublesBounds}) EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(p.singlesBounds->activeSelf());
  EXPECT_EQ(PointsStatics::pointsToWin, 7);
  EXPECT_EQ(PointsStatics::gamesToWin, 1);
  EXPECT_EQ(board().playerScoreText, "Red: 0");
  EXPECT_EQ(board().player2ScoreText, "Blue: 0");
  EXPECT_EQ(board().playerGameText, "0");
  EXPECT_EQ(board().player2GameText, "0");
  EXPECT_EQ(board().winText, "");
  EXPECT_TRUE(PointsStatics::server == 1 || PointsStatics::server == 2);
  EXPECT_EQ(At(p.singlesSlots[1].location), BoxSpot(1));
  EXPECT_EQ(At(p.singlesSlots[2].location), BoxSpot(2));
  EXPECT_TRUE(p.singlesSlots[1].movement->enabled() && p.singlesSlots[2].movement->enabled());
  // The start adds the new game's 75 to the 10 set above.
  EXPECT_FLOAT_EQ(PlayerMovementStatics::energyCurr, 85.0f);
  EXPECT_EQ(followers.crowd->audienceSound->clip, gameStartCheer);
  EXPECT_TRUE(followers.crowd->audienceSound->isPlaying());
}

// The other half of the previous test: the start fills in a length only where none was chosen, so
// 21 and 3 must survive it.
TEST_F(PointsTest, ChosenMatchLengthIsKept) {
  PointsStatics::pointsToWin = 21;
  PointsStatics::gamesToWin = 3;
  StartMatch();
  EXPECT_EQ(PointsStatics::pointsToWin, 21);
  EXPECT_EQ(PointsStatics::gamesToWin, 3);
}

// The receiver is preset to slot 3, a Red slot. If a Red slot serves first, that value cannot
// stand, and the start has to pick a Blue receiver instead.
TEST_F(PointsTest, DoublesStartActivatesDoublesAndSetsReceiver) {
  PointsStatics::doublesOn = true;
  PointsStatics::doublesReceiver = 3;
  StartMatch();
  Points& p = *points;
  for (Object* o : {p.doublesSlots[1].body, p.doublesSlots[2].body, p.doublesSlots[3].body, p.doublesSlots[4].body, p.doublesBounds}) EXPECT_TRUE(o->activeSelf());
  EXPECT_FALSE(p.singlesSlots[1].body->activeSelf() || p.singlesSlots[2].body->activeSelf() || p.singlesBounds->activeSelf());
  const int s = PointsStatics::server;
  ASSERT_TRUE(s >= 1 && s <= 4);
  const bool red = s == 1 || s == 3;
  // Indexed by slot number, so entry 0 is only a filler. The range assertions on s and r come
  // before the lookups because any other value would read outside the array.
  Transform* serverBody[] = {nullptr, p.doublesSlots[1].location, p.doublesSlots[2].location, p.doublesSlots[3].location, p.doublesSlots[4].location};
  EXPECT_EQ(At(serverBody[s]), BoxSpot(red ? 5 : 8)) << "first server starts in its even court";
  const int r = PointsStatics::doublesReceiver;
  ASSERT_TRUE(r >= 1 && r <= 4);
  // Odd slots are Red and even slots are Blue, so a different parity means a different side:
  // server 3 can only have receiver 2 or 4.
  EXPECT_NE(r % 2, s % 2) << "the receiver is on the other side";
  EXPECT_EQ(At(serverBody[r]), BoxSpot(red ? 8 : 5)) << "diagonally opposite";
}

// A landing flag raised without gameStart has to be ignored for five frames. It is lowered again
// before gameStart goes up, otherwise the next frame would judge that old landing and the second
// half would see a point.
TEST_F(PointsTest, LandingsCountOnlyWhileTheRallyIsLive) {
  StartMatch();
  PointsStatics::landedIn = true;
  engine.RunFrames(5);
  EXPECT_EQ(points->redScore(), 0);
  EXPECT_EQ(board().playerScoreText, "Red: 0");
  PointsStatics::landedIn = false;
  PointsStatics::gameStart = true;
  engine.RunFrames(5);
  EXPECT_EQ(points->redScore() + points->blueScore(), 0) << "a live rally with no report goes on";
  EXPECT_TRUE(PointsStatics::gameStart);
}

// One way for a rally to end and the call it must bring. The three flags go to landedIn, landedIn2
// and landedOut, and the hit counts to redHits and bluHits. Each row sets a single cause, so a
// wrong result points at one rule.
struct RallyEnd {
  // Also the source of the test name, so two rows may not differ in punctuation alone.
  const char* what;
  bool in, in2, out;
  int redHits, bluHits;
  const char* lastHitter;
  Side winner;
  const char* message;
};

// GoogleTest finds this by argument lookup, which is why it sits in the same namespace as
// RallyEnd. A failure then shows the row's description instead of the raw bytes of the struct.
void PrintTo(const RallyEnd& c, std::ostream* os) { *os << c.what; }

// The four "out" rows raise the same flag, so only lastHitter tells who loses the point: slots 1
// and 3 give it to Blue, slots 2 and 4 to Red. In the two fault rows no landing is reported at
// all; the count of 2 ends the rally by itself.
const RallyEnd kRallyEnds[] = {
    {"in Blue's court", true, false, false, 0, 0, "Player1", Side::Red, "IN! Red wins a point!"},
    {"in Red's court", false, true, false, 0, 0, "Player2", Side::Blue, "IN! Blue wins a point!"},
    {"out by slot 1", false, false, true, 0, 0, "Player1", Side::Blue, "OUT! Blue wins a point!"},
    {"out by slot 3", false, false, true, 0, 0, "Player3", Side::Blue, "OUT! Blue wins a point!"},
    {"out by slot 2", false, false, true, 0, 0, "Player2", Side::Red, "OUT! Red wins a point!"},
    {"out by slot 4", false, false, true, 0, 0, "Player4", Side::Red, "OUT! Red wins a point!"},
    {"two Red hits", false, false, false, 2, 0, "Player3", Side::Blue, "FAULT! Blue wins a point!"},
    {"two Blue hits", false, false, false, 0, 2, "Player4", Side::Red, "FAULT! Red wins a point!"},
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RallyEnds : public rp::testing::PointsFixture, public ::testing::WithParamInterface<RallyEnd> {};

TEST_P(RallyEnds, AwardsThePointCallsItAndClearsTheRally) {
  const RallyEnd& c = GetParam();
  PlayerMovementStatics::energyCurr = 100.0f;
  StartMatch();
  Points& p = *points;
  // Set again after the start, whose 75 for a new game would otherwise mix with the 10 a rally
  // gives. From here 50 + 10 makes the 60 checked below.
  PlayerMovementStatics::energyCurr = 50.0f;
  p.lastHitter = c.lastHitter;
  p.shuttle->SetActive(true);
  // Both players get a stroke state before the rally is judged; afterwards strokePossible has to
  // be back at 0 for them.
  SetSlotStroke(1, 2, 1);
  SetSlotStroke(2, 1, 1);
  PointsStatics::gameStart = true;
  PointsStatics::landedIn = c.in;
  PointsStatics::landedIn2 = c.in2;
  PointsStatics::landedOut = c.out;
  PointsStatics::redHits = c.redHits;
  PointsStatics::bluHits = c.bluHits;
  // Silenced so that a playing source after the frame can only mean a call made for this rally.
  followers.signals->umpireSound->Stop();
  // A single frame has to do everything checked up to the next RunFrames: judge, score, call,
  // place the players and clear the rally.
  engine.RunFrame();

  const bool red = c.winner == Side::Red;
  EXPECT_EQ(p.redScore(), red ? 1 : 0);
  EXPECT_EQ(p.blueScore(), red ? 0 : 1);
  EXPECT_EQ(board().playerScoreText, red ? "Red: 1" : "Red: 0");
  EXPECT_EQ(board().player2ScoreText, red ? "Blue: 0" : "Blue: 1");
  EXPECT_EQ(board().winText, c.message);
  EXPECT_EQ(followers.signals->refRight->activeSelf(), red);
  EXPECT_EQ(followers.signals->refLeft->activeSelf(), !red);
  EXPECT_TRUE(followers.signals->umpireSound->isPlaying());
  EXPECT_EQ(PointsStatics::server, red ? 1 : 2);
  // The winner's score is 1: odd courts.
  EXPECT_EQ(At(p.singlesSlots[1].location), BoxSpot(0));
  EXPECT_EQ(At(p.singlesSlots[2].location), BoxSpot(3));
  EXPECT_FLOAT_EQ(PlayerMovementStatics::energyCurr, 60.0f);
  EXPECT_FALSE(PointsStatics::gameStart || PointsStatics::landedIn || PointsStatics::landedIn2 ||
               PointsStatics::landedOut);
  EXPECT_EQ(PointsStatics::redHits + PointsStatics::bluHits, 0);
  EXPECT_FALSE(p.shuttle->activeSelf());
  EXPECT_EQ(PlayerMovementStatics::strokePossible + BotMovementStatics::strokePossible, 0);

  // Sixty more frames are one second, after which the signal is down while the text remains.
  engine.RunFrames(60);
  EXPECT_FALSE(followers.signals->refRight->activeSelf() || followers.signals->refLeft->activeSelf()) << "signal shows for one second";
  EXPECT_EQ(board().winText, c.message) << "the message stays until the next rally ends";
}

// GoogleTest allows only letters, digits and underscores in these names, so "in Blue's court"
// becomes "in_Blue_s_court". The cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(EveryEnding, RallyEnds, ::testing::ValuesIn(kRallyEnds), [](const auto& param) {
  std::string name = param.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The score of the rally's winner decides the court: odd gives boxes 0 and 3, even gives 1 and 2.
// The 3-4 step separates this from Red's score, since Red's 3 is odd but Blue's 4 is even, and the
// players stand on 1 and 2.
TEST_F(PointsTest, SinglesServiceFollowsTheWinnersScoreParity) {
  StartMatch();
  Points& p = *points;
  PlayTo(3, 2);  // Red's last point makes 3-2
  EXPECT_EQ(PointsStatics::server, 1);
  EXPECT_EQ(At(p.singlesSlots[1].location), BoxSpot(0));
  EXPECT_EQ(At(p.singlesSlots[2].location), BoxSpot(3));
  WinRally(Side::Blue);  // 3-3: Blue's 3 is odd
  EXPECT_EQ(PointsStatics::server, 2);
  EXPECT_EQ(At(p.singlesSlots[1].location), BoxSpot(0));
  EXPECT_EQ(At(p.singlesSlots[2].location), BoxSpot(3));
  WinRally(Side::Blue);  // 3-4
  EXPECT_EQ(PointsStatics::server, 2);
  EXPECT_EQ(At(p.singlesSlots[1].location), BoxSpot(1));
  EXPECT_EQ(At(p.singlesSlots[2].location), BoxSpot(2));
}

// A game needs the target score and a lead of two. With a target of 21, 27-27 becomes 28-27 and
// goes on, while 28-27 becomes 29-27 and ends. The 35-33 case shows that no upper limit cuts a
// long game short.
TEST_F(PointsTest, GamesAreWonByTwo) {
  struct Case {
    int pointsToWin;
    int red, blue;  // the score before the last rally, which Red wins
    bool gameWon;
  };
  for (const Case& c : {Case{7, 6, 5, true}, Case{7, 6, 6, false}, Case{7, 7, 6, true}, Case{21, 28, 27, true},
                        Case{21, 27, 27, false}, Case{21, 34, 33, true}}) {
    SCOPED_TRACE(::testing::Message() << c.red + 1 << "-" << c.blue << " to " << c.pointsToWin);
    // The register has to be reset before the length is written, as the reset would wipe it.
    // StartMatch then loads the scene again, and Build points the fixture at the new referee, so
    // each case begins at 0-0.
    ResetRegisterForTests();
    PointsStatics::pointsToWin = c.pointsToWin;
    // Two games to win keep the match going after the one game played here; the end of a match
    // would clear the game count as well.
    PointsStatics::gamesToWin = 2;
    StartMatch();
    PlayTo(c.red, c.blue);
    // PlayTo alternates the points so that nobody leads by two before the wanted score, even far
    // beyond the target. This makes sure that no game ended on the way.
    ASSERT_EQ(points->redGamesWon(), 0);
    WinRally(Side::Red);
    if (c.gameWon) {
      EXPECT_EQ(points->redGamesWon(), 1);
      EXPECT_EQ(board().winText, "Red wins this game!");
      // The new game is set up within the same frame.
      EXPECT_EQ(board().playerScoreText, "Red: 0");
      EXPECT_EQ(board().player2ScoreText, "Blue: 0");
      EXPECT_EQ(board().playerGameText, "1");
      EXPECT_EQ(board().player2GameText, "0");
      EXPECT_EQ(PointsStatics::server, 1) << "the game's winner serves first";
      // Who won last is kept through the reset to 0-0, because the first service of the new game
      // follows from it.
      EXPECT_TRUE(points->redWonLast() && !points->blueWonLast());
    } else {
      EXPECT_EQ(points->redGamesWon(), 0);
      EXPECT_EQ(points->redScore(), c.red + 1);
    }
  }
}

TEST_F(PointsTest, NewGameGivesEnergyAndTheLoserOfTheGameReceives) {
  PointsStatics::gamesToWin = 2;
  StartMatch();
  PlayTo(5, 6);
  // Set right before the deciding rally, so nothing earned in the eleven rallies before it counts:
  // 5 + 10 + 75 = 90.
  BotMovementStatics::energyCurr = 5.0f;
  WinRally(Side::Blue);  // 5-7
  EXPECT_EQ(points->blueGamesWon(), 1);
  EXPECT_EQ(board().winText, "Blue wins this game!");
  EXPECT_TRUE(followers.signals->refLeft->activeSelf());
  EXPECT_EQ(PointsStatics::server, 2);
  EXPECT_FLOAT_EQ(BotMovementStatics::energyCurr, 90.0f) << "10 for the rally, 75 for the new game";
}

class MatchEnd : public rp::testing::PointsFixture {
 protected:
  // Red wins every rally of `games` games to 7.
  void RedWinsGames(int games) {
    // Seven rallies make a game only from 0-0 with 7 points to win. Since the winning frame
    // already opens the next game, the following round of the loop starts from 0-0 too.
    for (int g = 0; g < games; ++g)
      for (int i = 0; i < 7; ++i) WinRally(Side::Red);
  }
};

// Follows a match through three games, 5-7 and then two Red games of 7-0. It ends when Red has its
// second game, not after two games played, and the progress is written in that frame, well before
// the menu loads.
TEST_F(MatchEnd, TwoGamesToWinEndsTheMatchAndReturnsToTheMenu) {
  PointsStatics::gamesToWin = 2;
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = 3;
  PlayerMovementStatics::playerLevel = 10;  // needs 78.125 to leave: no level gained here
  StartMatch();
  PlayTo(5, 6);
  WinRally(Side::Blue);  // Blue 1 game
  RedWinsGames(1);       // 1-1
  // Finished games alone must not write the file; only the end of the match does.
  ASSERT_FALSE(saved());
  EXPECT_EQ(points->games(), 2);
  RedWinsGames(1);
  EXPECT_EQ(board().winText, "Red wins this match!");
  EXPECT_EQ(board().playerGameText, "0");
  EXPECT_EQ(board().player2GameText, "0");
  EXPECT_EQ(board().playerScoreText, "Red: 0");
  // The length goes back to 0, meaning not chosen, so that the next match's start can put in its
  // defaults again.
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
  EXPECT_EQ(PointsStatics::gamesToWin, 0);
  EXPECT_EQ(points->games(), 0);
  // (3 + 1) x 0.5 x (7 x 2 + 2 x 3), all of it for a win: read before the length was cleared.
  EXPECT_FLOAT_EQ(PlayerMovementStatics::playerEXP, 40.0f);
  ASSERT_TRUE(saved());
  const auto record = SaveSystem::LoadPlayer();
  ASSERT_TRUE(record.has_value());
  EXPECT_FLOAT_EQ(record->exp, 40.0f);
  EXPECT_EQ(record->level, 10);
  EXPECT_TRUE(BotMovementStatics::amIABot) << "cleared only when the menu loads";

  // Counts how often the condition is asked, which is about once per frame. Two seconds are 120
  // frames, and the tolerance of 2 covers where exactly the first and last question fall.
  int frames = 0;
  const bool left = engine.RunUntil(
      [&] {
        ++frames;
        return engine.scenes().activeIndex() == 0;
      },
      200);
  ASSERT_TRUE(left);
  EXPECT_NEAR(frames, 121, 2) << "two seconds at 60 frames a second";
  EXPECT_FALSE(BotMovementStatics::amIABot);
}

// With the default length the seventh Blue point is game and match at once, so the match text has
// to replace the game text. The 100 frames stay below the 120 after which the menu loads.
TEST_F(MatchEnd, MessageStaysUntilTheMenuLoads) {
  StartMatch();
  for (int i = 0; i < 6; ++i) WinRally(Side::Blue);
  WinRally(Side::Blue);
  EXPECT_EQ(board().winText, "Blue wins this match!");
  engine.RunFrames(100);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(board().winText, "Blue wins this match!");
  EXPECT_EQ(board().player2GameText, "0");
}

// A full disk at the match end: the result shows first, then the message line tells the
// player this match's progress is not on disk, and the menu waits until it has been read.
TEST_F(MatchEnd, AFailedSaveIsShownOnTheMessageLineBeforeTheMenu) {
  BotMovementStatics::amIABot = true;
  StartMatch();
  // Switched on only around the deciding game. The save is tried in the frame the match is won, so
  // the failure can be lifted right after the last rally and does not reach later writes.
  FailAtomicWritesAtForTests(AtomicWriteStep::Write);
  RedWinsGames(1);
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  EXPECT_TRUE(points->progressNotSaved());
  EXPECT_FALSE(saved());
  EXPECT_TRUE(Log::Contains("Progress not saved", LogLevel::Warning));
  EXPECT_EQ(board().winText, "Red wins this match!");
  // 125 frames are more than the 120 of a normal ending, so a scene that is still active here
  // shows that the failed save has lengthened the wait.
  engine.RunFrames(125);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(board().winText, "Progress NOT saved!");
  const bool left = engine.RunUntil([&] { return engine.scenes().activeIndex() == 0; }, 200);
  EXPECT_TRUE(left);
}

// The second game passes 7-6, 7-7 and 8-7 before it ends at 9-7, so the stored score has to be the
// final one and not the first to reach 7. The list also outlives the end of the match, unlike the
// score and the count from games().
TEST_F(MatchEnd, EveryFinishedGameKeepsItsFinalScore) {
  PointsStatics::gamesToWin = 2;
  StartMatch();
  for (int i = 0; i < 7; ++i) WinRally(Side::Blue);  // 0-7
  PlayTo(6, 6);
  WinRally(Side::Red);
  WinRally(Side::Blue);
  WinRally(Side::Red);
  WinRally(Side::Red);  // 9-7 after deuce
  ASSERT_EQ(points->finishedGames(), (std::vector<GameScore>{{0, 7}, {9, 7}}));
  for (int i = 0; i < 7; ++i) WinRally(Side::Red);
  EXPECT_EQ(points->finishedGames(), (std::vector<GameScore>{{0, 7}, {9, 7}, {7, 0}}));
  EXPECT_EQ(points->redScore(), 0) << "the scoreboard itself is reset for the menu";
}

// Experience depends on a computer opponent, but saving does not: the file is written although
// nothing was earned.
TEST_F(MatchEnd, BetweenPeopleNoAwardButTheProgressionIsSaved) {
  BotMovementStatics::amIABot = false;
  StartMatch();
  RedWinsGames(1);
  EXPECT_FLOAT_EQ(PlayerMovementStatics::playerEXP, 0.0f);
  EXPECT_TRUE(saved());
}

// Difficulty 0, 7 points, 1 game, lost: base 0.5 x (7 + 2) = 4.5, a quarter of it is added.
TEST_F(MatchEnd, LosingAgainstTheComputerGivesAQuarter) {
  BotMovementStatics::amIABot = true;
  StartMatch();
  for (int i = 0; i < 7; ++i) WinRally(Side::Blue);
  EXPECT_FLOAT_EQ(PlayerMovementStatics::playerEXP, 1.125f);
  // 1.125 is less than the 5 that leaving level 1 costs.
  EXPECT_EQ(PlayerMovementStatics::playerLevel, 1);
  EXPECT_TRUE(saved());
}

// Difficulty 1, won 7-0: base 1 x (7 + 2) = 9; leaving level 1 costs PlayerEXP(1) = 5.
TEST_F(MatchEnd, WinningAtLevelOneGainsOneLevel) {
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = 1;
  StartMatch();
  RedWinsGames(1);
  EXPECT_FLOAT_EQ(Points::PlayerEXP(1), 5.0f);
  EXPECT_EQ(PlayerMovementStatics::playerLevel, 2);
  // The 4 left from 9 - 5 is carried into level 2.
  EXPECT_FLOAT_EQ(PlayerMovementStatics::playerEXP, 4.0f);
  EXPECT_EQ(PlayerMovementStatics::playerPoints, 5);
  const auto record = SaveSystem::LoadPlayer();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->level, 2);
}

// The scene's policy gets the award once, in the frame the match is won; a policy other than
// the local career leaves the experience and the progression file alone.
struct RecordingPolicy final : MatchEndPolicy {
  // The fixture moves the policy into the referee, where the test no longer has a handle on it.
  // The awards therefore go to a vector the test owns, which has to live as long as frames are
  // run.
  std::vector<MatchAward>* awards;
  explicit RecordingPolicy(std::vector<MatchAward>* into) : awards(into) {}
  bool Finish(const MatchAward& award) override {
    awards->push_back(award);
    return true;
  }
};

TEST_F(MatchEnd, ThePolicyGetsTheAwardOnce) {
  std::vector<MatchAward> awards;
  // Has to be in place before StartMatch, because Build takes it over there and uses the local
  // career when it is empty.
  matchEnd = std::make_unique<RecordingPolicy>(&awards);
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = 2;
  StartMatch();
  RedWinsGames(1);
  ASSERT_EQ(awards.size(), 1u);
  // The 7 points and 1 game are still in the award although the end of the match sets both lengths
  // to 0, so the award must be put together before that.
  EXPECT_EQ(awards[0], (MatchAward{true, 2, 7, 1, 1, true}));
  // These frames fall in the wait before the menu, while the won match is still loaded; it must
  // not be reported again.
  engine.RunFrames(3);
  EXPECT_EQ(awards.size(), 1u);
  EXPECT_FLOAT_EQ(PlayerMovementStatics::playerEXP, 0.0f);
  EXPECT_FALSE(saved());
}

// Online: the room hears the result; this device awards and saves nothing.
TEST_F(MatchEnd, ARoomReportHandsTheResultToTheRoom) {
  std::vector<MatchAward> reported;
  auto room = std::make_unique<RoomReport>();
  room->report = [&](const MatchAward& award) { reported.push_back(award); };
  matchEnd = std::move(room);
  BotMovementStatics::amIABot = false;
  PointsStatics::gamesToWin = 2;
  StartMatch();
  // Blue wins 2-0, and the first game on its own must not send a report.
  for (int game = 0; game < 2; ++game)
    for (int i = 0; i < 7; ++i) WinRally(Side::Blue);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], (MatchAward{false, 0, 7, 2, 2, false}));
  EXPECT_FALSE(saved());
}

// A subscriber hears every event in the frame the rally is judged, in the rules' order, with
// the texts and the service already set for it.
TEST_F(PointsTest, SubscribersHearEachEventWithTheSceneSetForIt) {
  // Copies the texts and the server while the event is being delivered. Several events can come in
  // one frame and each may change the board, so reading it after the frame would show only the
  // last state.
  struct Heard {
    std::size_t kind;
    std::string message, redLabel, redGames;
    int server;
  };
  std::vector<Heard> heard;
  StartMatch();
  // Subscribed after the start, as there is no referee before it, so the opening events are not in
  // the list.
  points->Subscribe([&](const RefereeEvent& e, const Points&) {
    heard.push_back({e.index(), board().winText, board().playerScoreText, board().playerGameText, PointsStatics::server});
  });
  for (int i = 0; i < 6; ++i) WinRally(Side::Red);
  heard.clear();
  WinRally(Side::Blue);
  ASSERT_EQ(heard.size(), 2u);
  // The kind is the position in the RefereeEvent variant. Comparing it with that of a default
  // event keeps the test independent of the order of the alternatives.
  EXPECT_EQ(heard[0].kind, RefereeEvent(PointWon{}).index());
  EXPECT_EQ(heard[0].message, "IN! Blue wins a point!");
  EXPECT_EQ(heard[0].redLabel, "Red: 6");
  EXPECT_EQ(heard[1].kind, RefereeEvent(ServiceChange{}).index());
  EXPECT_EQ(heard[1].server, 2);

  heard.clear();
  WinRally(Side::Red);  // 7-1: game and match
  // One rally to 7-1 brings five events: the point, the service going from Blue back to Red, the
  // game, the service of the new game at 0-0, and last the match.
  const std::vector<std::size_t> kinds{RefereeEvent(PointWon{}).index(), RefereeEvent(ServiceChange{}).index(),
                                       RefereeEvent(GameWon{}).index(), RefereeEvent(ServiceChange{}).index(),
                                       RefereeEvent(MatchWon{}).index()};
  ASSERT_EQ(heard.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(heard[i].kind, kinds[i]) << "event " << i;
  EXPECT_EQ(heard[0].redLabel, "Red: 7");
  EXPECT_EQ(heard[2].message, "Red wins this game!");
  EXPECT_EQ(heard[2].redGames, "1");
  EXPECT_EQ(heard[3].redLabel, "Red: 0") << "the new game opens at 0-0";
  EXPECT_EQ(heard[4].message, "Red wins this match!");
  EXPECT_EQ(heard[4].server, 1);
}

// The reset has a won game and a 2-1 score to clear. It leaves games() at 1 and Red as the last
// winner, which is why Red serves first again.
TEST_F(PointsTest, HarderResetStartsAFreshMatchKeepingGamesPlayed) {
  PointsStatics::gamesToWin = 3;
  StartMatch();
  for (int i = 0; i < 7; ++i) WinRally(Side::Red);
  PlayTo(2, 1);
  points->HarderReset();
  EXPECT_EQ(points->redGamesWon(), 0);
  EXPECT_EQ(board().playerScoreText, "Red: 0");
  EXPECT_EQ(board().playerGameText, "0");
  EXPECT_EQ(points->games(), 1);
  EXPECT_TRUE(points->redWonLast());
  EXPECT_EQ(PointsStatics::server, 1);
}

// Doubles: the partner of a Red server strikes the served shuttle; the rally ends in the
// next frame, before the shuttle lands, and the service passes to Blue.
TEST_F(PointsTest, DoubleHitEndsTheRallyInTheAir) {
  PointsStatics::doublesOn = true;
  StartMatch();
  points->shuttle->SetActive(true);
  points->lastHitter = "Player3";
  // Overrides whoever the start chose. The rally is set up by hand because WinRally raises a
  // landing flag, and here the two hits alone have to end it.
  PointsStatics::server = 1;
  PointsStatics::gameStart = true;
  PointsStatics::redHits = 2;
  engine.RunFrame();
  EXPECT_EQ(board().winText, "FAULT! Blue wins a point!");
  EXPECT_EQ(points->blueScore(), 1);
  EXPECT_TRUE(PointsStatics::server == 2 || PointsStatics::server == 4);
  EXPECT_FALSE(points->shuttle->activeSelf());
  EXPECT_EQ(PointsStatics::redHits, 0);
}

// Loading the scene again gives each winner a new referee with no games won. The register is not
// reset in between, and one game does not finish a match to 3, so doublesOn and gamesToWin still
// hold in the second round.
TEST_F(PointsTest, DoublesGameWinnerServesFirstFromItsEvenCourt) {
  PointsStatics::doublesOn = true;
  PointsStatics::gamesToWin = 3;
  for (Side winner : {Side::Red, Side::Blue}) {
    SCOPED_TRACE(winner == Side::Red ? "Red won the game" : "Blue won the game");
    StartMatch();
    for (int i = 0; i < 7; ++i) WinRally(winner, winner == Side::Red ? "Player3" : "Player4");
    ASSERT_EQ(winner == Side::Red ? points->redGamesWon() : points->blueGamesWon(), 1);
    const int s = PointsStatics::server;
    EXPECT_EQ(SideOfSlot(s), winner);
    Transform* bodies[] = {nullptr, points->doublesSlots[1].location, points->doublesSlots[2].location, points->doublesSlots[3].location,
                           points->doublesSlots[4].location};
    // The new game is at 0-0, so the server stands in its even court: box 5 for Red, box 8 for
    // Blue.
    EXPECT_EQ(At(bodies[s]), BoxSpot(winner == Side::Red ? 5 : 8));
    EXPECT_EQ(PointsStatics::redHits + PointsStatics::bluHits, 0);
  }
}

TEST_F(PointsTest, DoublesServeMovesPlayersAndHomeMarkers) {
  PointsStatics::doublesOn = true;
  StartMatch();
  Points& p = *points;
  // Red serves at an even score, Blue's formation 1: slot 4 receives.
  PointsStatics::server = 1;
  // Formation 0 for Red and 1 for Blue, set by hand so the result does not depend on how the match
  // opened. Server 1 then has partner 3 beside it, and Blue's 4 rather than 2 stands diagonally
  // opposite.
  p.SetFormationForTests(0, 1);
  p.DoublesServePositions();
  EXPECT_EQ(At(p.doublesSlots[1].location), BoxSpot(5));
  EXPECT_EQ(At(p.doublesSlots[3].location), BoxSpot(6));
  EXPECT_EQ(At(p.doublesSlots[4].location), BoxSpot(8));
  EXPECT_EQ(At(p.doublesSlots[2].location), BoxSpot(9));
  EXPECT_EQ(PointsStatics::doublesReceiver, 4);
  // The markers follow the same formation: partner 3 gets Red's point 1, receiver 4 gets Blue's
  // point 0 and its partner 2 gets Blue's point 1.
  EXPECT_EQ(At(p.doubP3Pos), HomeSpot(true, 1));
  EXPECT_EQ(At(p.doubP4Pos), HomeSpot(false, 0));
  EXPECT_EQ(At(p.doubP2Pos), HomeSpot(false, 1));
  for (auto* c : {p.doublesSlots[1].movement, p.doublesSlots[2].movement, p.doublesSlots[3].movement, p.doublesSlots[4].movement})
    EXPECT_TRUE(c->enabled());

  // A server outside the slots moves nobody and keeps the receiver.
  p.doublesSlots[1].location->SetPosition({1.0f, 2.0f, 3.0f});
  // The spot given to slot 1 just above is none of the service boxes, so any move would show.
  // Receiver 4 is left over from the valid call.
  PointsStatics::server = 7;
  p.DoublesServePositions();
  EXPECT_EQ(At(p.doublesSlots[1].location), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(PointsStatics::doublesReceiver, 4);
}

// Red goes from 0 to 1 on its own service: the server stays the same, Red's formation turns from 0
// to 1, and slot 1 changes from box 5 to the odd court's box 4.
TEST_F(PointsTest, RedServerWinsAndSwitchesCourt) {
  PointsStatics::doublesOn = true;
  StartMatch();
  Points& p = *points;
  PointsStatics::server = 1;
  p.SetFormationForTests(0, 0);
  WinRally(Side::Red, "Player1");
  EXPECT_EQ(PointsStatics::server, 1);
  EXPECT_EQ(p.redFormation(), 1);
  EXPECT_EQ(At(p.doublesSlots[1].location), BoxSpot(4));
  EXPECT_EQ(At(p.doublesSlots[3].location), BoxSpot(6));
}

// Without linked players the point still counts, and placing them only logs the empty slots.
// Singles uses slots 1 and 2 alone, so the message about slot 4 can only come from the doubles
// call at the end.
TEST_F(PointsTest, SceneWithoutPlayersIsLoggedAndSkipped) {
  StartMatch(false);
  WinRally(Side::Red);
  EXPECT_EQ(points->redScore(), 1);
  EXPECT_TRUE(Log::Contains("slot 1 is not in the scene"));
  PointsStatics::doublesOn = true;
  points->DoublesServePositions();
  EXPECT_TRUE(Log::Contains("slot 4 is not in the scene"));
}

}  // namespace
