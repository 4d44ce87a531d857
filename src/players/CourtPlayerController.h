#pragma once
// Who drives a court player. The core (CourtPlayerCore) owns the body, the hit resolution and
// the energy. Each frame it asks its controller for a FrameIntent (the stick, a stance, the
// swing windows opened, the run, a jump) and carries it out itself. Each physics step it asks
// twice for a StrokeIntent and strikes each answer at once: first for the pending serve, then
// for the swing, because whether a waiting shot is played in that step depends on where a serve
// in the same step has just put the shuttle (and the random draws of the choices and of the
// aim follow one another in that order).
//
//   HumanController     a person's named input actions (a keyboard, a pad, the autopilot)
//   ComputerController  the computer's rules, from the class's computer rule table
//   RemoteController    the moves and hits another device sends (online copies)
//
// A controller keeps its own state (a person's pending shots, the computer's reaction
// delay); the core keeps none of it.
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "players/Shot.h"

namespace rp {

class CourtPlayerCore;
class CourtPlayerView;

// What a controller wants of its player in one frame. The core carries it out in the order
// of the fields.
struct FrameIntent {
  // A shot struck now, before the rest (the coach's feed); the stroke rules decide whether it
  // strikes, as for a swing in a physics step.
  std::optional<ShotKind> strike;
  std::optional<glm::vec3> placeAt;  // put the body here (a copy the network places)
  std::string_view animation;        // a state to show ("": none); a static string
  std::optional<glm::vec2> stick;    // (horizontal, vertical) as read; aiming reads it
  // Shot buttons that opened a swing window this frame: each costs the first press's energy,
  // takes the ready stance and starts the swing lock.
  int swingWindows = 0;
  std::optional<glm::vec3> run;  // the ground velocity decided this frame (units/s)
  bool jump = false;             // pays for it, takes off and halves the ground speed
  // False: the body stays where it is (no movement, no gravity, no energy).
  bool moveBody = true;

  // Nothing to do, and the body stays where it is.
  static FrameIntent Still() {
    FrameIntent still;
    still.moveBody = false;
    return still;
  }
};

// The strokes a controller plays in one part of a physics step; the core plays them in order.
struct StrokeIntent {
  enum class Kind {
    Serve,      // the serve: the shuttle to the hand, the swing lock, the rally starts
    Hit,        // a shot: the stroke rules decide whether it strikes
    Miss,       // the swing without a hit
    OpenSwing,  // the computer's first press before its shot: its energy
  };
  struct Stroke {
    Kind kind = Kind::Hit;
    ShotKind shot = ShotKind::Clear;
  };
  // The most any controller plays in one part is three (a person's three shot buttons).
  static constexpr int kCapacity = 4;

  std::array<Stroke, kCapacity> strokes{};
  int count = 0;

  void Add(Kind kind, ShotKind shot = ShotKind::Clear) {
    if (count < kCapacity) strokes[static_cast<size_t>(count++)] = {kind, shot};
  }
  bool empty() const { return count == 0; }
};

class CourtPlayerController {
 public:
  virtual ~CourtPlayerController() = default;

  // The player starts: the core has reset its own state and chosen its stats.
  virtual void Start(CourtPlayerCore& /*player*/) {}
  // Once per frame: read and decide. The controller's own waits may start here.
  virtual FrameIntent Frame(CourtPlayerCore& player) = 0;
  // Once per physics step, first: a pending serve.
  virtual StrokeIntent ServeStep(CourtPlayerCore& /*player*/) { return {}; }
  // Then, with the shuttle where that serve put it: a pending shot.
  virtual StrokeIntent SwingStep(CourtPlayerCore& /*player*/) { return {}; }
  // The target index (0..12) of the shot being struck.
  virtual int ChooseTarget(CourtPlayerCore& player, ShotKind shot) = 0;
  // Called after each of the player's own hits and serves, once the shuttle flies.
  virtual void AfterOwnHit(CourtPlayerCore& /*player*/) {}
  virtual bool IsComputer() const { return false; }

 protected:
  // The reads only deciders need (CourtPlayerView.h, which defines this).
  static CourtPlayerView View(const CourtPlayerCore& player);
};

}  // namespace rp
