#pragma once
// The computer on a shared half: it goes for the shuttle only when the opponents hit last and
// it stands strictly nearer their aim point than its partner (and the partner need not return
// the serve), or when it must return the serve itself; otherwise it walks straight to its home
// marker. It arms no swing right after its partner's hit. Everything else is the computer of
// its class's rule table.
#include "players/ComputerController.h"

namespace rp {

class DoublesPlayerCore;

class DoublesComputerController : public ComputerController {
 public:
  explicit DoublesComputerController(const DoublesPlayerCore& player) : player_(player) {}

 protected:
  bool MaySwing(const CourtPlayerCore& player) const override;
  glm::vec3 Goal(CourtPlayerCore& player, const glm::vec3& own, const glm::vec3& ball, bool opponentHitLast) override;

 private:
  const DoublesPlayerCore& player_;
};

}  // namespace rp
