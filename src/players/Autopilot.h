#pragma once
// A test tool, not one of the game's players: a simple automatic person that plays a human
// court player through the same named input actions a keyboard would. It runs toward where
// the shuttle can be reached, lets shuttles go that will land out, presses a shot just before
// the shuttle reaches its racquet zones, and serves after a short pause. Demos, soak runs,
// balancing and benchmarks use it.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "players/PlayersData.h"

namespace rp {

class CourtPlayerCore;
class Object;
class Rigidbody;
class Scene;
class Transform;

// Where the autopilot's actions go: the scripted input source.
struct AutopilotOutput {
  std::function<void(int player, std::string_view action, float value)> setAxis;
  std::function<void(int player, std::string_view action)> press;
};

class Autopilot : public Component {
 public:
  CourtPlayerCore* player = nullptr;  // the human court player it plays
  Transform* shuttle = nullptr;
  Rigidbody* shuttleBody = nullptr;
  const std::string* lastHitter = nullptr;
  BodyData body;               // zone boxes, to know when the shuttle is near
  AutopilotOutput output;
  std::uint64_t seed = 1;
  float serveDelay = 0.6f;     // pause before serving (s)
  float lineMargin = 0.1f;     // lets shuttles go that land this far beyond a line (units)
  float reactionDelay = 0.15f;  // stands still this long after the opponent's hit (s), as a person would
  bool sideView = false;       // the stick is read in the side view's mapping
  // Somewhere to run to before anything else (the footwork drill's cube), or nullptr.
  std::function<const Transform*()> errand;
  float sideLine = 3.46f;      // |z| of the side lines it judges by (units)

  // Doubles: the partner sharing the half. With one set, the autopilot takes the shuttle only
  // when it must return the serve, or when it is no farther than the partner from the point
  // the opponents aimed at (the rule the computer partner plays by, so exactly one goes) and
  // the partner is not the receiver; otherwise it walks to its home spot.
  const Transform* partner = nullptr;
  int partnerSlot = 0;
  const float* opponentAimX = nullptr;
  const float* opponentAimZ = nullptr;

  // Counters for the balance figures.
  int presses = 0;
  int serves = 0;

  void OnStart() override;
  void OnFrame() override;

  // Stick axes (Move Horizontal, Move Vertical) that move the player along world (dx, dz).
  static glm::vec2 StickFor(float dx, float dz, float mirror, bool sideView);

 private:
  void Serve();
  void Rally();
  bool MyShuttle(const glm::vec3& own) const;
  void Steer(const glm::vec3& goal, const glm::vec3& own);
  void PressShot(float contactHeight);
  bool ZonesContain(const glm::vec3& point, const glm::vec3& own) const;
  void SetStick(glm::vec2 stick);
  int Roll(int n);

  std::mt19937_64 rng_;
  float serveStateSince_ = -1.0f;
  float lastPressAt_ = -10.0f;
  float incomingSince_ = -1.0f;  // when the opponent's shot began (s); -1 while not incoming
  bool servedThisRally_ = false;
};

// Adds an autopilot for `player` to the scene, writing to the running engine's scripted input.
Autopilot& AttachAutopilot(Scene& scene, CourtPlayerCore& player, Object* shuttle, const std::string* lastHitter,
                           const BodyData& body, std::uint64_t seed);

}  // namespace rp
