/*
 * Carries out the career policy at a match end and turns a MatchEndKind into a policy object that
 * the caller owns.
 */
#include "scoring/MatchEndPolicy.h"

#include "progression/Progression.h"
#include "progression/SaveSystem.h"

namespace rp {

bool LocalCareer::Finish(const MatchAward& award) {
  // The award comes first so that the save includes it.
  AwardMatchExperience(award.againstComputer, award.difficultyLevel, award.pointsToWin, award.gamesToWin,
                       award.gamesPlayed, award.redWonLastGame);
  return SaveSystem::SavePlayer();
}

std::unique_ptr<MatchEndPolicy> MakeMatchEndPolicy(MatchEndKind kind) {
  switch (kind) {
    case MatchEndKind::LocalCareer:
      return std::make_unique<LocalCareer>();
    case MatchEndKind::Nothing:
      return std::make_unique<NoMatchEnd>();
    case MatchEndKind::RoomReport:
      return std::make_unique<RoomReport>();
  }
  // Reached only by a value outside the enum; it leaves the career alone.
  return std::make_unique<NoMatchEnd>();
}

}  // namespace rp
