#pragma once
// The component on a court player's object that carries its shot set (scene data).
#include "platform/core/Component.h"
#include "players/Shot.h"

namespace rp {

class ShotManager : public Component {
 public:
  ShotSet shots;

  const Shot& clear() const { return shots.clear; }
  const Shot& drive() const { return shots.drive; }
  const Shot& drop() const { return shots.drop; }
  const Shot& shortServe() const { return shots.shortServe; }
  const Shot& longServe() const { return shots.longServe; }
};

}  // namespace rp
