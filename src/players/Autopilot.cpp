#include "players/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerCore.h"
#include "players/CourtPlayerView.h"
#include "players/ShuttlePath.h"
#include "scoring/Sides.h"
#include "setup/Register.h"

namespace rp {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLookAheadSteps = 180;  // 3 s
constexpr int kPressLead = 6;         // press this many steps before the shuttle reaches a zone
constexpr int kLatestPressSteps = 30; // a press early by its error is looked for this far ahead
constexpr float kRepressAfter = 0.3f; // s; a missed window may be tried again
constexpr float kBackLine = 8.95f;

}  // namespace

void Autopilot::OnStart() {
  rng_.seed(seed);
  mistakes_.seed(seed ^ 0x5eed'c0ffee'1234ull);
  if (!ValidSkill(skill)) skill = kTypicalSkill;
}

int Autopilot::Roll(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

bool Autopilot::ValidSkill(float s) { return std::isfinite(s) && s >= 0.0f && s <= 1.0f; }

float Autopilot::Mistake(float spreadAtZero) {
  const float spread = spreadAtZero * (1.0f - skill);
  if (spread <= 0.0f) return 0.0f;  // no draw: skill 1 leaves the generator untouched
  // A normal draw from the sum of twelve uniform ones: the same on every standard library.
  float sum = 0.0f;
  for (int i = 0; i < 12; ++i) sum += static_cast<float>(mistakes_() >> 40) / static_cast<float>(1ull << 24);
  return (sum - 6.0f) * spread;
}

void Autopilot::DrawShotMistakes() {
  runError_ = {Mistake(kDepthError), Mistake(kSideError)};
  lineError_ = Mistake(kLineError);
  pressErrorDrawn_ = false;
}

void Autopilot::AimStick(float horizontal) {
  // The axis the player reads as its sideways stick: "Move Horizontal" in the normal view,
  // mirror × "Move Vertical" in the side view.
  if (!output.setAxis) return;
  const float mirror = player->profile().mirror;
  output.setAxis(player->player, "Move Horizontal", sideView ? 0.0f : horizontal);
  output.setAxis(player->player, "Move Vertical", sideView ? mirror * horizontal : 0.0f);
}

glm::vec2 Autopilot::StickFor(float dx, float dz, float mirror, bool side) {
  // The player moves along mirror × (vertical, 0, horizontal); the side view reads
  // horizontal = mirror × "Move Vertical" and vertical = −mirror × "Move Horizontal".
  if (side) return {-dx, dz};
  return {mirror * dz, mirror * dx};
}

void Autopilot::SetStick(glm::vec2 stick) {
  if (!output.setAxis || !player) return;
  output.setAxis(player->player, "Move Horizontal", stick.x);
  output.setAxis(player->player, "Move Vertical", stick.y);
}

void Autopilot::OnFrame() {
  if (!player || !shuttle) return;
  if (const Transform* goal = errand ? errand() : nullptr) {
    Steer(goal->position(), player->transform().position());
    return;
  }
  if (!CourtPlayerView(*player).RallyLive()) {
    // The next rally's first incoming shot is the serve: it gets a reaction of its own.
    incomingSince_ = -1.0f;
    insideSince_ = -1.0f;
    Serve();
    return;
  }
  servedThisRally_ = false;
  serveStateSince_ = -1.0f;
  Rally();
}

void Autopilot::Serve() {
  SetStick({0.0f, 0.0f});
  if (!CourtPlayerView(*player).MustServe() || servedThisRally_) {
    serveStateSince_ = -1.0f;
    return;
  }
  const float now = static_cast<float>(Time::time);
  if (serveStateSince_ < 0.0f) serveStateSince_ = now;
  if (now - serveStateSince_ < serveDelay || !player->AllowMovement()) return;
  if (output.press) output.press(player->player, Roll(2) == 0 ? "Drop" : "Clear");
  servedThisRally_ = true;
  ++serves;
}

bool Autopilot::ZonesContain(const glm::vec3& point, const glm::vec3& own) const {
  const float mirror = player->profile().mirror;
  for (const ZoneBox* z : {&body.overhead, &body.drive, &body.lift}) {
    const glm::vec3 centre = own + glm::vec3(mirror * z->offset.x, z->offset.y, z->offset.z);
    if (InsideBox(point, centre, z->size)) return true;
  }
  return false;
}

void Autopilot::Rally() {
  const CourtPlayerProfile& profile = player->profile();
  const float mirror = profile.mirror;
  const glm::vec3 own = player->transform().position();
  // The other side hit last (or nobody yet).
  const bool incoming = !lastHitter || SideOfHitter(*lastHitter) != SideOfHitter(profile.hitterName);
  const bool flying = shuttle->object().activeInHierarchy() && shuttleBody;
  if (!incoming || !flying || !MyShuttle(own)) {
    incomingSince_ = -1.0f;
    insideSince_ = -1.0f;
    const glm::vec3 home = player->basePosition ? player->basePosition->position() : own;
    Steer(home, own);
    return;
  }
  const float now = static_cast<float>(Time::time);
  if (incomingSince_ < 0.0f) {
    incomingSince_ = now;
    DrawShotMistakes();
  }
  if (now - incomingSince_ < reactionDelay + kReactionSpread * (1.0f - skill)) {
    SetStick({0.0f, 0.0f});
    return;
  }

  const float g = glm::length(Physics::gravity());
  const std::vector<glm::vec3> path = PredictPath(shuttle->position(), shuttleBody->velocity(), g, kStep, kLookAheadSteps);

  // Let it go when it will land beyond a line of this half.
  for (const glm::vec3& q : path) {
    if (q.y > 0.02f) continue;
    const float margin = lineMargin + lineError_;
    const bool out = std::fabs(q.z) > sideLine + margin || -mirror * q.x > kBackLine + margin;
    if (out && mirror * q.x < 0.0f) {
      SetStick({0.0f, 0.0f});
      return;
    }
    break;
  }

  // Press when the shuttle is about to reach a racquet zone on this half, early or late by
  // this press's timing error.
  const bool insideNow = mirror * shuttle->position().x < 0.0f && ZonesContain(shuttle->position(), own);
  if (!insideNow) insideSince_ = -1.0f;
  else if (insideSince_ < 0.0f) insideSince_ = now;
  if (!pressErrorDrawn_) {
    pressError_ = Mistake(kTimingError);
    pressErrorDrawn_ = true;
  }
  // Steps before the shuttle reaches the zone; zero or less: steps after it entered.
  int leadSteps = std::clamp(kPressLead + static_cast<int>(std::lround(pressError_ / kStep)), -kLatestPressSteps,
                             kLatestPressSteps);
  // A class without a swing window plays a press in the next physics step only: never early.
  if (!player->rules().control.swingWindow) leadSteps = std::min(leadSteps, 2);
  for (int k = 0; k < std::max(leadSteps, 1) && k < static_cast<int>(path.size()); ++k) {
    const glm::vec3& q = path[static_cast<size_t>(k)];
    if (mirror * q.x < 0.0f && ZonesContain(q, own)) {
      const bool due = leadSteps > 0 || (insideSince_ >= 0.0f && now - insideSince_ >= -leadSteps * kStep - 1e-4f);
      if (due && now - lastPressAt_ >= kRepressAfter && player->AllowMovement()) {
        PressShot(q.y);
        pressErrorDrawn_ = false;  // a second try gets a timing of its own
      }
      return;
    }
  }

  // Run to the first point of the flight that can be reached in time, at a hitting height.
  const float speed = player->newSpd > 0.0f ? player->newSpd : 2.5f;
  const float reach = 0.35f;  // stand this close; the zones are wider than that
  const float forward = body.drive.offset.x;
  for (size_t k = 0; k < path.size(); ++k) {
    const glm::vec3& q = path[k];
    if (q.y < 0.15f) break;
    if (mirror * q.x > -0.4f || q.y > body.overhead.offset.y + 0.5f * body.overhead.size.y + own.y - 0.3f) continue;
    const glm::vec3 stand(q.x - mirror * (forward + runError_.x), own.y, q.z + runError_.y);
    const float t = static_cast<float>(k + 1) * kStep;
    const float distance = glm::length(glm::vec2(stand.x - own.x, stand.z - own.z));
    if (distance <= speed * t + reach) {
      Steer(stand, own);
      return;
    }
  }
  // Nothing reachable: run toward where it comes down.
  if (auto land = LandingPoint(shuttle->position(), shuttleBody->velocity(), g, 1.0f))
    Steer({land->x - mirror * (forward + runError_.x), own.y, land->z + runError_.y}, own);
}

bool Autopilot::MyShuttle(const glm::vec3& own) const {
  if (!partner) return true;
  const int receiver = PointsStatics::doublesReceiver;
  if (receiver == player->profile().slot) return true;
  if (receiver == partnerSlot) return false;
  const glm::vec3 aim(opponentAimX ? *opponentAimX : own.x, 0.0f, opponentAimZ ? *opponentAimZ : own.z);
  return glm::distance(own, aim) <= glm::distance(partner->position(), aim);
}

void Autopilot::Steer(const glm::vec3& goal, const glm::vec3& own) {
  const glm::vec2 d(goal.x - own.x, goal.z - own.z);
  const float distance = glm::length(d);
  if (distance < 0.05f) {
    SetStick({0.0f, 0.0f});
    return;
  }
  // Full stick far away, easing off near the goal so the body stops on it.
  const float push = std::fmin(1.0f, distance / 0.3f);
  const glm::vec2 dir = d / distance * push;
  SetStick(StickFor(dir.x, dir.y, player->profile().mirror, sideView));
}

void Autopilot::PressShot(float contactHeight) {
  const char* shot = "Clear";
  const int r = Roll(100);
  const float feet = player->transform().position().y;
  const float overheadFrom = feet + body.overhead.offset.y - 0.5f * body.overhead.size.y;
  const float driveFrom = feet + body.drive.offset.y - 0.5f * body.drive.size.y;
  if (contactHeight > overheadFrom) shot = r < 25 ? "Drive" : (r < 75 ? "Clear" : "Drop");
  else if (contactHeight > driveFrom) shot = r < 50 ? "Clear" : (r < 80 ? "Drive" : "Drop");
  else shot = r < 70 ? "Clear" : "Drop";
  // The swing locks the body, so the stick now only aims: left, middle or right.
  float aim = static_cast<float>(Roll(3) - 1);
  if (opponent) {
    // Toward the open court: the side of the far half the opponent is not standing on. In the
    // player's own terms a positive stick aims at +mirror × z.
    const float z = opponent->position().z * player->profile().mirror;
    if (z > 0.4f) aim = -1.0f;
    else if (z < -0.4f) aim = 1.0f;
  }
  AimStick(aim);
  if (output.press) output.press(player->player, shot);
  lastPressAt_ = static_cast<float>(Time::time);
  ++presses;
}

Autopilot& AttachAutopilot(Scene& scene, CourtPlayerCore& player, Object* shuttle, const std::string* lastHitter,
                           const BodyData& body, std::uint64_t seed) {
  auto& pilot = scene.CreateObject(std::string(player.profile().className) + " Autopilot").AddComponent<Autopilot>();
  pilot.player = &player;
  if (shuttle) {
    pilot.shuttle = &shuttle->transform;
    pilot.shuttleBody = shuttle->GetComponent<Rigidbody>();
  }
  pilot.lastHitter = lastHitter;
  pilot.body = body;
  pilot.seed = seed;
  pilot.sideView = SinglePlayerCameraStatics::altCamera;
  // Through the scripted source, as a keyboard would: the player reads the same actions.
  pilot.output.setAxis = [](int input, std::string_view action, float value) {
    if (auto* system = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr)
      system->scripted().SetAxis(input, action, value);
  };
  pilot.output.press = [](int input, std::string_view action) {
    if (auto* system = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr)
      system->scripted().Press(input, action);
  };
  return pilot;
}

}  // namespace rp
