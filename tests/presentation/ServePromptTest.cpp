// The serve prompt under the message line: who serves and which controls make a short and a
// long serve, read from the bindings in use, shown only while a person has to serve.
#include <SDL.h>

#include "platform/input/ControlLabels.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/MatchHud.h"
#include "presentation/ServePrompt.h"
#include "presentation/Scoreboard.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Each test sets the shared PointsStatics and camera statics by hand, runs a frame and compares
// Shown() with the sentence a player would read. The hud member is filled by StartWithBindings, so
// that call has to come first.
class ServePromptTest : public SinglesMatchTest {
 protected:
  void StartWithBindings(int level) {
    InputBindings b = InputBindings::BuiltIn();
    b.of(0, Action::Drop).keys = {SDL_SCANCODE_U};
    // Two keys on one action: the prompt is expected to name the first, I, and leave J out.
    b.of(0, Action::Clear).keys = {SDL_SCANCODE_I, SDL_SCANCODE_J};
    b.of(1, Action::Drop).keys = {SDL_SCANCODE_KP_9};
    b.of(1, Action::Clear).keys = {SDL_SCANCODE_KP_7};
    input->SetBindings(b);
    Start(level);
    hud = FindMatchHud(*engine.scenes().active());
    ASSERT_NE(hud.servePrompt, nullptr);
  }
  // Gives an empty string both when the prompt object is not found and when it is switched off, so
  // "" means that nothing is on the screen.
  std::string Shown() {
    Object* line = engine.scenes().active()->FindAny(MatchHudNames::kServePrompt);
    return line && line->activeSelf() ? hud.servePrompt->text->text : std::string();
  }
  MatchHud hud;
};

TEST_F(ServePromptTest, NamesTheServerAndTheServeKeysOfTheBindingsInUse) {
  struct Case {
    const char* what;
    int level;  // < 0: two people
    int server;
    bool phone;
    std::string expected;
  };
  // Server 1 is Red and 2 is Blue. With a level of 0 or more the computer plays Blue, so level 1
  // with server 2 expects no prompt, while level -1 with server 2 does expect one.
  const Case cases[] = {
      {"Red against the computer", 1, 1, false, "Red serves: U for a short serve, I for a long serve"},
      {"the computer serves: nothing to tell", 1, 2, false, ""},
      {"Blue, a person", -1, 2, false, "Blue serves: Keypad 9 for a short serve, Keypad 7 for a long serve"},
      {"Red, two people", -1, 1, false, "Red serves: U for a short serve, I for a long serve"},
      // A phone player has no keys to read: the prompt names the on-screen buttons.
      {"Red on a phone", 1, 1, true, "Red serves: DROP for a short serve, CLEAR for a long serve"},
      {"Blue on a phone, two people", -1, 2, true, "Blue serves: DROP for a short serve, CLEAR for a long serve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithBindings(c.level);
    // Set after the match has started, so the prompt has to follow the flag from frame to frame
    // rather than settle its words at the start.
    SinglePlayerCameraStatics::isMobile = c.phone;
    PointsStatics::server = c.server;
    engine.RunFrame();
    EXPECT_EQ(Shown(), c.expected);
    // The flag is static and would otherwise carry over into the next case's match.
    SinglePlayerCameraStatics::isMobile = false;
  }
}

TEST_F(ServePromptTest, GoesWithTheServe) {
  StartWithBindings(1);
  PointsStatics::server = 1;
  engine.RunFrame();
  // Without this check the empty prompts below would also pass if it had never been shown.
  ASSERT_FALSE(Shown().empty());
  scripted().Press(0, "Drop");
  engine.RunFrames(2);
  EXPECT_TRUE(match.shuttle->activeSelf()) << "served";
  EXPECT_EQ(Shown(), "");
  engine.RunFrames(10);
  EXPECT_TRUE(PointsStatics::gameStart);
  EXPECT_EQ(Shown(), "") << "and stays away through the rally";
}

TEST_F(ServePromptTest, NoPromptUnderTheMatchResult) {
  // Two people, so that an empty prompt at the end cannot be put down to the computer serving.
  StartWithBindings(-1);
  // Seven points for Red win the match (7 points, one game); the server is a person.
  for (int i = 0; i < 7; ++i) {
    // Each pass sets up a finished rally that Red has won, and one frame scores it without flying
    // a shuttle.
    match.points->lastHitter = "Player1";
    PointsStatics::gameStart = true;
    PointsStatics::landedIn = true;
    engine.RunFrame();
  }
  engine.RunFrames(3);
  ASSERT_NE(Scoreboard::Of(*match.points)->winText.find("wins this match!"), std::string::npos) << Scoreboard::Of(*match.points)->winText;
  EXPECT_FALSE(PointsStatics::gameStart);
  EXPECT_EQ(Shown(), "") << "nobody serves after the match is won";
}

TEST(ControlLabels, PadButtonsForAPersonOnAPadAndKeysOtherwise) {
  InputBindings b = InputBindings::BuiltIn();
  // The flag in a PadButton tells an axis from a button: SDL reports the triggers as axes, so RT
  // needs true and LB false.
  b.of(0, Action::Drop).padButtons = {PadButton{false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}};
  b.of(0, Action::Clear).padButtons = {PadButton{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}};
  struct Case {
    const char* action;
    bool onPad;
    std::string expected;
  };
  const Case cases[] = {
      {"Drop", true, "LB"}, {"Clear", true, "RT"}, {"Jump", true, "A"},
      {"Drop", false, "L"}, {"Clear", false, "J"}, {"Jump", false, "Space"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShownLabel(ButtonLabel(b, 0, c.action), c.onPad), c.expected) << c.action << " pad " << c.onPad;
  // A player with no keys (a pad-only player) is shown the pad's buttons even off a pad.
  EXPECT_EQ(ShownLabel(ButtonLabel(b, 2, "Drive"), false), "B");
  EXPECT_EQ(MoveLabel(b, 0).key, "W A S D");
  EXPECT_EQ(MoveLabel(b, 1).key, "ARROWS");
  EXPECT_EQ(MoveLabel(b, 0).pad, "LEFT STICK or D-PAD");
  EXPECT_EQ(ButtonLabel(b, 0, "Move Horizontal").key, "") << "an axis is not a button";
  EXPECT_EQ(ButtonLabel(b, 7, "Drop").key, "") << "no such player";
}

}  // namespace
