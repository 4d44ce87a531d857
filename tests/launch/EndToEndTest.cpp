// The whole loop as a player meets it, headless: the main menu, singles against the easiest
// computer, the autopilot plays the match, the menu comes back and the career is saved.
#include <gtest/gtest.h>

#include <SDL.h>

#include "launch/GameLauncher.h"
#include "menus/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "scenes/MenuScene.h"
#include "setup/MainMenu.h"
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
