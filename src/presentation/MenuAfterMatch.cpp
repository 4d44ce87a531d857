/*
 * Turns the referee's match-won event into a timed routine on this component, which ends by
 * loading scene 0.
 */
#include "presentation/MenuAfterMatch.h"

#include <variant>

#include "platform/core/SceneManager.h"
#include "scoring/MatchEndPolicy.h"
#include "scoring/Points.h"
#include "setup/ModeActions.h"

namespace rp {

void MenuAfterMatch::Follow(Points& points) {
  points.Subscribe([this](const RefereeEvent& event, const Points& referee) {
    if (std::holds_alternative<MatchWon>(event)) StartRoutine(BackToMenu(&referee));
  });
}

Routine MenuAfterMatch::BackToMenu(const Points* points) {
  co_await Wait(kMatchResultSeconds);
  // Read only after the first wait, so a failure flagged while the result shows still counts;
  // `points` must outlive that wait.
  if (points->progressNotSaved()) co_await Wait(kNotSavedSeconds);
  WriteMatchLeftValues();
  SceneManager::LoadScene(0);
}

}  // namespace rp
