// The result panel after a real headless match that returns to the main menu, PLAY AGAIN,
// and the menu's LEVEL line read from a saved career on the very first frame.
#include <fstream>
#include <memory>

#include "progression/SaveSystem.h"
#include "menus/MenuSceneFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "scenes/SinglesMatchScene.h"
#include "presentation/ResultPanel.h"
#include "scoring/Points.h"
#include "menus/MainMenu.h"
#include "setup/ModeActions.h"
#include "support/HexFixture.h"

using namespace rp;
using namespace rp::test;

namespace {

class ResultPanelTest : public MenuSceneFixture {
 protected:
  ResultPanelTest() {
    engine.AddSubsystem(std::make_unique<InputSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    SinglesMatchOptions match;
    match.autopilot = true;
    match.looks = false;
    engine.scenes().Register(MainMenu::kMatchScene, "match", [match](Scene& s) { BuildSinglesMatchScene(s, match); });
    LastMatch::toShow.reset();
  }

  // Starts the chosen match from the menu and plays it to the menu's return.
  void PlayToTheEnd() {
    MainMenu::PlayGame();
    engine.RunFrame();
    ASSERT_EQ(scene().buildIndex(), MainMenu::kMatchScene);
    ASSERT_TRUE(engine.RunUntil([this] { return scene().buildIndex() == MainMenu::kMenuScene; }, 60 * 60 * 15));
    engine.RunFrame();  // the menu's first frame
  }
  ResultPanel& panel() { return *scene().FindComponent<ResultPanel>(); }
};

TEST_F(ResultPanelTest, AfterAMatchAgainstTheComputerTheMenuShowsItsResultFirst) {
  OpenMenu();
  PlayerMovementStatics::playerLevel = 3;
  PlayerMovementStatics::playerEXP = 30.0f;  // level 3 needs 5 * 2.5^sqrt(2), about 18.3: a level gained on a win
  PlayGameEasy();
  PointsStatics::pointsToWin = 7;
  PointsStatics::gamesToWin = 1;
  PlayToTheEnd();

  EXPECT_EQ(screens().current(), MenuNames::kResultScreen);
  ASSERT_TRUE(panel().result());
  const MatchResult& r = *panel().result();
  ASSERT_EQ(r.games.size(), 1u);
  const GameScore game = r.games[0];
  const bool redWon = game.red > game.blue;
  EXPECT_EQ(std::max(game.red, game.blue), std::max(7, std::min(game.red, game.blue) + 2));
  EXPECT_EQ(r.winner, redWon ? Side::Red : Side::Blue);
  // Easy, 7 points, 1 game: 4.5 for a win, a quarter of it for a loss.
  EXPECT_NEAR(r.experienceGained, redWon ? 4.5f : 1.125f, 1e-4f);
  EXPECT_EQ(r.levelBefore, 3);
  EXPECT_EQ(r.levelAfter, PlayerMovementStatics::playerLevel);
  EXPECT_FLOAT_EQ(r.experience, PlayerMovementStatics::playerEXP);

  EXPECT_EQ(TextOf("ResultTitle"), redWon ? "YOU WIN THE MATCH" : "THE COMPUTER WINS THE MATCH");
  EXPECT_EQ(TextOf("ResultGames"), std::to_string(game.red) + " - " + std::to_string(game.blue));
  EXPECT_EQ(TextOf("ResultExperience"), redWon ? "+4.5 EXPERIENCE" : "+1.1 EXPERIENCE");
  EXPECT_EQ(TextOf("ResultLevel"), (r.levelAfter > 3 ? "LEVEL UP!  LEVEL " : "LEVEL ") + std::to_string(r.levelAfter));
  EXPECT_TRUE(Find("ResultCareer").activeSelf());
  const float fill = Find("ResultProgress Fill").GetComponent<Image>()->fillAmount();
  EXPECT_NEAR(fill, r.experience / Points::PlayerEXP(r.levelAfter), 1e-5f);
  EXPECT_EQ(TextOf("ResultNotSaved"), "");

  // PLAY AGAIN: the same match once more.
  Click(std::string(MenuNames::kResultScreen) + " PLAY AGAIN");
  EXPECT_EQ(scene().buildIndex(), MainMenu::kMatchScene);
  EXPECT_TRUE(BotMovementStatics::amIABot);
  EXPECT_EQ(BotMovementStatics::difficultyLevel, 0);
  EXPECT_EQ(PointsStatics::pointsToWin, 7);
  EXPECT_EQ(PointsStatics::gamesToWin, 1);
  EXPECT_FALSE(LastMatch::toShow) << "shown once";
}

TEST_F(ResultPanelTest, TwoPeopleSeeTheScoreAndTheWinnerOnly) {
  OpenMenu();
  Play2PGame();
  PointsStatics::pointsToWin = 7;
  PointsStatics::gamesToWin = 2;
  PlayToTheEnd();
  ASSERT_TRUE(panel().result());
  const MatchResult& r = *panel().result();
  // Nobody plays Blue: Red takes every rally.
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(r.games[0], (GameScore{7, 0}));
  EXPECT_EQ(TextOf("ResultTitle"), "RED WINS THE MATCH");
  EXPECT_EQ(TextOf("ResultGames"), "7 - 0     7 - 0");
  EXPECT_FALSE(Find("ResultCareer").activeSelf());

  Click(std::string(MenuNames::kResultScreen) + " MENU");
  EXPECT_EQ(screens().current(), MenuNames::kTitleScreen);
}

TEST_F(ResultPanelTest, WithoutAMatchTheMenuOpensOnItsTitle) {
  OpenMenu();
  EXPECT_EQ(screens().current(), MenuNames::kTitleScreen);
  EXPECT_FALSE(panel().result());
}

TEST_F(ResultPanelTest, TheLevelLineShowsTheSavedLevelOnTheFirstFrame) {
  const auto bytes = ReadHexFixture("player_level7.hex");
  std::filesystem::create_directories(std::filesystem::path(SaveSystem::SavePath()).parent_path());
  std::ofstream(SaveSystem::SavePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  engine.LoadSceneNow(0);
  engine.RunFrame();  // the first frame: the menu starts, reads the career and draws
  EXPECT_EQ(PlayerMovementStatics::playerLevel, 7);
  EXPECT_EQ(TextOf(MenuNames::kLevelLine), "LEVEL 7");
}

}  // namespace
