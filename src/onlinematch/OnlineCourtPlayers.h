#pragma once
// The court player a template of the online match makes (NetworkPlayer or NetworkBot): slot 1 ("NetsynPlayer1", Red) or
// slot 2 ("NetsynPlayer2", Blue), with its body, racquet zones, aim markers and home spot,
// linked into the referee. Whether this device drives it or it copies another device is the
// match's business (it sets the controller before the player starts).
#include <glm/glm.hpp>

#include "players/PlayersData.h"

namespace rp {

class CourtPlayerCore;
class Object;
class Points;
class Scene;

struct OnlineCourtPlayer {
  CourtPlayerCore* player = nullptr;
  Object* body = nullptr;
};

inline constexpr const char* kOnlinePlayer1Template = "NetsynPlayer1";  // NetworkPlayer
inline constexpr const char* kOnlinePlayer2Template = "NetsynPlayer2";  // NetworkBot

OnlineCourtPlayer MakeOnlineCourtPlayer(Scene& scene, int slot, const glm::vec3& at, Points& points, Object* shuttle,
                                        const PlayersData& data);

}  // namespace rp
