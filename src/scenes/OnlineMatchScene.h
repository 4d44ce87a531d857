#pragma once
// Scene 3, the online match, as far as the lobby takes it: every device of the room arrives
// here when the master starts, sees who is in the match, and can leave to the main menu.
// The court and the two online players are built here by the online match.
namespace rp {

class Scene;

struct OnlineMatchNames {
  static constexpr const char* kPlayers = "OnlineMatchPlayers";
  static constexpr const char* kLeave = "OnlineMatchLeave";
};

void BuildOnlineMatchScene(Scene& scene);

}  // namespace rp
