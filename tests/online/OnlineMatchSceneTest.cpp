// One device of an online match on the real scene and physics, the room's facts given and
// the other device's messages handed in by hand on a fixed clock: who may speak for what,
// how a hit, a point and the other player's moves arrive, and how the match ends early.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "presentation/MatchHud.h"
#include "presentation/ServePrompt.h"
#include "presentation/ShotFeedback.h"
#include "platform/input/ControlLabels.h"
#include "onlinematch/OnlineMatch.h"
#include "onlinematch/OnlineMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerCore.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "platform/ui/Text.h"
#include "presentation/Scoreboard.h"
#include "support/BareOnlineMatch.h"
#include "support/MatchMessageMaking.h"

namespace rp::online {
namespace {

using test::PointWonBy;

// Runs one device's side of a match without a server or a second client. Start loads the scene for
// a role, From encodes a message and hands it to the match under a chosen sender id, and Frames
// moves the match clock and the engine together. Results are read from the match's counters, from
// Points and from the static PointsStatics, which Start clears. A rally needs its order: Start,
// the other device's player, the start of the match, then a serve.
constexpr net::ClientId kMaster = 1, kOpponent = 2, kWatcher = 3, kStranger = 9;

const Instantiate kPlayer1{"NetsynPrefabs/NetsynPlayer1", {-5.0f, 0.8f, 0.0f}, {0, 0, 0, 1}, 0};
const Instantiate kPlayer2{"NetsynPrefabs/NetsynPlayer2", {5.0f, 0.8f, 0.0f}, {0, 0, 0, 1}, 0};

class OnlineMatchScene : public ::testing::Test {
 public:
  void SetUp() override {
    test::RegisterBareOnlineMatch(
        engine, [this](OnlineMatchOptions& options) { options.hud = withHud; },
        [this](const rp::OnlineMatchScene& built) {
          match = built.match;
          points = built.points;
          match->clock = [this] { return now; };
          match->leaveOnEnd = false;
          const net::ClientId local = role_ == MatchRole::Master ? kMaster : role_ == MatchRole::Opponent ? kOpponent : kWatcher;
          match->BeginAs(role_, local, kMaster, kOpponent);
        });
  }
  void Start(MatchRole role) {
    ResetRegisterForTests();
    SinglePlayerCameraStatics::isMobile = phone;
    Log::Clear();
    Random::Seed(5);
    role_ = role;
    now = 100.0;
    engine.LoadSceneNow(kOnlineMatchScene);
    engine.RunFrame();
    shuttle = engine.scenes().active()->FindAny("Shuttle");
    ASSERT_NE(match, nullptr);
    ASSERT_NE(shuttle, nullptr);
  }
  // This device plays Blue: the referee's player is made here and the referee has started
  // the match with `server` serving.
  void StartAsOpponentInPlay(int server = 1) {
    ASSERT_NO_FATAL_FAILURE(Start(MatchRole::Opponent));
    From(kMaster, kPlayer1);
    From(kMaster, MatchStart{static_cast<std::uint8_t>(server)});
  }
  // This device is the referee: the other device's player is made here, it says it is
  // ready, and the match starts.
  void StartAsRefereeWithOpponentReady() {
    ASSERT_NO_FATAL_FAILURE(Start(MatchRole::Master));
    From(kOpponent, kPlayer2);
    ASSERT_NE(Find("NetsynPlayer2"), nullptr);
    From(kOpponent, Ready{2});
    Frames(1);
    ASSERT_TRUE(match->started());
  }
  void TearDown() override {
    NetworkController::networkMode = false;
    OnlineService::Reset();
  }

  template <class M>
  void From(net::ClientId sender, const M& m) {
    match->Receive(test::ArrivingFrom(sender, m));
  }
  Object* Find(const char* name) { return engine.scenes().active()->FindAny(name); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 1.0 / 60.0;
      engine.RunFrame();
    }
  }

  Engine engine;
  OnlineMatch* match = nullptr;
  Points* points = nullptr;
  Object* shuttle = nullptr;
  double now = 100.0;
  bool withHud = false;  // the match's HUD too (most tests need only the court)
  bool phone = false;    // the phone layout
  MatchRole role_ = MatchRole::Opponent;
};

// The slot is not tied to a sender, so the same helper makes both valid serves and ones the match
// must refuse.
Hit Serve(int slot, glm::vec3 at, glm::vec3 velocity) {
  Hit h;
  h.slot = static_cast<std::uint8_t>(slot);
  h.serve = true;
  h.shot = 4;
  h.shuttlePosition = at;
  h.shuttleVelocity = velocity;
  return h;
}

TEST_F(OnlineMatchScene, TheOtherDeviceMakesItsPlayerHereAndOnlyTheMasterSpeaksForSlot1) {
  Start(MatchRole::Opponent);
  EXPECT_TRUE(Log::Contains("Creating Player", LogLevel::Debug));
  EXPECT_TRUE(NetworkController::networkMode);
  Object* own = Find("NetsynPlayer2");
  ASSERT_NE(own, nullptr) << "the device that is not the master makes slot 2";
  EXPECT_FLOAT_EQ(own->transform.position().x, 5.0f);
  EXPECT_EQ(Find("NetsynPlayer1"), nullptr);

  From(kStranger, kPlayer1);
  EXPECT_EQ(Find("NetsynPlayer1"), nullptr) << "a stranger may not make the master's player";
  // The sender may make a player but the prefab is unknown. This must not use up the master's one
  // player, as the correct message right after it still has to work.
  From(kMaster, Instantiate{"NetsynPrefabs/NoSuchPlayer", {0, 0, 0}, {0, 0, 0, 1}, 0});
  From(kMaster, kPlayer1);
  Object* copy = Find("NetsynPlayer1");
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->transform.position().x, -5.0f);
  ASSERT_NE(match->player(1), nullptr);
  EXPECT_FALSE(match->player(1)->controller().IsComputer());

  // Until the referee starts the match nobody serves; only the referee may start it.
  EXPECT_EQ(PointsStatics::server, 0);
  From(kStranger, MatchStart{2});
  EXPECT_FALSE(match->started());
  From(kMaster, MatchStart{1});
  EXPECT_TRUE(match->started());
  EXPECT_EQ(PointsStatics::server, 1);

  // Earlier messages may already have been counted, so the checks below compare against this value
  // and not against zero.
  const int droppedBefore = match->dropped();
  // A hit counts when its sender owns the slot: client 1 has slot 1 and client 2 has slot 2. So
  // client 9 and client 2 are refused for slot 1, and client 1 for slot 2.
  From(kStranger, Serve(1, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  From(kOpponent, Serve(1, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  From(kMaster, Serve(2, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  EXPECT_EQ(match->dropped(), droppedBefore + 3) << "wrong sender, our own slot, a slot the sender does not own";
  EXPECT_FALSE(PointsStatics::gameStart);

  // The master's serve: here the shuttle flies the same launch.
  From(kMaster, Serve(1, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  EXPECT_TRUE(PointsStatics::gameStart);
  EXPECT_TRUE(shuttle->activeSelf());
  EXPECT_EQ(points->lastHitter, "Player1");
  EXPECT_FLOAT_EQ(shuttle->transform.position().x, -4.5f);
  EXPECT_FLOAT_EQ(shuttle->GetComponent<Rigidbody>()->velocity().x, 9.0f);
  // The very message accepted a moment ago is refused now, because gameStart is already true.
  From(kMaster, Serve(1, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  EXPECT_GT(match->dropped(), droppedBefore + 3) << "a second serve in a live rally";
}

TEST_F(OnlineMatchScene, TheNonMasterNeverJudgesAndFollowsTheRefereesPoints) {
  ASSERT_NO_FATAL_FAILURE(StartAsOpponentInPlay());
  From(kMaster, Serve(1, {-4.5f, 1.3f, 0.0f}, {9.0f, 5.0f, 0.0f}));
  // Our copy lands in Blue's court: we do not judge it.
  PointsStatics::landedIn = true;
  Frames(5);
  EXPECT_EQ(points->redScore(), 0);

  PointCall call = PointWonBy(1, 1, 1, 0);
  call.matchSeconds = 12.0f;
  From(kOpponent, call);
  EXPECT_EQ(points->redScore(), 0) << "only the referee calls points";
  From(kMaster, call);
  EXPECT_EQ(points->redScore(), 1);
  EXPECT_EQ(points->blueScore(), 0);
  EXPECT_EQ(PointsStatics::server, 1);
  EXPECT_FALSE(PointsStatics::gameStart);
  EXPECT_EQ(match->disagreements(), 0);
  EXPECT_DOUBLE_EQ(match->refereeSeconds(), 12.0);

  // A referee whose score differs from ours: counted, and its server kept.
  PointCall odd = call;
  odd.rally = 2;
  odd.redScore = 5;
  odd.nextServer = 2;
  From(kMaster, odd);
  EXPECT_EQ(match->disagreements(), 1);
  EXPECT_EQ(PointsStatics::server, 2);
}

TEST_F(OnlineMatchScene, TheCopyFollowsTheOwnersMovesSmoothly) {
  Start(MatchRole::Opponent);
  From(kMaster, kPlayer1);
  CourtPlayerCore* copy = match->player(1);
  ASSERT_NE(copy, nullptr);
  // The owner runs from x = -5 toward the net at 2 units/s, 30 messages a second, each
  // arriving 50 ms after it left.
  const double sendStart = 1.0;
  for (int i = 0; i < 90; ++i) {
    const float t = float(i) / 30.0f;
    PlayerState s;
    s.slot = 1;
    s.sequence = std::uint32_t(i + 1);
    s.sentAt = float(sendStart) + t;
    s.position = {-5.0f + 2.0f * t, 0.0f, 0.0f};
    s.velocity = {2.0f, 0.0f, 0.0f};
    // The two clocks differ by 100 s plus the 50 ms of travel. Message 30 has sentAt 2.0 and
    // arrives at 102.05, so sentAt cannot be compared with now directly.
    now = 100.0 + sendStart + t + 0.05;
    From(kMaster, s);
    // Run directly and not through Frames, which would push now on by another 1/60 s.
    engine.RunFrame();
    // The first messages are left out, because playback runs behind and needs some history to move
    // between.
    if (i > 10) {
      // Shown 50 ms + the playback delay behind the owner, within interpolation error.
      const double shown = t - RemoteMotion::kPlaybackDelay;
      // At 2 units/s the tolerance of 0.02 equals 10 ms of motion, so a small error in timing
      // would fail here.
      EXPECT_NEAR(copy->BodyPosition().x, -5.0 + 2.0 * shown, 0.02) << "message " << i;
    }
  }
  // A state for our own player, or from a stranger, moves nothing.
  const int dropped = match->dropped();
  PlayerState ours;
  ours.slot = 2;
  ours.sentAt = 50.0f;
  From(kOpponent, ours);
  ours.slot = 1;
  From(kStranger, ours);
  EXPECT_EQ(match->dropped(), dropped + 2);
}

TEST_F(OnlineMatchScene, TheRefereeHoldsALandingForTheOthersReturn) {
  ASSERT_NO_FATAL_FAILURE(StartAsRefereeWithOpponentReady());
  ASSERT_NE(Find("NetsynPlayer1"), nullptr) << "the master makes slot 1";

  // Our shot lands in Blue's court here; Blue's return, struck before that, is still coming.
  PointsStatics::gameStart = true;
  shuttle->SetActive(true);
  points->lastHitter = "Player1";
  PointsStatics::landedIn = true;
  Frames(int(OnlineMatch::kReturnGrace * 60) / 2);
  EXPECT_EQ(points->redScore(), 0) << "held while the return may be on its way";
  Hit back;
  back.slot = 2;
  back.shuttlePosition = {3.0f, 1.0f, 0.0f};
  back.shuttleVelocity = {-10.0f, 4.0f, 0.0f};
  back.flightTime = 0.0f;
  From(kOpponent, back);
  EXPECT_FALSE(PointsStatics::landedIn) << "the return wins over our landing";
  EXPECT_EQ(points->lastHitter, "Player2");
  EXPECT_FLOAT_EQ(shuttle->GetComponent<Rigidbody>()->velocity().x, -10.0f);

  // That return lands in Red's court: our player had its chance here, judged at once.
  PointsStatics::landedIn2 = true;
  Frames(1);
  EXPECT_EQ(points->blueScore(), 1);

  // Next rally: our shot lands, and a return struck after the landing does not count.
  PointsStatics::gameStart = true;
  points->lastHitter = "Player1";
  PointsStatics::landedIn = true;
  Frames(2);
  back.flightTime = 30.0f;
  const int dropped = match->dropped();
  From(kOpponent, back);
  EXPECT_EQ(match->dropped(), dropped + 1);
  Frames(int(OnlineMatch::kReturnGrace * 60) + 2);
  EXPECT_EQ(points->redScore(), 1) << "after the grace the landing is judged";
}

TEST_F(OnlineMatchScene, AThirdDeviceMakesNoPlayerAndFollowsBoth) {
  Start(MatchRole::Watcher);
  EXPECT_EQ(Find("NetsynPlayer1"), nullptr);
  EXPECT_EQ(Find("NetsynPlayer2"), nullptr);
  From(kMaster, kPlayer1);
  From(kOpponent, kPlayer2);
  From(kOpponent, kPlayer2);
  ASSERT_NE(match->player(1), nullptr);
  ASSERT_NE(match->player(2), nullptr);
  EXPECT_TRUE(Log::Contains("which may not make it")) << "each player is made once";
  From(kMaster, MatchStart{2});
  From(kOpponent, Serve(2, {4.5f, 1.3f, 0.0f}, {-9.0f, 5.0f, 0.0f}));
  EXPECT_EQ(points->lastHitter, "Player2") << "the opponent's serve flies here too";
  From(kMaster, PointWonBy(2, 1, 0, 1));
  EXPECT_EQ(points->blueScore(), 1);
  EXPECT_EQ(match->disagreements(), 0);
  // Either player leaving ends the watched match.
  match->OnPlayerLeftRoom({kOpponent, "Guest"});
  EXPECT_EQ(match->endMessage(), OnlineMatch::kOpponentLeft);
}

TEST_F(OnlineMatchScene, AnOpponentWhoLeavesOrFallsSilentEndsTheMatchWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(OnlineMatchScene&)> happen;
    const char* message;
  };
  const Case cases[] = {
      {"leaves the room", [](OnlineMatchScene& t) { t.match->OnPlayerLeftRoom({kMaster, "Host"}); },
       OnlineMatch::kOpponentLeft},
      {"a stranger leaves: nothing", [](OnlineMatchScene& t) { t.match->OnPlayerLeftRoom({kStranger, "Someone"}); },
       nullptr},
      {"is silent 5 s", [](OnlineMatchScene& t) { t.Frames(int(OnlineMatch::kSilenceLimit * 60) + 10); },
       OnlineMatch::kOpponentSilent},
      {"the connection drops", [](OnlineMatchScene& t) { t.match->OnConnectionFailed("gone"); },
       OnlineMatch::kConnectionLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(StartAsOpponentInPlay());
    Frames(60);  // heard from recently: nothing ends
    EXPECT_FALSE(match->endedEarly());
    c.happen(*this);
    if (!c.message) {
      EXPECT_FALSE(match->endedEarly());
    } else {
      EXPECT_TRUE(match->endedEarly());
      EXPECT_EQ(match->endMessage(), c.message);
      EXPECT_EQ(Scoreboard::Of(*points)->winText, c.message) << "said on the message line";
      EXPECT_EQ(PointsStatics::server, 0) << "nobody serves any more";
    }
    TearDown();
  }
}

// The online players have no energy: the HUD keeps the score and leaves the energy bars out.
TEST_F(OnlineMatchScene, TheHudShowsTheScoreAndNoEnergyBars) {
  withHud = true;
  Start(MatchRole::Master);
  ASSERT_NE(Find(MatchHudNames::kP1Score), nullptr);
  EXPECT_TRUE(Find(MatchHudNames::kP1Score)->activeInHierarchy());
  EXPECT_TRUE(Find(MatchHudNames::kP2Score)->activeInHierarchy());
  for (const char* bar : {MatchHudNames::kRedEnergy, MatchHudNames::kBlueEnergy})
    EXPECT_EQ(Find(bar), nullptr) << bar << ": the online players have no energy";
  // The in-match menu says the match goes on while it is open.
  Object* panel = Find(MatchHudNames::kGameMenu);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->FindChild("Hint"), nullptr);
  EXPECT_EQ(panel->FindChild("Hint")->GetComponent<Text>()->text, "The match plays on - ESC or START closes");
}

// While the other player's device is unheard for over a second the referee's match stands
// still: no serve, no landing, no point; when it has left the room its seat waits for its
// key for kRejoinLimit, and a rally in play is played again.
TEST_F(OnlineMatchScene, TheRefereeStandsStillWhileTheOtherIsAwayAndKeepsItsSeat) {
  for (const bool comesBack : {true, false}) {
    SCOPED_TRACE(comesBack ? "comes back" : "stays away");
    ASSERT_NO_FATAL_FAILURE(StartAsRefereeWithOpponentReady());
    ASSERT_NE(match->seatKey(), 0u);
    const auto heardFrames = [&](net::ClientId from, int n) {
      for (int i = 0; i < n; ++i) {
        From(from, PlayerState{2, std::uint32_t(i + 1), float(i) / 60.0f, {5.0f, 0.0f, 0.0f}, {}, 0});
        Frames(1);
      }
    };
    heardFrames(kOpponent, 90);
    EXPECT_FALSE(match->paused()) << "heard all along";

    // Silence: the match stands still; a rally in play then lands in Red's court, after
    // Blue's shot, and is not judged while Blue's device is unheard.
    Frames(int(OnlineMatch::kPauseAfter * 60) + 5);
    EXPECT_TRUE(match->paused());
    EXPECT_EQ(Time::timeScale, 0.0f) << "game time stands still";
    EXPECT_EQ(Scoreboard::Of(*points)->winText, "WAITING FOR YOUR FRIEND...");
    const double frozenAt = Time::time;
    PointsStatics::gameStart = true;
    shuttle->SetActive(true);
    points->lastHitter = "Player2";
    PointsStatics::landedIn2 = true;
    Frames(120);
    EXPECT_EQ(points->redScore() + points->blueScore(), 0) << "nothing is won against a device that is away";
    EXPECT_EQ(Time::time, frozenAt);

    // It drops out of the room: the rally is played again, the seat kept.
    match->OnPlayerLeftRoom({kOpponent, "Friend"});
    EXPECT_FALSE(match->endedEarly());
    EXPECT_FALSE(PointsStatics::gameStart) << "the unfinished rally goes";
    EXPECT_FALSE(shuttle->activeSelf());
    const int dropped = match->dropped();
    From(kStranger, Rejoin{match->seatKey() ^ 1u});
    EXPECT_EQ(match->dropped(), dropped + 1) << "a wrong key takes no seat";
    if (comesBack) {
      Frames(60 * 5);
      constexpr net::ClientId kBack = 7;
      From(kBack, Rejoin{match->seatKey()});
      heardFrames(kBack, 3);
      EXPECT_FALSE(match->paused());
      EXPECT_EQ(Time::timeScale, 1.0f);
      EXPECT_EQ(Scoreboard::Of(*points)->winText, "");
      From(kBack, PlayerState{2, 1, 0.5f, {4.0f, 0.0f, 1.0f}, {}, 0});
      EXPECT_EQ(match->dropped(), dropped + 1) << "the returning device speaks for slot 2 now";
      Frames(int(OnlineMatch::kRejoinLimit * 60));
      EXPECT_FALSE(match->endedEarly() && match->endMessage() == OnlineMatch::kOpponentLeft);
    } else {
      Frames(int(OnlineMatch::kRejoinLimit * 60) + 10);
      EXPECT_TRUE(match->endedEarly());
      EXPECT_EQ(match->endMessage(), OnlineMatch::kOpponentLeft);
      EXPECT_EQ(Time::timeScale, 1.0f) << "an ended match leaves time running";
    }
    TearDown();
  }
}

// When the referee's device drops out, the other player's device keeps the referee's seat:
// it stands still, plays an unfinished rally again, and lets back only the device showing
// the seats' key, which then speaks for slot 1 and calls the points.
TEST_F(OnlineMatchScene, ThePlayerKeepsTheRefereesSeatAndLetsItBackWithItsKey) {
  for (const bool comesBack : {true, false}) {
    SCOPED_TRACE(comesBack ? "comes back" : "stays away");
    ASSERT_NO_FATAL_FAILURE(StartAsOpponentInPlay());
    constexpr std::uint64_t kKey = 0x1234abcd5678ef01ull;
    From(kMaster, Seat{kKey});
    EXPECT_EQ(match->seatKey(), kKey);
    PointCall first = PointWonBy(1, 1, 1, 0);
    first.shots = 1;
    From(kMaster, first);
    Frames(30);
    PointsStatics::gameStart = true;  // a rally in play when the referee goes
    shuttle->SetActive(true);
    match->OnPlayerLeftRoom({kMaster, "Host"});
    EXPECT_FALSE(match->endedEarly());
    EXPECT_FALSE(PointsStatics::gameStart) << "the unfinished rally goes";
    Frames(5);
    EXPECT_TRUE(match->paused());
    EXPECT_EQ(Scoreboard::Of(*points)->winText, "WAITING FOR YOUR FRIEND...");
    const int dropped = match->dropped();
    From(kStranger, Rejoin{kKey ^ 1u});
    EXPECT_EQ(match->dropped(), dropped + 1) << "a wrong key takes no seat";
    if (comesBack) {
      constexpr net::ClientId kBack = 7;
      Frames(60 * 3);
      From(kBack, Rejoin{kKey});
      PointCall second = first;
      second.rally = 2;
      second.redScore = 2;
      From(kBack, second);
      EXPECT_EQ(points->redScore(), 2) << "the returning referee calls the points";
      From(kMaster, PointCall{second});
      EXPECT_EQ(match->dropped(), dropped + 2) << "the referee's old connection speaks for nobody";
      for (int i = 0; i < 3; ++i) {
        From(kBack, PlayerState{1, std::uint32_t(i + 1), float(i) / 60.0f, {-5.0f, 0.0f, 0.0f}, {}, 0});
        Frames(1);
      }
      EXPECT_FALSE(match->paused());
      EXPECT_EQ(Scoreboard::Of(*points)->winText, "");
      EXPECT_EQ(match->dropped(), dropped + 2);
      EXPECT_EQ(match->disagreements(), 0);
    } else {
      Frames(int(OnlineMatch::kRejoinLimit * 60) + 10);
      EXPECT_TRUE(match->endedEarly());
      EXPECT_EQ(match->endMessage(), OnlineMatch::kOpponentLeft);
    }
    TearDown();
  }
}

// A device let back rebuilds the referee's match from its calls sent again: calls it has
// already applied change nothing, and the Resume puts both players on the serve spots.
TEST_F(OnlineMatchScene, AReturningDeviceRebuildsTheMatchFromTheCallsSentAgain) {
  Start(MatchRole::Opponent);
  From(kMaster, kPlayer1);
  PointCall first = PointWonBy(1, 1, 1, 0);
  first.matchSeconds = 10.0f;
  first.shots = 1;
  first.rallySeconds = 2.0f;
  PointCall second = first;
  second.rally = 2;
  second.redScore = 2;
  second.matchSeconds = 20.0f;
  std::vector<int> lines;
  match->onRally = [&](int rally) { lines.push_back(rally); };
  for (const PointCall& call : {first, second, first, second}) From(kMaster, call);
  EXPECT_EQ(lines, (std::vector<int>{1, 2})) << "each rally once";
  EXPECT_EQ(points->redScore(), 2);
  From(kMaster, Resume{2, 1, 2, 0, 0, 0});
  EXPECT_TRUE(match->started());
  EXPECT_EQ(PointsStatics::server, 1);
  EXPECT_EQ(match->disagreements(), 0);
  From(kStranger, Resume{2, 1, 2, 0, 0, 0});
  EXPECT_EQ(match->dropped(), 1) << "only the referee resumes";
}

// Each device prompts its own person to serve, naming this device's keys (input player 0,
// whichever colour it plays), never for the other device's player; both players' shots get
// their labels.
TEST_F(OnlineMatchScene, TheOwnPlayerIsPromptedWithItsKeysAndBothShotsAreLabelled) {
  withHud = true;
  for (const int server : {2, 1}) {
    SCOPED_TRACE(server);
    ASSERT_NO_FATAL_FAILURE(StartAsOpponentInPlay(server));
    Frames(2);
    auto* prompt = engine.scenes().active()->FindComponent<ServePrompt>();
    ASSERT_NE(prompt, nullptr);
    if (server == 2) {
      EXPECT_EQ(prompt->Current(), ServePrompt::Line("Blue", ShownLabel(ButtonLabel(0, "Drop"), false), ShownLabel(ButtonLabel(0, "Clear"), false)));
    } else {
      EXPECT_EQ(prompt->Current(), "") << "the other device's player is prompted there";
      From(kMaster, Serve(1, {-4.0f, 1.5f, 0.0f}, {9.0f, 7.0f, 0.0f}));
      auto* labels = engine.scenes().active()->FindComponent<ShotFeedback>();
      ASSERT_NE(labels, nullptr);
      EXPECT_NE(labels->Shown(0), "") << "Red's serve, struck on the other device, is labelled here";
    }
    TearDown();
  }
}

// A phone plays online with the same on-screen stick and buttons as the local match.
TEST_F(OnlineMatchScene, APhoneGetsTheOnScreenStickAndButtons) {
  withHud = true;
  phone = true;
  Start(MatchRole::Opponent);
  Frames(2);
  Object* group = Find(SinglePlayerCameraNames::kP1SPJoystick);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->activeInHierarchy());
  for (const char* control : {"Stick", "Clear", "Drive", "Drop", "Jump"}) {
    bool found = false;
    for (Object* child : group->children()) found |= child->name == control;
    EXPECT_TRUE(found) << control;
  }
  phone = false;
  SinglePlayerCameraStatics::isMobile = false;
}

}  // namespace
}  // namespace rp::online
