/*
 * Turns the last match's result into panel texts and starts the same match again on request. On
 * start the panel takes the result, builds a plain model from it and copies that into whichever
 * widgets are set. The stored result later decides whether playing again goes to the room or
 * through the register.
 */
#include "presentation/ResultPanel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scoring/RallyRules.h"
#include "menus/MainMenu.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp {
namespace {

// Experience as a whole number or with one decimal: 12, 4.5, 1.1 (for 1.125).
std::string Amount(float value) {
  // One decimal is printed, then trailing zeros and a bare point are cut. The point stops the
  // trimming, so 10 goes \"10.0\", \"10.\", \"10\" and keeps its own zero.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  std::string s(text);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Title(const MatchResult& r) {
  // Slot 1 plays Red and slot 2 Blue; an online result with another slot gets the neutral title
  // below.
  if (r.setup.online && (r.setup.onlineSlot == 1 || r.setup.onlineSlot == 2)) {
    const Side mine = r.setup.onlineSlot == 1 ? Side::Red : Side::Blue;
    return r.winner == mine ? "YOU WIN" : "YOUR FRIEND WINS";
  }
  if (r.setup.online) return r.winner == Side::Red ? "RED WINS THE MATCH" : "BLUE WINS THE MATCH";
  if (r.setup.againstComputer) return r.winner == Side::Red ? "YOU WIN THE MATCH" : "THE COMPUTER WINS THE MATCH";
  return r.winner == Side::Red ? "RED WINS THE MATCH" : "BLUE WINS THE MATCH";
}

}  // namespace

ResultPanelModel MakeResultPanelModel(const MatchResult& r) {
  ResultPanelModel m;
  m.title = Title(r);
  for (const GameScore& g : r.games) {
    if (!m.games.empty()) m.games += "     ";
    m.games += std::to_string(g.red) + " - " + std::to_string(g.blue);
  }
  m.showsCareer = r.setup.againstComputer && !r.setup.online;
  if (m.showsCareer) {
    m.experience = "+" + Amount(r.experienceGained) + " EXPERIENCE";
    m.level = (r.levelAfter > r.levelBefore ? "LEVEL UP!  LEVEL " : "LEVEL ") + std::to_string(r.levelAfter);
    // A need of zero or less becomes 1 to keep the division valid. The bar is clamped: 30 of 120
    // gives 0.25, 150 of 120 gives 1, and experience that is not finite gives 0.
    const float needed = r.experienceNeeded > 0.0f ? r.experienceNeeded : 1.0f;
    m.progress = std::isfinite(r.experience) ? std::fmin(1.0f, std::fmax(0.0f, r.experience / needed)) : 0.0f;
  }
  if (!r.progressSaved) m.notSaved = std::string(kProgressNotSavedMessage);
  return m;
}

void PlayAgain(const MatchSetup& setup) {
  if (setup.doublesOn) {
    // The doubles modes keep their own flags in the register; they are still as that match
    // left them, except the computer flag, which the match end cleared.
    BotMovementStatics::amIABot = setup.againstComputer;
    BotMovementStatics::difficultyLevel = setup.difficultyLevel;
  } else if (setup.againstComputer) {
    PlayGameAtStrength(setup.difficultyLevel);
  } else {
    Play2PGame();
  }
  // Written after the mode calls, so the finished match's own values stand whatever those calls
  // set, and before PlayGame starts the match.
  SinglePlayerCameraStatics::twoPlayerCam = setup.twoPlayerCam;
  PointsStatics::pointsToWin = setup.pointsToWin;
  PointsStatics::gamesToWin = setup.gamesToWin;
  MainMenu::PlayGame();
}

void ResultPanel::PlayAgain() const {
  if (!result_) return;
  // An online match is never followed by a local one: its PLAY AGAIN asks the room.
  if (result_->setup.online) {
    if (playAgainOnline) playAgainOnline();
    return;
  }
  // The rp:: is needed because the member of the same name hides the free function.
  rp::PlayAgain(result_->setup);
}

void ResultPanel::OnStart() {
  result_ = LastMatch::Take();
  // Without a result the panel is never shown and PlayAgain does nothing.
  if (!result_) return;
  const ResultPanelModel m = MakeResultPanelModel(*result_);
  if (title) title->text = m.title;
  if (games) games->text = m.games;
  if (experience) experience->text = m.experience;
  if (level) level->text = m.level;
  if (notSaved) notSaved->text = m.notSaved;
  if (careerPart) careerPart->SetActive(m.showsCareer);
  if (progressFill) progressFill->SetFillAmount(m.progress);
  if (show) show();
}

}  // namespace rp
