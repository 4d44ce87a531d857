#pragma once
// Moving court players to their serve spots: every controller concerned is switched off
// first, then the bodies are put on the markers, then the controllers come back on, so no
// controller sweeps a body across the court. Rotations are kept.
#include <initializer_list>
#include <string_view>

namespace rp {

class CharacterController;
class Transform;

struct TeleportMove {
  std::string_view who;  // for the log when the scene lacks the player or the marker
  Transform* body = nullptr;
  const Transform* spot = nullptr;
};

// Missing bodies or markers are logged and skipped; the others still move.
void TeleportPlayers(std::initializer_list<CharacterController*> controllers,
                     std::initializer_list<TeleportMove> moves);

}  // namespace rp
