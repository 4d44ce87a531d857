// The match HUD in the real singles scene: what the score labels, the games-won labels and
// the message line show after rallies and games, the energy bars against the players' energy,
// the referee's flags, and the in-match menu with mouse, keyboard and pad.
#include <cmath>

#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/MatchDecor.h"
#include "presentation/MatchHudFixture.h"
#include "presentation/MatchPause.h"
#include "presentation/PhoneControls.h"
#include "presentation/Scoreboard.h"

using namespace rp;
using rp::testing::MatchHudTest;

namespace {

// The five texts a player can read on the HUD, held as one value so that a single comparison
// checks the whole display. A wrong label then fails together with the four around it, which shows
// what state the referee was in.
struct Shown {
  std::string red, blue, redGames, blueGames, message;
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Shown; elsewhere a failure would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << s.red << " | " << s.blue << " | " << s.redGames << "-" << s.blueGames << " | " << s.message << "}";
}

class MatchHudLabels : public MatchHudTest {
 protected:
  // Reads through hud, so StartWithHud must have run first. The values fill Shown by position and
  // all are strings: a swapped pair would still compile and mix up the sides.
  Shown Labels() const {
    return {hud.playerScoreText->text, hud.player2ScoreText->text, hud.playerGameText->text,
            hud.player2GameText->text, hud.winText->text};
  }
};

TEST_F(MatchHudLabels, StartShowsNilAllAndNoMessage) {
  StartWithHud(-1);
  EXPECT_EQ(Labels(), (Shown{"Red: 0", "Blue: 0", "0", "0", ""}));
  // The referee's own texts are what the labels show.
  EXPECT_EQ(Scoreboard::Of(*match.points)->playerScoreText, "Red: 0");
}

// EndRally runs the judging frame itself, so Labels() right after it sees what that same frame put
// on the HUD.
TEST_F(MatchHudLabels, EachRallyShowsTheScoreAndTheCallInItsFrame) {
  StartWithHud(-1);
  EndRally(Side::Red);
  EXPECT_EQ(Labels(), (Shown{"Red: 1", "Blue: 0", "0", "0", "IN! Red wins a point!"}));
  EndRally(Side::Blue);
  EXPECT_EQ(Labels(), (Shown{"Red: 1", "Blue: 1", "0", "0", "IN! Blue wins a point!"}));
  // Out, hit last by Red: Blue's point.
  match.points->lastHitter = "Player1";
  // EndRally only raises the two landed-in flags, so an out is set up by hand: the rally must be
  // live and the last hitter known, since the point goes to the other side.
  PointsStatics::gameStart = true;
  PointsStatics::landedOut = true;
  engine.RunFrame();
  EXPECT_EQ(Labels(), (Shown{"Red: 1", "Blue: 2", "0", "0", "OUT! Blue wins a point!"}));
  // The call stays while the next rally is played.
  engine.RunFrames(30);
  EXPECT_EQ(hud.winText->text, "OUT! Blue wins a point!");
}

// With 7 points to a game the score is first brought to 5-6, one point short. Blue's next rally
// makes it 7-5, and that one frame must zero both scores, count the game and replace the call.
TEST_F(MatchHudLabels, TheGameWinningRallyShowsNilAllAndTheGameInTheSameFrame) {
  PointsStatics::pointsToWin = 7;
  PointsStatics::gamesToWin = 2;
  StartWithHud(-1);
  for (int i = 0; i < 6; ++i) EndRally(Side::Blue);
  for (int i = 0; i < 5; ++i) EndRally(Side::Red);
  EXPECT_EQ(Labels(), (Shown{"Red: 5", "Blue: 6", "0", "0", "IN! Red wins a point!"}));
  EndRally(Side::Blue);
  EXPECT_EQ(Labels(), (Shown{"Red: 0", "Blue: 0", "0", "1", "Blue wins this game!"}));
}

TEST_F(MatchHudLabels, TheMatchWinningRallyClearsTheGamesAndShowsTheMatch) {
  // One game is enough here, so the seventh point ends the game and the match together. The games
  // label therefore reads 0, not 1, and the message names the match, not the game.
  PointsStatics::pointsToWin = 7;
  PointsStatics::gamesToWin = 1;
  StartWithHud(-1);
  for (int i = 0; i < 6; ++i) EndRally(Side::Red);
  EndRally(Side::Red);
  EXPECT_EQ(Labels(), (Shown{"Red: 0", "Blue: 0", "0", "0", "Red wins this match!"}));
  // At 60 frames a second this is about 1.7 s, short of the 2 s after which the scene, and the
  // label with it, is left.
  engine.RunFrames(100);  // until the menu loads 2 s after the match
  EXPECT_EQ(hud.winText->text, "Red wins this match!");
}

// ---------------------------------------------------------------- energy bars

// The last point's message stays up through the next rally: in the baseline view a high
// shuttle behind it on the picture fades it, and it comes back once the shuttle is elsewhere.
TEST_F(MatchHudTest, TheMessageLineFadesWhileTheShuttleFliesBehindIt) {
  SinglePlayerCameraStatics::altCamera = false;
  StartWithHud(1);
  EndRally(Side::Red);
  ASSERT_FALSE(hud.winText->text.empty());
  Scene& scene = *engine.scenes().active();
  const Camera& camera = *scene.FindAny(MatchDecorNames::kMainCamera)->GetComponent<Camera>();
  const UiRect line = hud.winText->object().GetComponent<RectTransform>()->PixelRect();
  // A spot over Blue's half whose picture is the middle of the message line.
  glm::vec3 behind{0.0f};
  bool found = false;
  for (float x = 0.5f; x < 9.0f && !found; x += 0.25f)
    for (float y = 2.0f; y < 16.0f && !found; y += 0.1f) {
      const glm::vec3 p = camera.WorldToScreenPoint({x, y, 0.0f}, Canvas::screenSize());
      const float py = float(Canvas::screenSize().y) - p.y;
      if (std::fabs(p.x - line.center().x) < 20.0f && std::fabs(py - line.center().y) < 6.0f) behind = {x, y, 0.0f}, found = true;
    }
  ASSERT_TRUE(found) << "no shuttle height is behind the line";
  auto* plate = scene.FindAny(MatchHudNames::kInfo)->GetComponent<MessageLinePlate>();
  if (!plate) plate = hud.canvas->GetComponent<MessageLinePlate>();
  ASSERT_NE(plate, nullptr);
  const float textAlpha = hud.winText->color.a;
  match.shuttle->SetActive(true);
  match.shuttle->GetComponent<Rigidbody>()->SetKinematic(true);  // held where it is put
  match.shuttle->transform.SetPosition(behind);
  engine.RunFrames(30);
  EXPECT_LT(plate->shown(), 0.3f) << "faded while the shuttle is behind it";
  EXPECT_LT(hud.winText->color.a, 0.5f * textAlpha);
  match.shuttle->transform.SetPosition({4.0f, 0.3f, 2.0f});  // low, far from the line on the picture
  engine.RunFrames(30);
  EXPECT_GT(plate->shown(), 0.95f) << "back once it has passed";
  EXPECT_NEAR(hud.winText->color.a, textAlpha, 0.05f);
}

TEST_F(MatchHudTest, EachBarFollowsItsSidesEnergyInFillAndColour) {
  StartWithHud(-1);
  struct Case {
    float red, blue;
  };
  // The pairs cover a part-filled, a full, an empty and a nearly empty bar, and one energy that is
  // not a whole number. The sides always differ, so a bar that follows the wrong player fails.
  for (const Case c : {Case{40.0f, 100.0f}, Case{0.0f, 25.0f}, Case{75.5f, 1.0f}}) {
    PlayerMovementStatics::energyCurr = c.red;
    BotMovementStatics::energyCurr = c.blue;
    engine.RunFrame();  // no rally live: nothing regenerates, the bars still follow
    SCOPED_TRACE(::testing::Message() << "red " << c.red << " blue " << c.blue);
    EXPECT_FLOAT_EQ(hud.redEnergyBar->fillAmount(), c.red / 100.0f);
    EXPECT_FLOAT_EQ(hud.blueEnergyBar->fillAmount(), c.blue / 100.0f);
    // Red when empty, yellow when full: green grows with the energy.
    EXPECT_EQ(hud.redEnergyBar->color, glm::vec4(1.0f, c.red * 0.01f, 0.0f, 1.0f));
    // Blue's bar runs from red to yellow as well, not in the side's colour. The vectors are
    // compared exactly, so green is computed as energy * 0.01f; dividing by 100 could differ in
    // the last bit.
    EXPECT_EQ(hud.blueEnergyBar->color, glm::vec4(1.0f, c.blue * 0.01f, 0.0f, 1.0f));
  }
}

// Starts at 30 so that the 10 given back fits under the full 100: the fill goes from 0.30 to 0.40.
// One frame more than EndRally's own is run, so the bar need not catch up in the judging frame.
TEST_F(MatchHudTest, TheBarShowsTheEnergyGivenBackAfterARally) {
  StartWithHud(-1);
  PlayerMovementStatics::energyCurr = 30.0f;
  engine.RunFrame();
  EXPECT_FLOAT_EQ(hud.redEnergyBar->fillAmount(), 0.30f);
  EndRally(Side::Blue);  // 10 back to each player
  engine.RunFrame();
  EXPECT_FLOAT_EQ(hud.redEnergyBar->fillAmount(), 0.40f);
}

// ---------------------------------------------------------------- referee flags

TEST_F(MatchHudTest, TheScoringSidesFlagShowsForOneSecond) {
  StartWithHud(-1);
  // OnScreen answers false for a null object, so without these two checks a missing flag would
  // pass as a hidden one.
  ASSERT_NE(hud.refRightFlag, nullptr);
  ASSERT_NE(hud.refLeftFlag, nullptr);
  EXPECT_FALSE(OnScreen(hud.refRightFlag));
  EXPECT_FALSE(OnScreen(hud.refLeftFlag));
  EndRally(Side::Red);  // Red's point: the right signal
  // Taken after EndRally's frame, the first in which the flag shows. The loop gives up after 3 s,
  // so a flag that stays up fails the check below instead of hanging the test.
  const double shownAt = Time::time;
  EXPECT_TRUE(OnScreen(hud.refRightFlag));
  EXPECT_FALSE(OnScreen(hud.refLeftFlag));
  while (OnScreen(hud.refRightFlag) && Time::time < shownAt + 3.0) engine.RunFrame();
  // The loop moves in whole frames, so the end can be seen up to a frame late; one and a half
  // frames of tolerance allow for that.
  EXPECT_NEAR(Time::time - shownAt, 1.0, 1.5 / 60.0);
  EndRally(Side::Blue);
  EXPECT_TRUE(OnScreen(hud.refLeftFlag));
  EXPECT_FALSE(OnScreen(hud.refRightFlag));
}

// ---------------------------------------------------------------- the in-match menu

TEST_F(MatchHudTest, TheCornerButtonOpensTheMenuAndResumeClosesIt) {
  StartWithHud(-1);
  EXPECT_FALSE(hud.menu->isOpen());
  EXPECT_EQ(events().selectedObject(), nullptr) << "the pad's A belongs to the players while the menu is closed";
  Click(*hud.menuButton);
  engine.RunFrame();
  EXPECT_TRUE(hud.menu->isOpen());
  // Opening gives RESUME the focus and closing takes it away again, which hands the pad's A back
  // to the players.
  EXPECT_EQ(events().selectedObject(), engine.scenes().active()->FindAny(MatchHudNames::kResume));
  Click(*engine.scenes().active()->FindAny(MatchHudNames::kResume));
  engine.RunFrame();
  EXPECT_FALSE(hud.menu->isOpen());
  EXPECT_EQ(events().selectedObject(), nullptr);
}

TEST_F(MatchHudTest, EscapeAndThePadsStartToggleTheMenuButBDoesNot) {
  StartWithHud(-1);
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  EXPECT_TRUE(hud.menu->isOpen());
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  EXPECT_FALSE(hud.menu->isOpen());
  PadPress(SDL_CONTROLLER_BUTTON_START);
  engine.RunFrame();
  EXPECT_TRUE(hud.menu->isOpen());
  PadPress(SDL_CONTROLLER_BUTTON_START);
  engine.RunFrame();
  EXPECT_FALSE(hud.menu->isOpen());
  PadPress(SDL_CONTROLLER_BUTTON_B);  // a shot button in the match
  // Both buttons are pressed while the menu is closed and nothing is selected, so one check shows
  // that neither opens it.
  PadPress(SDL_CONTROLLER_BUTTON_A);
  engine.RunFrame();
  EXPECT_FALSE(hud.menu->isOpen());
}

TEST_F(MatchHudTest, EscapePausesTheMatchAndEscapeAgainCountsItBackIn) {
  StartWithHud(-1);
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  ASSERT_TRUE(hud.menu->isOpen());
  EXPECT_TRUE(hud.pause->paused());
  const double before = Time::time;
  engine.RunFrames(30);
  EXPECT_EQ(Time::time, before) << "game time stands still behind the menu";
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  EXPECT_FALSE(hud.menu->isOpen());
  // Closing the menu does not end the pause: the match stays paused while it counts in, and game
  // time moves again only afterwards.
  EXPECT_TRUE(hud.pause->countingIn());
  // The limit of 300 frames keeps a count-in that never ends from hanging the test; the check
  // after it tells the two outcomes apart.
  engine.RunUntil([this] { return !hud.pause->paused(); }, 300);
  EXPECT_FALSE(hud.pause->paused());
  engine.RunFrame();
  EXPECT_GT(Time::time, before);
}

TEST_F(MatchHudTest, ReturnToMenuLoadsTheMenuWithTheMatchValuesCleared) {
  PointsStatics::pointsToWin = 21;
  PointsStatics::gamesToWin = 3;
  TrainingSStatics::timerOn = true;
  StartWithHud(3);
  // Made sure of first, because the check for false after leaving would otherwise pass without
  // anything having been cleared. The non-zero points and games and the running timer above serve
  // the same purpose.
  ASSERT_TRUE(BotMovementStatics::amIABot);
  // Keyboard all the way: open, move down to RETURN TO MENU, press Enter.
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  KeyPress(SDLK_DOWN);
  engine.RunFrame();
  // Stops here if the focus did not move, as Enter would then press RESUME and the later failures
  // would mislead.
  ASSERT_EQ(events().selectedObject(), engine.scenes().active()->FindAny(MatchHudNames::kReturnToMenu));
  KeyPress(SDLK_RETURN);
  engine.RunFrame();  // the load happens at the end of this frame
  // The match scene is no longer active, so from here only the engine and the statics are read,
  // not hud.
  EXPECT_EQ(engine.scenes().activeIndex(), MainMenu::kMenuScene);
  EXPECT_FALSE(BotMovementStatics::amIABot);
  EXPECT_FALSE(TrainingSStatics::timerOn);
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
  EXPECT_EQ(PointsStatics::gamesToWin, 0);
}

// The same way out by pad alone: Start opens the menu on RESUME, one step down reaches RETURN TO
// MENU and A presses it. Had the step failed, A would resume and the scene index would not change.
TEST_F(MatchHudTest, APadPlayerLeavesWithStartTheDPadAndA) {
  PointsStatics::pointsToWin = 11;
  StartWithHud(0);
  PadPress(SDL_CONTROLLER_BUTTON_START);
  engine.RunFrame();
  PadPress(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  engine.RunFrame();
  PadPress(SDL_CONTROLLER_BUTTON_A);
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().activeIndex(), MainMenu::kMenuScene);
  EXPECT_FALSE(BotMovementStatics::amIABot);
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
}

// ---------------------------------------------------------------- camera layout

// Two people at the edges of a phone: every label whole on the screen, the scores clear of the
// energy bars, and the serve prompt inside the server's own half.
TEST_F(MatchHudTest, ThePhoneLayoutForTwoPeopleKeepsTheLabelsWholeAndApart) {
  SinglePlayerCameraStatics::isMobile = true;
  SinglePlayerCameraStatics::twoPlayerCam = true;
  Canvas::SetScreenSize({1560, 720});
  StartWithHud(-1);
  engine.RunFrame();
  Scene& scene = *engine.scenes().active();
  auto rect = [&](const char* name) { return scene.FindAny(name)->GetComponent<RectTransform>()->PixelRect(); };
  auto overlap = [](const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  const UiRect screen{{0.0f, 0.0f}, {1560.0f, 720.0f}};
  for (const char* name : {MatchHudNames::kP1Games, MatchHudNames::kP2Games, MatchHudNames::kP1Score,
                           MatchHudNames::kP2Score}) {
    const UiRect r = rect(name);
    EXPECT_TRUE(r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
                r.max.y <= screen.max.y)
        << name << " runs off the screen";
  }
  for (const char* score : {MatchHudNames::kP1Score, MatchHudNames::kP2Score})
    for (const char* bar : {MatchHudNames::kRedEnergy, MatchHudNames::kBlueEnergy})
      EXPECT_FALSE(overlap(rect(score), rect(bar))) << score << " under " << bar;
  // Each person's serve prompt in their own half, clear of the message line.
  for (int server : {1, 2}) {
    SCOPED_TRACE("server " + std::to_string(server));
    PointsStatics::server = server;
    engine.RunFrame();
    const UiRect prompt = rect(MatchHudNames::kServePrompt);
    if (server == 1) EXPECT_LE(prompt.max.x, 780.0f) << "inside the left half";
    else EXPECT_GE(prompt.min.x, 780.0f) << "inside the right half";
    EXPECT_FALSE(overlap(prompt, rect(MatchHudNames::kInfo)));
    EXPECT_GT(prompt.height(), prompt.width()) << "turned to face the person at that edge";
  }
  Canvas::SetScreenSize({1280, 720});
}

TEST_F(MatchHudTest, ThePhoneLayoutForTwoPeopleMovesTheHudsRectangles) {
  SinglePlayerCameraStatics::isMobile = true;
  SinglePlayerCameraStatics::twoPlayerCam = true;
  StartWithHud(-1);
  const MatchHudRects& r = hud.rects;
  EXPECT_EQ(r.p1ScoreTrans->anchoredPosition, glm::vec2(-70, -55));
  EXPECT_EQ(r.p2ScoreTrans->anchoredPosition, glm::vec2(70, -55));
  EXPECT_EQ(r.p1ScoreTrans->pivot, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(r.p1GamesTrans->anchorMin, glm::vec2(0.5f, 0.0f));
  EXPECT_NEAR(std::abs(r.p2GamesTrans->rotation()), 180.0f, 1e-3f);  // half a turn either way
  EXPECT_EQ(r.p1GamesText->alignment, TextAlignment::UpperLeft);
  EXPECT_EQ(r.info->anchoredPosition, glm::vec2(0, -190));
  EXPECT_NEAR(r.gameMenu->rotation(), -90.0f, 1e-3f);
  EXPECT_TRUE(hud.gameMenu->adObject->activeSelf()) << "a phone shows the in-match advert's area";
  // The corner button steps aside for each person's own; turned toward the edge of the
  // device, the menu still opens from the second person's.
  EXPECT_FALSE(hud.menuButton->activeSelf());
  Object* p2Controls = engine.scenes().active()->FindAny(SinglePlayerCameraNames::kP2MPJoystick);
  ASSERT_NE(p2Controls, nullptr);
  Click(*p2Controls->FindChild(PhoneControlNames::kMenu));
  engine.RunFrame();
  EXPECT_TRUE(hud.menu->isOpen());
}

// Sets no camera flag itself, so it depends on isMobile being false when it begins, though the
// test above turns it on.
TEST_F(MatchHudTest, OffAPhoneTheHudStaysWhereItWasBuilt) {
  StartWithHud(-1);
  EXPECT_EQ(hud.rects.p1ScoreTrans->anchorMin, glm::vec2(0.5f, 1.0f));
  // Only rules out the phone position, so the built place can be adjusted without touching this
  // test.
  EXPECT_NE(hud.rects.p1ScoreTrans->anchoredPosition, glm::vec2(-70, -55));
  EXPECT_NEAR(hud.rects.gameMenu->rotation(), 0.0f, 1e-3f);
  EXPECT_FALSE(hud.gameMenu->adObject->activeSelf());
}

}  // namespace
