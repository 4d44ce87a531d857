#pragma once
// Slot 2 of the training scene (Blue, x > 0): the coach of the racquet drill. It never walks,
// serves or tires: the drill puts it on a feed spot and drops the shuttle over it, and it
// hits each feed once with a shot type among those the player enabled, aimed exactly at one
// of its aim points on the player's half (its rule table in data/players.toml: no energy, no
// aim error, any marker of a row).
#include <optional>

#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class Coach : public CourtPlayer<CoachStatics>, public CoachStatics {
 public:
  Coach();

  void OnStart() override;
  // While the feed has not been returned: the shot to hit when the shuttle is in reach (one
  // draw), else none.
  std::optional<ShotKind> FeedShot() const;

 protected:
  void CharacterSelect() override;
  std::unique_ptr<CourtPlayerController> MakeController() const override;
};

}  // namespace rp
