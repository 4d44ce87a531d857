#include "training/Coach.h"

#include "platform/core/Transform.h"
#include "training/CoachShotChoice.h"

namespace rp {
namespace {

// The coach's decisions: no movement, no serve, its own shot choice each frame of a feed.
class CoachController : public CourtPlayerController {
 public:
  FrameIntent Frame(CourtPlayerCore& player) override {
    FrameIntent intent = FrameIntent::Still();
    if (TrainingSStatics::shuttleNotHitYet) intent.strike = static_cast<Coach&>(player).FeedShot();
    return intent;
  }
  int ChooseTarget(CourtPlayerCore& player, ShotKind shot) override {
    return ComputerTargetIndex(shot, player.BodyPosition().z, player.profile().mirror, EngineIntDraw(),
                               player.rules().computer);
  }
  bool IsComputer() const override { return true; }
};

}  // namespace

Coach::Coach() : CourtPlayer(kCoachProfile) {}

std::unique_ptr<CourtPlayerController> Coach::MakeController() const { return std::make_unique<CoachController>(); }

void Coach::CharacterSelect() {
  ApplyFixedStats();
}

void Coach::OnStart() {
  CourtPlayerCore::OnStart();
  if (!enabledClears && !enabledSmashes && !enabledDrops) enabledClears = true;
  // No energy: the effective stats are the base ones from the start.
  EnergyLevels();
}

std::optional<ShotKind> Coach::FeedShot() const {
  if (!shuttle || !CoachCanReach(shuttle->position(), CourtPlayerCore::strokePossible(), rules().computer))
    return std::nullopt;
  return CoachShotChoice({enabledClears, enabledSmashes, enabledDrops}, EngineIntDraw());
}

}  // namespace rp
