#pragma once
// Test helpers for the online court players. PassiveController drives nothing: a stand-in for
// the other device's player in tests of one device's court. It reads no input, never serves or
// swings, and leaves the body where it is put (no movement, no gravity). (The game's online
// match drives the other device's copy with its remote controller.)
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"
#include "players/CourtPlayerController.h"
#include "players/PlayersData.h"
#include "players/online/OnlinePlayersBuilder.h"

namespace rp::testing {

class PassiveController : public CourtPlayerController {
 public:
  FrameIntent Frame(CourtPlayerCore& /*player*/) override { return FrameIntent::Still(); }
  int ChooseTarget(CourtPlayerCore& /*player*/, ShotKind /*shot*/) override { return 0; }
};

// BuildOnlinePlayer as a template for Scene::Instantiate, the form in which a networking
// service creates objects: each run builds one player with a controller from `makeController`
// (may be empty, or return nullptr, for the class's own). An unknown name builds an empty
// object of that name, after BuildOnlinePlayer's log line.
inline Template OnlinePlayerTemplate(std::string_view templateName, PlayersData data,
                                     std::function<std::unique_ptr<CourtPlayerController>()> makeController = {}) {
  return [name = std::string(templateName), data = std::move(data),
          makeController = std::move(makeController)](Scene& scene) -> Object& {
    OnlinePlayer built = BuildOnlinePlayer(scene, name, data, makeController ? makeController() : nullptr);
    return built.body ? *built.body : scene.CreateObject(name);
  };
}

}  // namespace rp::testing
