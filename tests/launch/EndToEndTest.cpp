// The whole loop as a player meets it, headless: the main menu, singles against the easiest
// computer, the autopilot plays the match, the menu comes back and the career is saved.
#include <gtest/gtest.h>

#include <SDL.h>

#include "launch/GameLauncher.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "progression/SaveSystem.h"
#include "scenes/MenuScene.h"
#include "scoring/MatchResult.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

void PressKey(SDL_Keycode key) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = key;
  down.key.state = SDL_PRESSED;
  EventSystem::current()->HandleEvent(down);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  EventSystem::current()->HandleEvent(up);
}

std::string SelectedName() {
  Object* selected = EventSystem::current() ? EventSystem::current()->selectedObject() : nullptr;
  return selected ? selected->name : "";
}

}  // namespace

TEST(EndToEnd, MenuToMatchAndBackWithTheExperienceSaved) {
  ResetRegisterForTests();
  // A match played earlier in this process would leave its result for the menu to show first.
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.seed = 5;
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  Engine engine(engineOptions);
  ASSERT_TRUE(AddSubsystems(engine, options));
  RegisterGameScenes(engine.scenes(), options);
  StartFirstScene(engine, options);
  engine.RunFrames(2);
  ASSERT_EQ(engine.scenes().activeIndex(), MainMenu::kMenuScene);

  // Title → SINGLES → VS COMPUTER → EASY → START MATCH, each with the Return key.
  const char* expectedFocus[] = {"TitleScreen SINGLES", "SinglesScreen VS COMPUTER", "StrengthScreen EASY",
                                 "LineUpScreen START MATCH"};
  for (const char* focus : expectedFocus) {
    ASSERT_EQ(SelectedName(), focus);
    PressKey(SDLK_RETURN);
    engine.RunFrame();
  }
  engine.RunFrame();
  ASSERT_EQ(engine.scenes().activeIndex(), MainMenu::kMatchScene);
  EXPECT_TRUE(BotMovementStatics::amIABot);
  EXPECT_EQ(BotMovementStatics::difficultyLevel, 0);

  // At most an hour of simulated play.
  const bool backAtMenu =
      engine.RunUntil([&] { return engine.scenes().activeIndex() == MainMenu::kMenuScene; }, 60 * 60 * 60);
  ASSERT_TRUE(backAtMenu) << "the match never ended";
  engine.RunFrame();

  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  // Easy, 7 points, 1 game: 4.5 for a win, 1.125 for a loss; level 1 needs 5.
  EXPECT_EQ(saved->level, 1);
  EXPECT_TRUE(saved->exp == 4.5f || saved->exp == 1.125f) << saved->exp;
  EXPECT_EQ(PlayerMovementStatics::playerEXP, saved->exp);
  EXPECT_FALSE(BotMovementStatics::amIABot);
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
}

// Doubles from the menu with the keyboard: each mode's way through the screens, the line-up
// showing only the lists that change the match (the people's characters; slot 1's racquet with
// a computer partner, where the career plays), and the match scene with the four doubles players.
// The computer-partner match is played to its end by the autopilot.
TEST(EndToEnd, EachDoublesModeFromTheMenu) {
  struct Row {
    const char* name;
    int modeEntry;       // position on the doubles screen (0 first)
    bool strengthScreen;
    bool characterLists[4];
    bool slot1Racquet;
  };
  const Row rows[] = {{"four", 2, false, {true, true, true, true}, false},
                      {"friend", 1, true, {true, false, true, false}, false},
                      {"partner", 0, true, {false, false, false, false}, true}};
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.seed = 8;
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  Engine engine(engineOptions);
  ASSERT_TRUE(AddSubsystems(engine, options));
  RegisterGameScenes(engine.scenes(), options);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine.LoadSceneNow(MainMenu::kMenuScene);
    engine.RunFrames(2);
    ASSERT_EQ(SelectedName(), "TitleScreen SINGLES");
    PressKey(SDLK_DOWN);
    engine.RunFrame();
    ASSERT_EQ(SelectedName(), "TitleScreen DOUBLES");
    PressKey(SDLK_RETURN);
    engine.RunFrame();
    ASSERT_EQ(SelectedName(), "DoublesScreen COMPUTER PARTNER");
    for (int i = 0; i < row.modeEntry; ++i) {
      PressKey(SDLK_DOWN);
      engine.RunFrame();
    }
    PressKey(SDLK_RETURN);
    engine.RunFrame();
    if (row.strengthScreen) {
      ASSERT_EQ(SelectedName(), "DoublesStrengthScreen EASY");
      PressKey(SDLK_DOWN);  // MEDIUM
      engine.RunFrame();
      PressKey(SDLK_RETURN);
      engine.RunFrame();
    }
    ASSERT_EQ(SelectedName(), "DoublesLineUpScreen START MATCH");
    Scene& menu = *engine.scenes().active();
    for (int slot = 1; slot <= 4; ++slot) {
      Object* list = menu.FindAny("DubsSlot" + std::to_string(slot) + "Character");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->activeInHierarchy(), row.characterLists[slot - 1]) << "slot " << slot;
    }
    Object* racquet = menu.FindAny("DubsSlot1Racquet");
    ASSERT_NE(racquet, nullptr);
    EXPECT_EQ(racquet->activeInHierarchy(), row.slot1Racquet);
    PressKey(SDLK_RETURN);
    engine.RunFrames(2);
    ASSERT_EQ(engine.scenes().activeIndex(), MainMenu::kMatchScene);
    EXPECT_TRUE(PointsStatics::doublesOn);
    Scene& match = *engine.scenes().active();
    for (const char* player : {"DubP1Move", "DubP2Move", "DubP3Move", "DubP4Move"})
      EXPECT_NE(match.FindAny(player), nullptr) << player;
    EXPECT_EQ(match.FindAny("PlayerMovement"), nullptr);
    if (row.strengthScreen) {
      EXPECT_EQ(BotMovementStatics::difficultyLevel, 1);
    }
  }
  // The last one, the computer-partner match, goes on to its end and back to the menu.
  const bool backAtMenu =
      engine.RunUntil([&] { return engine.scenes().activeIndex() == MainMenu::kMenuScene; }, 60 * 60 * 60);
  ASSERT_TRUE(backAtMenu) << "the doubles match never ended";
  EXPECT_FALSE(BotMovementStatics::amIABot);
}
