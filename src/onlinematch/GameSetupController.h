#pragma once
// The online match scene's setup: when it starts it asks the rooms service to make this
// device's player from its template, on this device and on every other device of the room.
// The master makes "NetsynPrefabs/NetsynPlayer1" at (-5, 0.8, 0), the first other player
// "NetsynPrefabs/NetsynPlayer2" at (5, 0.8, 0), both unrotated. Any further device of the
// room makes no player: it watches.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp::online {

class NetworkedObjects;
class OnlineMatch;

class GameSetupController : public Component {
 public:
  static constexpr glm::vec3 kPlayer1Spawn{-5.0f, 0.8f, 0.0f};
  static constexpr glm::vec3 kPlayer2Spawn{5.0f, 0.8f, 0.0f};

  NetworkedObjects* objects = nullptr;
  OnlineMatch* match = nullptr;

  void OnStart() override { CreatePlayer(); }
  void CreatePlayer();
};

}  // namespace rp::online
