// FOUR PLAYERS on a computer with a keyboard and no pads, as the game puts it together: the
// pad-only seats RED 3 and BLUE 4 are played by the computer and the screen says so, every
// serve is struck whoever serves first, and a seat's person takes over once a device plays
// as its input player. The doubles screen says which seats need a pad and how many are
// connected.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launch/GameLauncher.h"
#include "menus/MainMenu.h"
#include "menus/MenuSceneFixture.h"
#include "menus/PadSeatsLine.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/ui/Text.h"
#include "players/doubles/DoublesPartners.h"
#include "players/doubles/DubP1Move.h"
#include "players/doubles/SeatStandIn.h"
#include "presentation/MatchHud.h"
#include "scenes/DoublesMatchScene.h"
#include "scoring/MatchResult.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

class FourPlayersWithoutPads : public ::testing::Test {
 protected:
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override { ResetRegisterForTests(); }

  // The game as a windowed run builds it, with the keyboard and its shipped keys but no pad.
  void StartFourPlayers(std::uint64_t seed) {
    ResetRegisterForTests();
    options.headless = true;
    options.seed = seed;
    EngineOptions engineOptions;
    engineOptions.seed = seed;
    engine.reset();
    engine = std::make_unique<Engine>(engineOptions);
    ASSERT_TRUE(AddSubsystems(*engine, options));
    InputSystem& input = *engine->GetSubsystem<InputSystem>();
    KeyboardOf(input);
    input.LoadBindings(DataPath("input.toml"), {});
    RegisterGameScenes(engine->scenes(), options);
    StartFirstScene(*engine, options);
    PlayDoublesGame();
    engine->LoadSceneNow(MainMenu::kMatchScene);
    engine->RunFrames(2);
    match = FindDoublesMatch(*engine->scenes().active());
    ASSERT_NE(match.slot4, nullptr);
  }
  std::string SeatLine() {
    Object* line = engine->scenes().active()->FindAny(MatchHudNames::kSeatLine);
    if (!line || !line->activeSelf()) return {};
    return line->FindChild("Words")->GetComponent<Text>()->text;
  }

  test::StoreSandbox sandbox;
  LaunchOptions options;
  std::unique_ptr<Engine> engine;
  DoublesMatch match;
};

TEST_F(FourPlayersWithoutPads, ThePadSeatsArePlayedByTheComputerAndTheScreenSaysSo) {
  StartFourPlayers(1);
  EXPECT_FALSE(match.slot1->ComputerPlays()) << "W A S D";
  EXPECT_FALSE(match.slot2->ComputerPlays()) << "the arrow keys";
  EXPECT_TRUE(match.slot3->ComputerPlays()) << "no pad 3";
  EXPECT_TRUE(match.slot4->ComputerPlays()) << "no pad 4";
  EXPECT_EQ(SeatLine(), "RED 3: COMPUTER UNTIL PAD 3 CONNECTS   BLUE 4: COMPUTER UNTIL PAD 4 CONNECTS");
}

TEST_F(FourPlayersWithoutPads, EveryFirstServeOfAPadSeatIsStruck) {
  int padSeatServedFirst = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartFourPlayers(seed);
    if (PointsStatics::server != 3 && PointsStatics::server != 4) continue;
    ++padSeatServedFirst;
    // Ten simulated seconds are far more than the computer's wait before it serves.
    EXPECT_TRUE(engine->RunUntil([&] { return match.shuttle->activeSelf(); }, 600))
        << "slot " << PointsStatics::server << " never served";
  }
  EXPECT_GT(padSeatServedFirst, 0) << "no seed let a pad seat serve first";
}

TEST_F(FourPlayersWithoutPads, APadArrivingHandsTheSeatToItsPersonBetweenRallies) {
  StartFourPlayers(1);
  auto* standIns = engine->scenes().active()->FindComponent<SeatStandIns>();
  ASSERT_NE(standIns, nullptr);
  // Pad 3 plays as input player 2 from now on.
  bool pad3 = true;
  standIns->hasDevice = [&pad3](int player) { return player == 2 ? pad3 : PlaysOnKeyboard(player); };
  PointsStatics::gameStart = true;  // mid-rally: the computer finishes it
  engine->RunFrame();
  EXPECT_TRUE(match.slot3->ComputerPlays());
  PointsStatics::gameStart = false;
  engine->RunFrame();
  EXPECT_FALSE(match.slot3->ComputerPlays()) << "the person plays RED 3 once the rally is over";
  EXPECT_EQ(SeatLine(), "BLUE 4: COMPUTER UNTIL PAD 4 CONNECTS");
  pad3 = false;  // unplugged: the computer steps in at once
  PointsStatics::gameStart = true;
  engine->RunFrame();
  EXPECT_TRUE(match.slot3->ComputerPlays());
}

TEST(PadSeatsText, SaysWhichSeatsNeedAPadAndHowManyAreConnected) {
  struct Case {
    bool red3, blue4;
    int connected;
    std::string expected;
  };
  const Case cases[] = {
      {false, false, 0,
       "FOUR PLAYERS: RED 3 needs pad 3, BLUE 4 needs pad 4 (0 pads connected)\n"
       "The computer plays a seat until its pad connects"},
      {true, false, 3,
       "FOUR PLAYERS: BLUE 4 needs pad 4 (3 pads connected)\nThe computer plays a seat until its pad connects"},
      {false, false, 1,
       "FOUR PLAYERS: RED 3 needs pad 3, BLUE 4 needs pad 4 (1 pad connected)\n"
       "The computer plays a seat until its pad connects"},
      {true, true, 4, "FOUR PLAYERS: RED 3 and BLUE 4 on pads 3 and 4 (4 pads connected)"},
  };
  for (const Case& c : cases) EXPECT_EQ(PadSeatsText(c.red3, c.blue4, c.connected), c.expected);
}

class DoublesScreenPads : public test::MenuSceneFixture {};

TEST_F(DoublesScreenPads, TheDoublesScreenSaysWhichSeatsNeedAPad) {
  LastMatch::toShow.reset();  // no result from an earlier match in this process comes first
  OpenMenu();
  Click("TitleScreen DOUBLES");
  ASSERT_EQ(screens().current(), MenuNames::kDoublesScreen);
  Object& line = Find(MenuNames::kPadSeatsLine);
  EXPECT_TRUE(line.activeInHierarchy());
  EXPECT_EQ(line.GetComponent<Text>()->text,
            "FOUR PLAYERS: RED 3 needs pad 3, BLUE 4 needs pad 4 (0 pads connected)\n"
            "The computer plays a seat until its pad connects");
}

}  // namespace
