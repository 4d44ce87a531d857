/*
 * Drives a match from a table of shots and works out, from the same table, the figures that match
 * must give. PlayToScript hands each player a controller on one shared MatchScript and subscribes
 * it to the referee. Step then decides when a side's next stroke is due, and Played replaces the
 * shuttle's flight with the scripted one and moves on a shot. After a rally's last shot no stroke
 * is given until the referee's point, heard through Watch, opens the next rally.
 */
#include "support/ScriptedMatch.h"

#include <utility>
#include <variant>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerCore.h"
#include "scoring/Points.h"

namespace rp::test {
namespace {

// A person's pause before serving and a return's flight time, in physics steps.
constexpr int kServeWait = 60;
constexpr int kReturnWait = 15;
// Where a returned shot hangs for the other side (from the hitter: depth, height; units).
constexpr float kBackDepth = 6.0f;
constexpr float kBackHeight = 3.0f;
// A landing shot falls straight down from this height (units).
constexpr float kDropHeight = 3.0f;
// A net shot starts this far in front of the net, this high (below the tape at 2.04, above
// the sheet's lower edge at 1.02), flying at the net at this speed (units, units/s).
constexpr float kNetStart = 0.3f;
constexpr float kNetHeight = 1.6f;
constexpr float kNetSpeed = 3.0f;

// Turns a depth seen from the hitter into court x: depth 7 is x = 7 for Red (1) and x = -7 for
// Blue (2).
float Mirror(int side) { return side == 1 ? 1.0f : -1.0f; }
int Other(int side) { return 3 - side; }

}  // namespace

// Replays the table without physics. Each rally has to end in a shot other than Back: only those
// set `winner`, and left at 0 the point would go to the unused score[0].
ExpectedFigures ExpectedFiguresOf(const std::vector<ScriptedRally>& script, int pointsToWin) {
  ExpectedFigures e;
  int score[3] = {0, 0, 0};
  e.course.emplace_back();
  for (const ScriptedRally& rally : script) {
    int side = rally.server;
    int winner = 0;
    for (std::size_t i = 0; i < rally.shots.size(); ++i, side = Other(side)) {
      const ScriptedShot& shot = rally.shots[i];
      ExpectedSide& s = e.side(side);
      ++s.byKind[static_cast<int>(shot.kind)];
      ++s.shots;
      if (shot.flight == Flight::Back) {
        ++s.in;  // returned
        continue;
      }
      // Only x is mirrored; z is the same for both sides. A net shot has depth -0.05, so Red's is
      // expected at x = -0.05, on Red's own half.
      e.landings.push_back({side, Mirror(side) * shot.depth, shot.z, shot.end});
      switch (shot.end) {
        case ShotEnd::In: ++s.in, ++s.winners, winner = side; break;
        case ShotEnd::Net: ++s.net, winner = Other(side); break;
        case ShotEnd::Out: ++s.out, winner = Other(side); break;
        case ShotEnd::Own: ++s.own, winner = Other(side); break;
      }
    }
    e.rallyShots.push_back(int(rally.shots.size()));
    e.winners.push_back(winner);
    ++score[winner];
    e.course.back().emplace_back(score[1], score[2]);
    // Reaching `pointsToWin` ends the game whatever the lead. The new empty course entry is for
    // the next game's scores.
    if (score[winner] == pointsToWin) {
      score[1] = score[2] = 0;
      e.course.emplace_back();
    }
  }
  // The entry opened after the last game's winning point, or for an empty script, holds no scores
  // and is dropped.
  if (e.course.back().empty()) e.course.pop_back();
  return e;
}

// The subscription keeps `this`, so the script has to outlive any event `points` still sends.
void MatchScript::Watch(Points& points) {
  points.Subscribe([this](const RefereeEvent& event, const Points&) {
    const auto* point = std::get_if<PointWon>(&event);
    if (!point) return;
    // An early point is noted but still ends the rally, so the script stays in step with the
    // referee.
    if (!awaitingPoint_)
      problems_.push_back("a point in rally " + std::to_string(rally_ + 1) + " before its last shot");
    winners_.push_back(point->winner == Side::Red ? 1 : 2);
    ++rally_;
    shot_ = 0;
    wrongServer_ = 0;
    waited_ = 0;
    awaitingPoint_ = false;
  });
}

StrokeIntent MatchScript::Step(int side, bool mustServe) {
  // Clears any shot not yet taken up, so a side's Played has to come before the other side's Step.
  playing_ = nullptr;
  if (finished() || awaitingPoint_) return {};
  const ScriptedRally& rally = rallies_[rally_];
  if (shot_ == 0) {
    if (side != rally.server) {
      // Testing for equality notes the problem once per rally, however long the wrong side is
      // asked.
      if (mustServe && ++wrongServer_ == kServeWait)
        problems_.push_back("the referee gave rally " + std::to_string(rally_ + 1) + "'s serve to the other side");
      return {};
    }
    // The pause has to be unbroken: the serve comes on the 60th step in a row that asks for it.
    if (!mustServe) {
      waited_ = 0;
      return {};
    }
    if (++waited_ < kServeWait) return {};
    playing_ = &rally.shots[0];
    return Play(rally.shots[0], true);
  }
  // Even shots are the server's: with Blue serving, shot 0 is Blue's, shot 1 Red's, shot 2 Blue's.
  const int hitter = shot_ % 2 == 0 ? rally.server : Other(rally.server);
  // The side test comes first, so only the hitter's own steps count toward the wait.
  if (side != hitter || ++waited_ < kReturnWait) return {};
  playing_ = &rally.shots[shot_];
  return Play(rally.shots[shot_], false);
}

StrokeIntent MatchScript::Play(const ScriptedShot& shot, bool serve) {
  StrokeIntent stroke;
  stroke.Add(serve ? StrokeIntent::Kind::Serve : StrokeIntent::Kind::Hit, shot.kind);
  return stroke;
}

void MatchScript::Played(CourtPlayerCore& player, int side) {
  if (!playing_) return;
  // Taking the pointer out means one stroke moves the shuttle once. The launch speed is recorded
  // below before the scripted velocity overwrites it.
  const ScriptedShot& shot = *std::exchange(playing_, nullptr);
  Transform* shuttle = player.shuttle;
  Rigidbody* body = player.shuttleBody;
  if (!shuttle || !body) {
    problems_.push_back("the court player has no shuttle");
    return;
  }
  (side == 1 ? redSpeeds_ : blueSpeeds_).push_back(glm::length(body->velocity()));
  const float m = Mirror(side);
  switch (shot.flight) {
    case Flight::Back:
      shuttle->SetPosition({m * kBackDepth, kBackHeight, 0.0f});
      body->SetVelocity(glm::vec3(0.0f));
      break;
    case Flight::Land:
      shuttle->SetPosition({m * shot.depth, kDropHeight, shot.z});
      body->SetVelocity(glm::vec3(0.0f));
      break;
    case Flight::Net:
      shuttle->SetPosition({-m * kNetStart, kNetHeight, shot.z});
      body->SetVelocity({m * kNetSpeed, 0.0f, 0.0f});
      break;
  }
  waited_ = 0;
  ++shot_;
  // With a two-shot rally this is false after the serve and true after the return.
  awaitingPoint_ = shot_ == rallies_[rally_].shots.size();
}

void PlayToScript(MatchScript& script, const std::vector<CourtPlayerCore*>& players, Points& points) {
  for (CourtPlayerCore* p : players) {
    // Odd slots play as Red and even ones as Blue.
    const int side = p->profile().slot % 2 == 1 ? 1 : 2;
    p->SetController(std::make_unique<ScriptedPlayer>(script, side));
  }
  script.Watch(points);
}

std::vector<ScriptedRally> StatsScript() {
  using K = ShotKind;
  using E = ShotEnd;
  // Each rally's server has to be the previous rally's winner, or the script waits for a serve the
  // referee gives to the other side. Shots alternate from the server: in the fourth rally Blue,
  // Red, Blue, so the drop at depth 2 lands at x = -2 and makes it 1-3.
  return {
      // Game 1, to 3-7 (Blue serves first).
      {2, {Back(K::LongServe), Land(K::Clear, E::In, 7.0f, -2.0f)}},                    // 1-0
      {1, {IntoNet(K::ShortServe, 0.5f)}},                                              // 1-1
      {2, {Land(K::ShortServe, E::In, 1.5f, 2.5f)}},                                    // 1-2
      {2, {Back(K::LongServe), Back(K::Drive), Land(K::Drop, E::In, 2.0f, -1.0f)}},     // 1-3
      {2, {Land(K::LongServe, E::Out, 10.0f, 1.0f)}},                                   // 2-3 long
      {1, {Back(K::LongServe), Back(K::Clear), Land(K::Clear, E::Out, 5.0f, 4.2f)}},    // 2-4 wide
      {2, {Back(K::ShortServe), Back(K::Drop), Land(K::Clear, E::In, 8.5f, 3.0f)}},     // 2-5
      {2, {Back(K::LongServe), Back(K::Clear), Back(K::Clear), Land(K::Drive, E::Own, -6.0f, 2.0f)}},  // 2-6
      {2, {Back(K::ShortServe), Land(K::Drive, E::In, 6.0f, -2.5f)}},                   // 3-6
      {1, {Back(K::LongServe), Land(K::Clear, E::In, 7.5f, 0.0f)}},                     // 3-7
      // Game 2, to 2-7: the game's winner serves first.
      {2, {Back(K::LongServe), Back(K::Clear), IntoNet(K::Drop, -1.0f)}},               // 1-0
      {1, {Land(K::ShortServe, E::In, 2.0f, 1.5f)}},                                    // 2-0
      {1, {Back(K::LongServe), Land(K::Drive, E::In, 5.0f, 3.3f)}},                     // 2-1
      {2, {Land(K::LongServe, E::In, 8.0f, -3.0f)}},                                    // 2-2
      {2, {Back(K::ShortServe), Back(K::Drive), Back(K::Clear), Back(K::Clear), Land(K::Drop, E::In, 1.0f, 0.0f)}},  // 2-3
      {2, {Back(K::LongServe), Land(K::Drop, E::Out, 3.0f, -4.5f)}},                    // 2-4 wide
      {2, {Land(K::ShortServe, E::In, 2.8f, -2.0f)}},                                   // 2-5
      {2, {Back(K::LongServe), Back(K::Clear), Land(K::Clear, E::In, 6.5f, 2.0f)}},     // 2-6
      {2, {Back(K::LongServe), IntoNet(K::Drive, 2.0f)}},                               // 2-7
  };
}

}  // namespace rp::test
