#include <cmath>

#include "players/doubles/DoublesMatchFixture.h"
#include "presentation/Scoreboard.h"

using namespace rp;
using namespace rp::testing;

namespace {

struct ModeRow {
  const char* name;
  DoublesMode mode;
  bool computer[4];  // slots 1..4
  int inputs[4];
};

const ModeRow kModes[] = {
    {"partner", DoublesMode::Partner, {false, true, true, true}, {0, 1, 1, 3}},
    {"friend", DoublesMode::Friend, {false, true, false, true}, {0, 1, 1, 3}},
    {"four", DoublesMode::Four, {false, false, false, false}, {0, 1, 2, 3}},
};

}  // namespace

TEST_F(DoublesMatchTest, EachModeSeatsPeopleAndComputersByTheTable) {
  for (const ModeRow& row : kModes) {
    SCOPED_TRACE(row.name);
    Start(row.mode, 2);
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(Slot(slot).ComputerPlays(), row.computer[slot - 1]) << "slot " << slot;
      EXPECT_EQ(Slot(slot).player, row.inputs[slot - 1]) << "slot " << slot;
      EXPECT_TRUE(Slot(slot).object().activeSelf()) << "slot " << slot;
    }
  }
}

// Slot 1 plays the fixed base with its saved boosts only beside a computer partner; with a
// person partner everybody plays the doubles character row and nobody gets boosts.
TEST_F(DoublesMatchTest, SavedBoostsOnlyForSlotOneBesideAComputerPartner) {
  struct Row {
    DoublesMode mode;
    float speed, inaccuracy, smash, regen;
  };
  // Character 1 (power) and the heavy racquet (smash +0.1) in the line-up; boosts 20/10/30/50.
  const Row rows[] = {
      {DoublesMode::Partner, 2.5f * 1.1f, 0.5f - 0.1f, 0.1f + 1.0f + 0.3f, 1.0f * 1.5f},
      {DoublesMode::Friend, 3.0f, 0.4f, 1.45f, 1.25f},
      {DoublesMode::Four, 3.0f, 0.4f, 1.45f, 1.25f},
  };
  for (const Row& r : rows) {
    PlayerMovementStatics::speedBoost = 20;
    PlayerMovementStatics::accuracyBoost = 10;
    PlayerMovementStatics::smashPowerBoost = 30;
    PlayerMovementStatics::energyBoost = 50;
    DubP1MoveStatics::playerType = 1;
    DubP1MoveStatics::racquetType = 2;
    Start(r.mode);
    const DubP1Move& p1 = *match.slot1;
    EXPECT_NEAR(p1.speed, r.speed, 1e-5f);
    EXPECT_NEAR(p1.inaccuracy, r.inaccuracy, 1e-5f);
    EXPECT_NEAR(p1.extraJumpPower, r.smash, 1e-5f);
    EXPECT_NEAR(p1.energyRegen, r.regen, 1e-5f);
    const bool boosted = r.mode == DoublesMode::Partner;
    EXPECT_EQ(p1.speedBoost, boosted ? 20 : 0);
    EXPECT_EQ(DubP1MoveStatics::energyBoost, boosted ? 50 : 0);
  }
}

TEST_F(DoublesMatchTest, ComputerSlotsTakeTheirOwnStrengthAndIgnoreTheLineUp) {
  PlayerMovementStatics::playerLevel = 30;
  DubP2MoveStatics::playerType = 1;
  DubP3MoveStatics::playerType = 3;
  Start(DoublesMode::Partner, 3);
  EXPECT_NEAR(Slot(2).inaccuracy, 0.34f, 1e-5f);
  EXPECT_NEAR(Slot(4).inaccuracy, 0.28f, 1e-5f);
  EXPECT_NEAR(Slot(3).speed, 3.75f, 1e-5f);
  EXPECT_NEAR(Slot(3).inaccuracy, 0.05f, 1e-5f);
  EXPECT_NEAR(Slot(3).extraJumpPower, 1.6f, 1e-5f);
  EXPECT_NEAR(Slot(3).botDelaySpeed, 0.3f, 1e-5f);
}

TEST_F(DoublesMatchTest, TheReceiversPartnerCannotHitAndTheReturnClearsTheReceiver) {
  Start(DoublesMode::Four);
  PointsStatics::doublesReceiver = 3;
  Teleport(Slot(1), {-3.0f, 0.05f, 0.0f});
  LiveShuttle({-2.7f, 3.1f, 0.0f}, "Player2");
  DubP1MoveStatics::strokeState = kOverhead;
  DubP1MoveStatics::strokePossible = 1;
  Slot(1).currentShot = ShotKind::Clear;
  Slot(1).PlayerContact();
  EXPECT_EQ(match.points->lastHitter, "Player2") << "slot 1 hit while slot 3 had to return the serve";
  EXPECT_EQ(PointsStatics::redHits, 0);

  Teleport(Slot(3), {-3.0f, 0.05f, 1.0f});
  DubP3MoveStatics::strokeState = kOverhead;
  DubP3MoveStatics::strokePossible = 1;
  Slot(3).currentShot = ShotKind::Clear;
  Slot(3).PlayerContact();
  EXPECT_EQ(match.points->lastHitter, "Player3");
  EXPECT_EQ(PointsStatics::doublesReceiver, 0);
  EXPECT_EQ(PointsStatics::redHits, 1);
  EXPECT_EQ(PointsStatics::bluHits, 0);
}

TEST_F(DoublesMatchTest, HittingRightAfterThePartnerIsAFaultForTheOtherSide) {
  Start(DoublesMode::Four);
  PointsStatics::doublesReceiver = 0;
  Teleport(Slot(1), {-3.0f, 0.05f, -1.0f});
  LiveShuttle({-2.7f, 3.1f, -1.0f}, "Player3");
  PointsStatics::redHits = 1;
  DubP1MoveStatics::strokeState = kOverhead;
  DubP1MoveStatics::strokePossible = 1;
  const int blueBefore = match.points->blueScore();
  Slot(1).currentShot = ShotKind::Drive;
  Slot(1).PlayerContact();
  EXPECT_EQ(PointsStatics::redHits, 2);
  engine.RunFrame();
  EXPECT_EQ(match.points->blueScore(), blueBefore + 1);
  EXPECT_EQ(Scoreboard::Of(*match.points)->winText, "FAULT! Blue wins a point!");
}

// The computer does not even arm a swing at a shuttle its partner struck last: no swing
// energy goes, and the same shuttle after an opponent's hit is played.
TEST_F(DoublesMatchTest, NoComputerSwingRightAfterThePartner) {
  for (const char* lastHitter : {"Player4", "Player1"}) {
    SCOPED_TRACE(lastHitter);
    Start(DoublesMode::Partner, 2);
    PointsStatics::doublesReceiver = 0;
    Teleport(Slot(2), {3.0f, 0.05f, 0.0f});
    LiveShuttle({2.7f, 3.0f, 0.0f}, lastHitter);
    DubP2MoveStatics::strokeState = kOverhead;
    DubP2MoveStatics::strokePossible = 1;
    Computer(2).botShot = true;
    const float before = DubP2MoveStatics::energyCurr;
    Slot(2).OnFixedStep();
    const bool partnerLast = std::string(lastHitter) == "Player4";
    EXPECT_EQ(DubP2MoveStatics::energyCurr == before, partnerLast);
    EXPECT_EQ(match.points->lastHitter, partnerLast ? "Player4" : "Player2");
  }
}

// A long serve by slot 2 puts both Blue markers side by side; the attacking return by slot 1
// moves only slot 3's marker, to the front when slot 3 stands nearer the net.
TEST_F(DoublesMatchTest, HitsMoveTheirSidesHomeMarkersIntoFormation) {
  Start(DoublesMode::Four);
  Scene& scene = *engine.scenes().active();
  const auto spot = [&](Side side, int entry) {
    return scene.FindAny(side == Side::Red ? RedFormationSpotName(entry) : BlueFormationSpotName(entry))
        ->transform.position();
  };
  Points& points = *match.points;
  Teleport(Slot(2), {3.4f, 0.05f, 1.4f});
  Teleport(Slot(4), {6.4f, 0.05f, 0.0f});
  PointsStatics::server = 2;
  Slot(2).currentShot = ShotKind::LongServe;
  Slot(2).ServiceContact();
  EXPECT_EQ(points.lastHitter, "Player2");
  EXPECT_EQ(DubP2MoveStatics::botLastShotType, 0);
  EXPECT_EQ(points.doubP2Pos->position(), spot(Side::Blue, 2)) << "slot 2 keeps its +z side";
  EXPECT_EQ(points.doubP4Pos->position(), spot(Side::Blue, 3));
  EXPECT_EQ(PointsStatics::bluHits, 1);
  EXPECT_EQ(PointsStatics::redHits, 0);

  PointsStatics::doublesReceiver = 0;
  for (const bool slot3AtNet : {true, false}) {
    SCOPED_TRACE(slot3AtNet ? "slot 3 at the net" : "slot 3 at the back");
    Teleport(Slot(1), {slot3AtNet ? -6.0f : -3.0f, 0.05f, 0.0f});
    Teleport(Slot(3), {slot3AtNet ? -3.0f : -6.0f, 0.05f, 0.5f});
    LiveShuttle(Slot(1).transform().position() + glm::vec3(0.3f, 3.1f, 0.0f), "Player2");
    DubP1MoveStatics::strokeState = kOverhead;
    DubP1MoveStatics::strokePossible = 1;
    Slot(1).currentShot = ShotKind::Drive;
    Slot(1).PlayerContact();
    EXPECT_EQ(points.lastHitter, "Player1");
    EXPECT_EQ(DubP3MoveStatics::redBotLastShotType, 1);
    EXPECT_EQ(points.doubP3Pos->position(), spot(Side::Red, slot3AtNet ? 0 : 1));
    EXPECT_EQ(points.doubP2Pos->position(), spot(Side::Blue, 2)) << "a Red hit leaves the Blue markers";
    EXPECT_EQ(points.doubP4Pos->position(), spot(Side::Blue, 3));
  }
}

// Two computer partners against one aim point: the nearer goes; on an exact tie neither does
// and the shuttle is left to land; the receiver goes whatever the distances.
TEST_F(DoublesMatchTest, OnlyOneComputerPartnerGoesForTheShuttle) {
  struct Case {
    const char* what;
    glm::vec3 slot2, slot4;
    int receiver;
    bool slot2Goes, slot4Goes;
  };
  const Case cases[] = {
      {"slot 2 nearer", {3.5f, 0.05f, 1.5f}, {6.5f, 0.05f, -1.5f}, 0, true, false},
      {"slot 4 nearer", {6.5f, 0.05f, -1.5f}, {3.5f, 0.05f, 1.5f}, 0, false, true},
      {"exact tie", {3.0f, 0.05f, 4.0f}, {3.0f, 0.05f, 0.0f}, 0, false, false},
      {"receiver 4 though farther", {3.5f, 0.05f, 1.5f}, {6.5f, 0.05f, -1.5f}, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(DoublesMode::Partner, 2);
    Teleport(Slot(2), c.slot2);
    Teleport(Slot(4), c.slot4);
    // Home where they stand: one that does not go stays put, so a tie stays a tie.
    match.points->doubP2Pos->SetPosition(c.slot2);
    match.points->doubP4Pos->SetPosition(c.slot4);
    DubP1MoveStatics::xTargetHitTo = 3.0f;
    DubP1MoveStatics::zTargetHitTo = 2.0f;
    PointsStatics::doublesReceiver = c.receiver;
    LiveShuttle({-4.0f, 4.0f, 0.0f}, "Player1");
    match.shuttle->GetComponent<Rigidbody>()->SetVelocity({6.0f, 4.0f, 0.0f});
    // Long enough for any reaction delay (at most 0.4 s): whoever goes has its chase armed;
    // one walking home never has.
    for (int frame = 0; frame < 30; ++frame) engine.RunFrame();
    EXPECT_EQ(Computer(2).delayStarted(), c.slot2Goes);
    EXPECT_EQ(Computer(4).delayStarted(), c.slot4Goes);
  }
}
