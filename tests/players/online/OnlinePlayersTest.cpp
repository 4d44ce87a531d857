// The two online court players on a real court: their characters and racquets, the swing
// that finds nothing to hit, the serve that makes the rally live at once, the racquet zones
// writing their own stroke state, and their statics kept apart from the offline classes.
#include "players/online/OnlineMatchFixture.h"

#include <set>

#include "players/PlayerStats.h"
#include "players/online/OnlineSceneLookup.h"
#include "setup/RegisterSnapshot.h"

using namespace rp;
using namespace rp::testing;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class OnlinePlayers : public OnlineMatchTest {};

}  // namespace

// Which rows of the stat tables each online player plays: its own online character and racquet,
// never the singles line-up or progression; the versus-computer base only on slot 1.
TEST_F(OnlinePlayers, CharacterTableRacquetsAndTheVersusComputerBase) {
  const StatTables& t = BuiltInStats();
  struct Case {
    Local who;
    bool amIABot;  // left set by the menus
    int playerType, racquetType;
    CharacterStats row;  // the table row it must play
    int racquetRow;
  };
  const Case cases[] = {
      {Local::NetworkPlayer, false, 1, 0, t.online[1], 0},
      {Local::NetworkPlayer, false, 2, 1, t.online[2], 1},
      {Local::NetworkPlayer, false, 3, 2, t.online[3], 2},
      {Local::NetworkPlayer, false, 0, 0, t.online[0], 0},
      {Local::NetworkPlayer, false, 9, 7, t.online[0], 0},  // unknown rows: the all-rounder, balanced
      {Local::NetworkPlayer, true, 1, 0, t.onlineVersusComputer, 0},  // the fixed base, whatever the character
      {Local::NetworkBot, false, 1, 1, t.online[1], 1},
      {Local::NetworkBot, false, 2, 2, t.online[2], 2},
      {Local::NetworkBot, false, 3, 0, t.online[3], 0},
      {Local::NetworkBot, true, -4, 0, t.online[0], 0},  // amIABot does not reach slot 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.who == Local::NetworkPlayer ? "NetworkPlayer" : "NetworkBot") << " type "
                                    << c.playerType << " racquet " << c.racquetType << " amIABot " << c.amIABot);
    ResetRegisterForTests();
    BotMovementStatics::amIABot = c.amIABot;
    // The singles line-up and progression must not reach the online players.
    PlayerMovementStatics::playerType = 2;
    PlayerMovementStatics::racquetType = 2;
    PlayerMovementStatics::speedBoost = 40;
    PlayerMovementStatics::smashPowerBoost = 30;
    BotMovementStatics::playerType = 1;
    NetworkPlayerStatics::playerType = NetworkBotStatics::playerType = c.playerType;
    NetworkPlayerStatics::racquetType = NetworkBotStatics::racquetType = c.racquetType;
    Start(c.who);
    CourtPlayerCore& p = Player(c.who);
    const RacquetBonus& racquet = t.racquets[static_cast<size_t>(c.racquetRow)];
    EXPECT_FLOAT_EQ(p.speed, c.row.speed);
    EXPECT_FLOAT_EQ(p.inaccuracy, c.row.inaccuracy);
    EXPECT_NEAR(p.extraJumpPower, c.row.extraJumpPower + racquet.smash, 1e-6f) << "with the racquet's bonus";
    // swingSpeed (slot 1, over the data's 0) or botSwingSpeed (slot 2)
    EXPECT_NEAR(c.who == Local::NetworkPlayer ? p.swingSpeed : p.botSwingSpeed, racquet.swing, 1e-6f);
    // No energy: the base stats are played directly.
    EXPECT_FALSE(p.HasEnergy());
    EXPECT_FLOAT_EQ(p.newSpd, p.speed);
    EXPECT_FLOAT_EQ(p.newJump, p.extraJumpPower);
    EXPECT_EQ(p.player, 0) << "both online players read input player 0 in an online scene";
  }
}

TEST_F(OnlinePlayers, APressWithNothingToHitSwingsAndLocksButDoesNotHit) {
  struct Case {
    const char* what;
    glm::vec3 shuttle;      // at rest here when the button is pressed
    const char* lastHitter;
    bool hits;
  };
  // The body stands at (-5, 0.05, 0); its overhead zone spans y 2.45 to 3.85 around x -4.7.
  const Case cases[] = {
      {"shuttle far from the zones", {-1.5f, 6.0f, 2.5f}, "Player2", false},
      {"shuttle in the zone, but slot 1 hit last", {-4.7f, 3.3f, 0.0f}, "Player1", false},
      {"shuttle in the zone after the opponent's hit", {-4.7f, 3.3f, 0.0f}, "Player2", true},
  };
  Start(Local::NetworkPlayer);
  NetworkPlayer& p = networkPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hits.clear();
    shuttle->SetActive(false);  // the last case's shuttle lands nowhere
    engine.RunFrames(40);       // any earlier lock ends
    Teleport(p, {-5.0f, 0.05f, 0.0f});
    ASSERT_TRUE(p.AllowMovement());
    LiveShuttleAt(c.shuttle, c.lastHitter);
    engine.RunFrames(2);
    p.lastAnimation.clear();
    scripted().Press(0, "Drive");
    ASSERT_TRUE(engine.RunUntil([&] { return !p.AllowMovement(); }, 3)) << "the press swings in the next step";
    EXPECT_EQ(p.lastAnimation, "Overhead Swing");
    const double lockedAt = Time::time;
    ASSERT_TRUE(engine.RunUntil([&] { return p.AllowMovement(); }, 60));
    // Stroke state 0: (0.5 − the balanced racquet's 0.05) × 1.0.
    EXPECT_NEAR(Time::time - lockedAt, 0.45, kStep + 1e-6);
    EXPECT_EQ(hits.size(), c.hits ? 1u : 0u);
    EXPECT_EQ(points->lastHitter, c.hits ? "Player1" : c.lastHitter);
    if (c.hits && !hits.empty()) {
      EXPECT_EQ(hits[0].shot, ShotKind::Drive);
      EXPECT_GT(hits[0].velocity.x, 5.0f) << "the smash flies toward the far half";
    }
  }
}

TEST_F(OnlinePlayers, AServeMakesTheRallyLiveInTheSamePhysicsStep) {
  struct Case {
    Local who;
    int server;
    const char* button;
    ShotKind shot;
    const char* name;
    float offsetX;  // the shuttle is placed at the body plus (offsetX, 0.5, 0)
  };
  const Case cases[] = {
      {Local::NetworkPlayer, 1, "Clear", ShotKind::LongServe, "Player1", 0.5f},
      {Local::NetworkPlayer, 1, "Drop", ShotKind::ShortServe, "Player1", 0.5f},
      {Local::NetworkBot, 2, "Clear", ShotKind::LongServe, "Player2", -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " " << c.button);
    ResetRegisterForTests();
    hits.clear();
    Start(c.who);
    PointsStatics::server = c.server;  // whoever the referee chose to open the match
    CourtPlayerCore& p = Player(c.who);
    engine.RunFrames(3);
    ASSERT_FALSE(PointsStatics::gameStart);
    EXPECT_EQ(p.lastAnimation, "Serve Ready");
    const glm::vec3 feet = p.BodyPosition();
    scripted().Press(0, c.button);
    ASSERT_TRUE(engine.RunUntil([&] { return !hits.empty(); }, 3));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].slot, c.server);
    EXPECT_EQ(hits[0].shot, c.shot);
    EXPECT_TRUE(hits[0].gameStartAtLaunch) << "live when the shuttle leaves the racquet, not 0.1 s later";
    EXPECT_EQ(points->lastHitter, c.name);
    EXPECT_EQ(p.lastAnimation, "Serve");
    EXPECT_NEAR(hits[0].shuttleAt.x, feet.x + c.offsetX, 0.05f);
    EXPECT_NEAR(hits[0].shuttleAt.y, feet.y + 0.5f, 0.05f);
    EXPECT_GT(p.profile().mirror * hits[0].velocity.x, 1.0f) << "served toward the far half";
    EXPECT_FALSE(p.AllowMovement()) << "the serve starts the swing lock";
  }
}

TEST_F(OnlinePlayers, TheRacquetZonesWriteTheOnlineClassesStrokeState) {
  struct Case {
    Local who;
    float shuttleY;  // at rest at the zone's x; the overhead, drive and lift zones in turn
    int strokeState;
  };
  // Feet at y 0.05: overhead y 2.45..3.85, drive 1.25..2.4, lift 0.15..1.1.
  const Case cases[] = {
      {Local::NetworkPlayer, 3.3f, 0}, {Local::NetworkPlayer, 1.9f, 1}, {Local::NetworkPlayer, 0.7f, 2},
      {Local::NetworkBot, 3.3f, 0},    {Local::NetworkBot, 1.9f, 1},    {Local::NetworkBot, 0.7f, 2},
  };
  Start(Local::NetworkPlayer);
  Teleport(*red.core, {-5.0f, 0.05f, 0.0f});
  Teleport(*blue.core, {5.0f, 0.05f, 0.0f});
  engine.RunFrames(2);
  for (const Case& c : cases) {
    const bool slot1 = c.who == Local::NetworkPlayer;
    SCOPED_TRACE(::testing::Message() << (slot1 ? "NetworkPlayer" : "NetworkBot") << " y " << c.shuttleY);
    // Away from every zone first, so the next placement is a fresh entry.
    LiveShuttleAt({0.0f, 7.0f, 3.0f}, "Player1");
    engine.RunFrames(2);
    NetworkPlayerStatics::strokeState = NetworkBotStatics::strokeState = -1;
    NetworkPlayerStatics::strokePossible = NetworkBotStatics::strokePossible = 0;
    // In front of the body (radius 0.35), inside the zones' x span of 0.3 ± 0.7 from the feet.
    LiveShuttleAt({slot1 ? -4.3f : 4.3f, c.shuttleY, 0.0f}, "Player1");
    engine.RunFrames(2);
    const int& state = slot1 ? NetworkPlayerStatics::strokeState : NetworkBotStatics::strokeState;
    const int& possible = slot1 ? NetworkPlayerStatics::strokePossible : NetworkBotStatics::strokePossible;
    EXPECT_EQ(state, c.strokeState);
    EXPECT_EQ(possible, 1);
    EXPECT_EQ(Player(c.who).strokeState(), c.strokeState) << "the player reads its own class's value";
    const int& other = slot1 ? NetworkBotStatics::strokePossible : NetworkPlayerStatics::strokePossible;
    EXPECT_EQ(other, 0) << "the other slot's zones were not entered";
  }
}

TEST_F(OnlinePlayers, AnOnlineRallyWritesOnlyOnlineAndRallyValues) {
  // The singles line-up and the saved progression, set as the menus would leave them.
  PlayerMovementStatics::playerLevel = 12;
  PlayerMovementStatics::playerEXP = 350.0f;
  PlayerMovementStatics::playerPoints = 4;
  PlayerMovementStatics::speedBoost = 10;
  PlayerMovementStatics::swingSpeedBoost = 0.3f;
  BotMovementStatics::smashRacquetBonus = 0.4f;
  NetworkPlayerStatics::racquetType = 1;
  NetworkBotStatics::racquetType = 2;
  const RegisterSnapshot before = TakeRegisterSnapshot();

  Start(Local::NetworkPlayer);
  PointsStatics::server = 1;
  engine.RunFrames(2);
  scripted().Press(0, "Clear");  // the long serve
  ASSERT_TRUE(engine.RunUntil([&] { return !hits.empty(); }, 3));
  engine.RunFrames(240);  // the flight and whatever the referee does with its landing

  std::set<std::string> changed;
  for (const auto& [name, value] : ChangedValues(before, TakeRegisterSnapshot())) changed.insert(name);
  for (const std::string& name : changed) {
    const bool online = name.rfind("NetworkPlayerStatics::", 0) == 0 || name.rfind("NetworkBotStatics::", 0) == 0 ||
                        name.rfind("NetworkControllerStatics::", 0) == 0;
    // The rally: the referee's values, the shuttle's landing flag, and the referee's energy
    // given back to the singles classes after each rally (not the players' doing).
    const bool rally = name.rfind("PointsStatics::", 0) == 0 || name == "ResetShuttleStatics::landed" ||
                       name.ends_with("::energyCurr");
    // The racquet zones write every class of their slot, so which class plays reads its own.
    const bool stroke = name.ends_with("::strokeState") || name.ends_with("::strokePossible");
    EXPECT_TRUE(online || rally || stroke) << name << " was written by an online match";
  }
  for (const char* kept : {"PlayerMovementStatics::playerLevel", "PlayerMovementStatics::playerEXP",
                           "PlayerMovementStatics::playerPoints", "PlayerMovementStatics::speedBoost",
                           "PlayerMovementStatics::accuracyBoost", "PlayerMovementStatics::smashPowerBoost",
                           "PlayerMovementStatics::energyBoost", "PlayerMovementStatics::swingSpeedBoost",
                           "PlayerMovementStatics::smashRacquetBonus", "PlayerMovementStatics::xTargetHitTo",
                           "PlayerMovementStatics::racquetType", "BotMovementStatics::smashRacquetBonus",
                           "BotMovementStatics::racquetType"})
    EXPECT_FALSE(changed.count(kept)) << kept << " belongs to the offline game";
  EXPECT_TRUE(changed.count("NetworkPlayerStatics::swingSpeedBoost")) << "the racquet went to the online class";
  EXPECT_TRUE(changed.count("NetworkBotStatics::smashRacquetBonus"));
  EXPECT_FLOAT_EQ(NetworkPlayerStatics::swingSpeedBoost, 0.1f);
  EXPECT_FLOAT_EQ(NetworkBotStatics::smashRacquetBonus, 0.1f);
  EXPECT_EQ(NetworkPlayerStatics::playerLevel, 1);
  EXPECT_GT(NetworkPlayerStatics::xTargetHitTo, 0.0f) << "the serve's aim point is kept by the online class";
}

TEST_F(OnlinePlayers, TheOnlineCourtNamesEveryObjectThePlayersLookUp) {
  Start(Local::NetworkPlayer);
  Scene& scene = *engine.scenes().active();
  for (int slot : {1, 2}) {
    CourtPlayerCore& p = slot == 1 ? *red.core : *blue.core;
    for (int i = 0; i < CourtPlayerCore::kTargetCount; ++i) {
      Object* marker = scene.FindAny(OnlineMarkerName(slot, i));
      ASSERT_NE(marker, nullptr) << OnlineMarkerName(slot, i);
      EXPECT_EQ(p.targets[static_cast<size_t>(i)], &marker->transform) << OnlineMarkerName(slot, i);
      EXPECT_GT(p.profile().mirror * marker->transform.position().x, 0.0f) << "aim markers lie on the far half";
    }
    EXPECT_EQ(p.shuttle, &shuttle->transform);
    EXPECT_EQ(p.lastHitter, &points->lastHitter);
  }
  EXPECT_EQ(OnlineMarkerName(1, 0), "Back Forehandp");
  EXPECT_EQ(OnlineMarkerName(2, 12), "Long Serve From Leftb");
  EXPECT_EQ(blue.core->basePosition, &scene.FindAny("Base Position")->transform);
  EXPECT_EQ(red.body->name, "NetsynPlayer1");
  EXPECT_EQ(blue.body->name, "NetsynPlayer2");
}

TEST_F(OnlinePlayers, TheTemplateBuildsTheCopyWithTheCallersController) {
  Start(Local::NetworkPlayer);
  Scene& scene = *engine.scenes().active();
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  Object& made = scene.Instantiate(
      OnlinePlayerTemplate(kNetworkBotTemplate, data, [] { return std::make_unique<PassiveController>(); }));
  EXPECT_EQ(made.name, "NetsynPlayer2");
  EXPECT_EQ(made.transform.position(), glm::vec3(5.0f, 0.8f, 0.0f));
  auto* copy = made.GetComponent<NetworkBot>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(dynamic_cast<PassiveController*>(&copy->controller()), nullptr);
  engine.RunFrames(30);
  EXPECT_EQ(made.transform.position(), glm::vec3(5.0f, 0.8f, 0.0f)) << "a passive copy stays where it is put";
  EXPECT_EQ(copy->lastHitter, &points->lastHitter) << "found by name in an online scene";

  Log::Clear();
  Object& unknown = scene.Instantiate(OnlinePlayerTemplate("NetsynPlayer3", data));
  EXPECT_EQ(unknown.name, "NetsynPlayer3");
  EXPECT_EQ(unknown.GetComponent<CourtPlayerCore>(), nullptr);
  EXPECT_TRUE(Log::Contains("no template named \"NetsynPlayer3\""));
}

TEST_F(OnlinePlayers, OutsideAnOnlineSceneThePlayersKeepTheirOwnReferences) {
  Start(Local::NetworkPlayer);
  NetworkControllerStatics::networkMode = false;
  Scene& scene = *engine.scenes().active();
  std::string ownLastHitter;
  SinglesPlayersWiring wiring;
  wiring.lastHitter = &ownLastHitter;
  const OnlinePlayer built = BuildOnlinePlayer(scene, kNetworkBotTemplate, LoadPlayersData(DataPath("players.toml")),
                                               nullptr, wiring);
  engine.RunFrame();
  EXPECT_EQ(built.core->lastHitter, &ownLastHitter);
  EXPECT_EQ(built.core->targets[0], nullptr);
  EXPECT_EQ(built.core->player, 1) << "slot 2 reads input player 1 outside an online scene";
}
