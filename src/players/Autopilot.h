#pragma once
// A test tool, not one of the game's players: a simple automatic person that plays a human
// court player through the same named input actions a keyboard would. It runs toward where
// the shuttle can be reached, lets shuttles go that will land out, presses a shot just before
// the shuttle reaches its racquet zones, and serves after a pause. Demos, soak runs,
// balancing and benchmarks use it.
//
// Skill (0..1) makes it play like a person of that standard. At skill 1 it reads the flight
// exactly, starts 0.15 s after the opponent's hit and presses to the frame. Below 1 it makes
// the mistakes people make, each scaled by (1 - skill):
//   reaction: it starts moving 0.15 + 0.2 × (1 - skill) s after the opponent's hit, 0.25 s
//     at the typical skill. A club player's first step comes 0.25 to 0.35 s after the
//     opponent's contact (simple visual reaction about 0.2 s plus reading the shot); trained
//     players 0.15 to 0.2 s.
//   running: the spot it runs to is off by a normal error drawn once per incoming shot,
//     0.9 × (1 - skill) units deep and 0.5 × (1 - skill) across (standard deviations). People
//     misjudge the depth of a flight about twice as badly as its side; at the typical skill
//     0.45 units deep (about 35 cm of a real court) and 0.25 across.
//   timing: the press comes early or late by a normal error of 0.1 × (1 - skill) s, drawn
//     per press; timing spreads of 30 to 60 ms are usual for hitting a moving ball.
//   lines: its call of whether a shuttle lands out is off by a normal error of
//     0.3 × (1 - skill) units, drawn per incoming shot, so it sometimes leaves one that lands
//     in and plays one that would have gone out.
// At every skill it plays as people do: it aims at the open court (the side of the far half
// the opponent is not standing on; at random while the opponent stands in the middle) and
// pauses before serving (kPersonServePause). The typical person of the headless runs is kTypicalSkill. The
// mistakes come from a generator of their own: skill 1 makes none and draws nothing from it.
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
  float serveDelay = 0.6f;     // pause before serving (s); kPersonServePause in whole matches
  float lineMargin = 0.1f;     // lets shuttles go that land this far beyond a line (units)
  float reactionDelay = 0.15f;  // stands still this long after the opponent's hit (s), as a person would
  bool sideView = false;       // the stick is read in the side view's mapping
  // Somewhere to run to before anything else (the footwork drill's cube), or nullptr.
  std::function<const Transform*()> errand;
  float sideLine = 3.46f;      // |z| of the side lines it judges by (units)
  float skill = 1.0f;          // 0..1, see above; set before the first frame

  static constexpr float kTypicalSkill = 0.5f;
  // A person's pause before serving (s): picking up the shuttle, walking to the spot and
  // settling; between the rallies of a real match that takes 10 to 20 s. The headless
  // matches use it; demos and tests keep the short default to get on with play.
  static constexpr float kPersonServePause = 15.0f;  // the middle of that range
  static constexpr float kBestReaction = 0.15f;   // s, at skill 1
  static constexpr float kReactionSpread = 0.2f;  // s added at skill 0
  static constexpr float kDepthError = 0.9f;      // units (one standard deviation) at skill 0
  static constexpr float kSideError = 0.5f;       // units at skill 0
  static constexpr float kTimingError = 0.1f;     // s at skill 0
  static constexpr float kLineError = 0.3f;       // units at skill 0
  // Whether a skill is one the autopilot plays (0..1, a finite number).
  static bool ValidSkill(float skill);

  // Doubles: the partner sharing the half. With one set, the autopilot takes the shuttle only
  // when it must return the serve, or when it is no farther than the partner from the point
  // the opponents aimed at (the rule the computer partner plays by, so exactly one goes) and
  // the partner is not the receiver; otherwise it walks to its home spot.
  const Transform* opponent = nullptr;  // singles: the player across the net, or nullptr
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
  float Mistake(float spreadAtZero);  // a normal draw scaled by (1 - skill)
  void DrawShotMistakes();
  void AimStick(float horizontal);

  std::mt19937_64 rng_;
  float serveStateSince_ = -1.0f;
  float lastPressAt_ = -10.0f;
  float incomingSince_ = -1.0f;  // when the opponent's shot began (s); -1 while not incoming
  bool servedThisRally_ = false;
  std::mt19937_64 mistakes_;
  glm::vec2 runError_{0.0f};     // (depth, across) of the spot it runs to, for this incoming shot (units)
  float lineError_ = 0.0f;       // units added to the out call for this incoming shot
  float pressError_ = 0.0f;      // s; positive presses early
  bool pressErrorDrawn_ = false;
  float insideSince_ = -1.0f;    // when the shuttle entered its zones (s); -1 while outside
};

// Adds an autopilot for `player` to the scene, writing to the running engine's scripted input.
Autopilot& AttachAutopilot(Scene& scene, CourtPlayerCore& player, Object* shuttle, const std::string* lastHitter,
                           const BodyData& body, std::uint64_t seed);

}  // namespace rp
