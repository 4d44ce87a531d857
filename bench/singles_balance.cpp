// Balance figures of the singles match, from headless matches of the autopilot (slot 1, Red)
// against the computer (slot 2, Blue) at every strength, and a flight lab that strikes
// zero-inaccuracy shots from many contact points and lets the physics world fly them.
//   singles_balance [matches per strength] [points per game] [v: list the commonest faults]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "court/Shuttle.h"
#include "launch/HeadlessMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "players/ShotModel.h"
#include "scenes/MatchScene.h"
#include "scenes/SinglesMatchScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "ShotJudge.h"

using namespace rp;
using rp::bench::ShotJudge;

namespace {

struct StrengthFigures {
  std::map<std::string, int> failures;
  int matches = 0, rallies = 0, redRallies = 0, shots = 0;
  int redShots = 0, redIn = 0, blueShots = 0, blueIn = 0;
  double simulated = 0.0, wall = 0.0;
};

StrengthFigures PlayStrength(int level, int matches, int points) {
  StrengthFigures f;
  for (int m = 0; m < matches; ++m) {
    ResetRegisterForTests();
    ShotJudge* judge = nullptr;
    MatchObserver observer;
    observer.onSceneBuilt = [&](Scene&, const SinglesMatch& match) {
      judge = &match.shuttle->AddComponent<ShotJudge>();
      judge->failures = &f.failures;
    };
    observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
      const char* states[] = {"overhead", "drive zone", "lift zone"};
      judge->Hit(hitter.profile().slot, std::string(ShotName(hitter.currentShot)) + "/" +
                                            states[std::clamp(hitter.strokeState(), 0, 2)]);
    };
    MatchOptions o;
    o.difficulty = level;
    o.points = points;
    o.games = 1;
    o.seed = 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(m) + 1u;
    const MatchSummary s = PlayHeadlessMatch(o, observer);
    if (!s.finished) std::printf("  strength %d seed %llu did not finish\n", level, static_cast<unsigned long long>(o.seed));
    ++f.matches;
    f.rallies += s.rallies;
    f.redRallies += s.redRallies;
    f.shots += s.shots;
    f.redShots += judge->shots[1];
    f.redIn += judge->in[1];
    f.blueShots += judge->shots[2];
    f.blueIn += judge->in[2];
    f.simulated += s.simulatedSeconds;
    f.wall += s.wallSeconds;
  }
  return f;
}

// Strikes zero-inaccuracy shots with slot 1 from contact points across its half and flies
// them in the match scene's physics world (rally not live: nothing is scored).
struct FlightFigures {
  int exact = 0, weakened = 0;
  double exactError = 0.0, exactWorst = 0.0, weakenedError = 0.0;
};

struct LandingProbe : Component {
  bool landed = false;
  glm::vec3 at{0.0f};
  void OnCollisionEnter(Collision& c) override {
    const std::string& tag = c.tag();
    if (!landed && (tag == "In" || tag == "In2" || tag == "Out")) {
      landed = true;
      at = transform().position();
    }
  }
};

FlightFigures FlightLab(int samples) {
  ResetRegisterForTests();
  Engine engine;
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  SinglesMatch match;
  LandingProbe* probe = nullptr;
  engine.scenes().Register(kMatchSceneIndex, "match", [&](Scene& s) {
    SinglesMatchOptions options;
    options.matchEnd = MatchEndKind::Nothing;
    match = BuildSinglesMatchScene(s, options);
    probe = &match.shuttle->AddComponent<LandingProbe>();
  });
  engine.LoadSceneNow(kMatchSceneIndex);
  engine.RunFrames(2);
  PointsStatics::gameStart = false;
  Random::Seed(99);
  PlayerMovement& p = *match.slot1;
  auto& body = *match.shuttle->GetComponent<Rigidbody>();
  struct Kind {
    ShotKind shot;
    int state;
  };
  // Shots the model aims exactly (overhead, no smash or deep-drop push) and shots whose
  // stroke state deliberately weakens them (drive and lift zones).
  const Kind exact[] = {{ShotKind::Clear, kOverhead}, {ShotKind::Drop, kOverhead}, {ShotKind::ShortServe, kOverhead},
                        {ShotKind::LongServe, kOverhead}};
  const Kind weakened[] = {{ShotKind::Clear, kLiftZone}, {ShotKind::Drive, kDriveZone}, {ShotKind::Drop, kLiftZone}};
  FlightFigures f;
  for (int i = 0; i < samples; ++i) {
    const bool isExact = i % 2 == 0;
    const Kind k = isExact ? exact[(i / 2) % 4] : weakened[(i / 2) % 3];
    glm::vec3 contact;
    if (k.shot == ShotKind::ShortServe || k.shot == ShotKind::LongServe) {
      contact = {Random::Range(-4.0f, -3.5f), 0.55f, Random::Range(-1.2f, 1.2f)};
    } else if (k.shot == ShotKind::Drop && k.state == kOverhead) {
      contact = {Random::Range(-1.9f, -0.8f), Random::Range(2.2f, 3.4f), Random::Range(-2.5f, 2.5f)};  // near the net
    } else {
      const float y = k.state == kOverhead ? Random::Range(2.2f, 3.4f) : (k.state == kDriveZone ? 1.5f : 0.5f);
      contact = {Random::Range(-8.0f, -2.5f), y, Random::Range(-2.8f, 2.8f)};
    }
    // The body stands behind the contact point, clear of the flight.
    p.transform().SetPosition(contact - glm::vec3(0.8f, contact.y, 0.0f));
    match.shuttle->SetActive(true);
    match.shuttle->transform.SetPosition(contact);
    PlayerMovementStatics::strokeState = k.state;
    p.currentShot = k.shot;
    p.horizontal = static_cast<float>(Random::Range(0, 3) - 1);
    p.newInacc = 0.0f;
    p.ShuttleContact();
    const glm::vec3 target = p.targets[static_cast<size_t>(p.targetX)]->position();
    probe->landed = false;
    if (!engine.RunUntil([&] { return probe->landed; }, 400)) continue;
    const double error = std::hypot(probe->at.x - target.x, probe->at.z - target.z);
    if (isExact) {
      ++f.exact;
      f.exactError += error;
      f.exactWorst = std::max(f.exactWorst, error);
    } else {
      ++f.weakened;
      f.weakenedError += error;
    }
    body.SetVelocity(glm::vec3(0.0f));
  }
  if (f.exact) f.exactError /= f.exact;
  if (f.weakened) f.weakenedError /= f.weakened;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::max(0, std::atoi(argv[1])) : 12;
  const int points = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  const bool verbose = argc > 3;  // any third argument: list the commonest faults
  std::printf("singles balance: %d matches of %d points per strength, autopilot (Red) vs computer (Blue)\n", matches,
              points);
  std::printf("strength | Blue shots in | Red shots in | shots/rally | autopilot wins rallies | sim s / wall s\n");
  double simulated = 0.0, wall = 0.0;
  for (int level : {0, 1, 2, 3, 4, 6}) {
    if (matches == 0) break;
    const StrengthFigures f = PlayStrength(level, matches, points);
    simulated += f.simulated;
    wall += f.wall;
    std::printf("%8d | %12.1f%% | %11.1f%% | %11.2f | %21.1f%% | %8.0f\n", level,
                100.0 * f.blueIn / std::max(1, f.blueShots), 100.0 * f.redIn / std::max(1, f.redShots),
                static_cast<double>(f.shots) / std::max(1, f.rallies), 100.0 * f.redRallies / std::max(1, f.rallies),
                f.simulated / std::max(1e-9, f.wall));
    if (verbose) {
      std::vector<std::pair<int, std::string>> worst;
      for (const auto& [what, n] : f.failures) worst.push_back({n, what});
      std::sort(worst.rbegin(), worst.rend());
      for (size_t i = 0; i < worst.size() && i < 8; ++i) std::printf("           %4d  %s\n", worst[i].first, worst[i].second.c_str());
    }
  }
  const FlightFigures flight = FlightLab(400);
  std::printf("zero-inaccuracy landing error, overhead clears/drops and serves: mean %.3f, worst %.3f units (%d shots)\n",
              flight.exactError, flight.exactWorst, flight.exact);
  std::printf("zero-inaccuracy landing error, drive/lift-zone shots (weakened by design): mean %.3f units (%d shots)\n",
              flight.weakenedError, flight.weakened);
  std::printf("headless speed: %.0f simulated seconds per wall-clock second\n", simulated / std::max(1e-9, wall));
  return 0;
}
