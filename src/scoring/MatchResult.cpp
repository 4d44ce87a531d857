/*
 * Records a match in steps: Begin copies the set-up, then BeforeAward and Finish bracket the
 * experience award, so the gain can be worked out from the career before and after it. Finish
 * copies the record to toShow, which Take hands out once and empties.
 */
#include "scoring/MatchResult.h"

#include <utility>

#include "progression/Progression.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {

void LastMatch::Begin() {
  building = MatchResult{};
  const MatchConfig config = CurrentMatchConfig();
  building.setup = {config.blueIsComputer, config.difficulty, config.splitScreen,
                    config.doubles,        config.pointsToWin, config.gamesToWin};
}

void LastMatch::BeforeAward() {
  building.levelBefore = PlayerMovementStatics::playerLevel;
  building.experienceGained = PlayerMovementStatics::playerEXP;  // the difference is taken in Finish
}

void LastMatch::Finish(Side winner, const std::vector<GameScore>& games) {
  building.winner = winner;
  building.games = games;
  if (building.setup.againstComputer) {
    const float before = building.experienceGained;
    building.levelAfter = PlayerMovementStatics::playerLevel;
    building.experience = PlayerMovementStatics::playerEXP;
    // A level gained pays its requirement out of the experience.
    float paid = 0.0f;
    for (int level = building.levelBefore; level < building.levelAfter; ++level) paid += ExperienceToLeaveLevel(level);
    // Levelling up lowers the experience, so the requirements paid are added back. For example, 3
    // at level 1 with 5 needed to leave it, ending at 1 on level 2, gives 1 + 5 - 3 = 3 gained.
    building.experienceGained = building.experience + paid - before;
    building.experienceNeeded = ExperienceToLeaveLevel(building.levelAfter);
  } else {
    building.experienceGained = 0.0f;
    building.levelAfter = building.levelBefore = PlayerMovementStatics::playerLevel;
    building.experience = PlayerMovementStatics::playerEXP;
    building.experienceNeeded = ExperienceToLeaveLevel(building.levelAfter);
  }
  toShow = building;
}

std::optional<MatchResult> LastMatch::Take() { return std::exchange(toShow, std::nullopt); }

}  // namespace rp
