// The doubles HUD as the people on the court read it: every person's slot gets its serve
// prompt naming that person's own keys, and a partner's shot gets its speed label like the
// first player's.
#include <SDL.h>

#include <string>

#include "platform/core/Object.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"
#include "players/doubles/DoublesMatchFixture.h"
#include "presentation/MatchHud.h"
#include "presentation/ServePrompt.h"
#include "presentation/ShotFeedback.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Runs a real doubles match with its HUD. StartWithHud must come first in a test, since Prompt and
// the speed label are read through the hud it fills in.
class DoublesHud : public DoublesMatchTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void StartWithHud(DoublesMode mode) {
    input->SetBindings(InputBindings::BuiltIn());
    Start(mode);
    hud = FindMatchHud(*engine.scenes().active());
    ASSERT_NE(hud.servePrompt, nullptr);
    ASSERT_NE(hud.shotFeedback, nullptr);
  }
  // Gives an empty string both when the prompt object is missing and when it is switched off, so
  // an expected "" means that nothing is shown.
  std::string Prompt() {
    Object* line = engine.scenes().active()->FindAny(MatchHudNames::kServePrompt);
    return line && line->activeSelf() ? hud.servePrompt->text->text : std::string();
  }
  MatchHud hud;
};

TEST_F(DoublesHud, EveryPersonsSlotIsToldToServeWithTheirOwnKeys) {
  struct Case {
    const char* what;
    DoublesMode mode;
    int server;
    std::string expected;
  };
  // The keypad keys go with the second person, not with a slot number: that is slot 3 in Friend
  // but slot 2 in Four. Slots played by the computer expect no prompt.
  const Case cases[] = {
      {"with a computer partner, Red 1", DoublesMode::Partner, 1, "Red 1 serves: L for a short serve, J for a long serve"},
      {"with a computer partner, the partner serves", DoublesMode::Partner, 3, ""},
      {"with a computer partner, the computer opponents", DoublesMode::Partner, 2, ""},
      {"two vs computer, Red 1", DoublesMode::Friend, 1, "Red 1 serves: L for a short serve, J for a long serve"},
      {"two vs computer, the second person", DoublesMode::Friend, 3,
       "Red 3 serves: Keypad 3 for a short serve, Keypad 1 for a long serve"},
      {"four players, Blue 2", DoublesMode::Four, 2, "Blue 2 serves: Keypad 3 for a short serve, Keypad 1 for a long serve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithHud(c.mode);
    // Set after the start so that each case picks its own server, with the rally not yet live; the
    // single frame then lets the prompt catch up.
    PointsStatics::server = c.server;
    PointsStatics::gameStart = false;
    match.shuttle->SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(Prompt(), c.expected);
  }
}

TEST_F(DoublesHud, APartnersShotGetsItsSpeedLabel) {
  StartWithHud(DoublesMode::Friend);
  PointsStatics::doublesReceiver = 0;
  Teleport(Slot(3), {-3.0f, 0.05f, 1.0f});
  // The shuttle is 0.3 to the side of the player and about 3 above, last hit by Player2, so a
  // change to Player3 below proves that slot 3 made contact.
  LiveShuttle({-2.7f, 3.1f, 1.0f}, "Player2");
  DubP3MoveStatics::strokeState = kOverhead;
  DubP3MoveStatics::strokePossible = 1;
  Slot(3).currentShot = ShotKind::Clear;
  // Called directly, so no swing key or timing is involved.
  Slot(3).PlayerContact();
  ASSERT_EQ(match.points->lastHitter, "Player3") << "slot 3 hit";
  engine.RunFrame();
  EXPECT_NE(hud.shotFeedback->Shown(0).find("km/h"), std::string::npos) << "Red's label: " << hud.shotFeedback->Shown(0);
}

}  // namespace
