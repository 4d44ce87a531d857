// Balance figures of the singles match: headless matches of the autopilot (slot 1, Red) at a
// chosen skill against the computer (slot 2, Blue) at every strength, played by the same
// runner as `rallypoint --headless --autopilot --match singles`, and a flight lab that strikes
// zero-inaccuracy shots from many contact points and lets the physics world fly them.
//   singles_balance [matches per strength] [points per game] [autopilot skill] [21-point games]
// Defaults: 20 matches of 11 points at the typical skill 0.5, and 10 games of 21 points
// per strength for the game duration.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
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

using namespace rp;

namespace {

// Totals for one strength, filled by PlayStrength. The rally, shot and ending counts come from the
// matches of the chosen length alone; the 21-point games add to gameMinutes, simulated and wall,
// so their longer play never shifts the rally averages.
struct StrengthFigures {
  int matches = 0, finished = 0, rallies = 0, redRallies = 0, shots = 0, longest = 0;
  SideShots red, blue;
  double rallySeconds = 0.0, simulated = 0.0, wall = 0.0;
  std::vector<double> gameMinutes;  // 21-point games
};

// Adds raw counts rather than percentages, so that the shares printed later weigh a match by the
// number of its shots.
void Add(SideShots& to, const SideShots& from) {
  to.shots += from.shots;
  to.winners += from.winners;
  for (std::size_t i = 0; i < to.ends.size(); ++i) to.ends[i] += from.ends[i];
}

// Plays one single-game match and returns its summary. The register is reset first, so that a
// match does not start from what the one before left there. The options hold the address of the
// local stream, which therefore has to live until the runner returns; its text is then dropped.
MatchSummary Play(int level, int points, float skill, std::uint64_t seed) {
  ResetRegisterForTests();
  std::ostringstream lines;  // the rally lines, as the command line would print them
  MatchOptions o;
  o.difficulty = level;
  o.points = points;
  o.games = 1;
  o.seed = seed;
  o.autopilotSkill = skill;
  o.out = &lines;
  MatchSummary s;
  RunHeadlessMatch(o, &s);
  return s;
}

StrengthFigures PlayStrength(int level, int matches, int points, float skill, int games21) {
  StrengthFigures f;
  for (int m = 0; m < matches; ++m) {
    // The seed depends on the strength and the match number alone, so the same arguments replay
    // the same seeds: strength 2, match 0 gives 2001. Strengths share no seeds up to 1000 matches;
    // beyond that, strength 0 would reach 1001, the first seed of strength 1.
    const std::uint64_t seed = 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(m) + 1u;
    const MatchSummary s = Play(level, points, skill, seed);
    // An unfinished match is reported by its seed, so it can be replayed, and the rallies it did
    // play still count below.
    if (!s.finished) std::printf("  strength %d seed %llu did not finish\n", level, static_cast<unsigned long long>(seed));
    ++f.matches;
    if (s.finished) ++f.finished;
    f.rallies += s.rallies;
    f.redRallies += s.redRallies;
    f.shots += s.shots;
    f.longest = std::max(f.longest, s.longestRally);
    Add(f.red, s.red);
    Add(f.blue, s.blue);
    f.rallySeconds += s.rallySeconds;
    f.simulated += s.simulatedSeconds;
    f.wall += s.wallSeconds;
  }
  // The offset of 500000 keeps these seeds apart from those of the loop above at ordinary match
  // counts: strength 4, game 3 uses 504003.
  for (int g = 0; g < games21; ++g) {
    const MatchSummary s = Play(level, 21, skill, 500000u + 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(g));
    // A game that was cut short would falsify the mean duration, so it is left out here, while its
    // time still counts towards the speed figure.
    if (s.finished) f.gameMinutes.push_back(s.simulatedSeconds / 60.0);
    f.simulated += s.simulatedSeconds;
    f.wall += s.wallSeconds;
  }
  return f;
}

// The double factor comes first, so the division is not an integer one: 3 of 8 gives 37.5. A whole
// of zero is raised to 1, which gives 0 instead of a division by zero.
double Percent(int part, int whole) { return 100.0 * part / std::max(1, whole); }

// "93.1 / 2.9 / 4.0": in / into the net / out, percent of the side's shots.
std::string Ends(const SideShots& s) {
  char text[64];
  // Own endings are counted with the outs, as main does for the rally ends, so both columns of the
  // table use the same grouping.
  std::snprintf(text, sizeof text, "%5.1f /%4.1f /%4.1f", Percent(s.end(ShotEnd::In), s.shots),
                Percent(s.end(ShotEnd::Net), s.shots), Percent(s.end(ShotEnd::Out) + s.end(ShotEnd::Own), s.shots));
  return text;
}

// Strikes zero-inaccuracy shots with slot 1 from contact points across its half and flies
// them in the match scene's physics world (rally not live: nothing is scored).
struct FlightFigures {
  // The two error fields hold sums while the samples run and become means at the end of FlightLab;
  // exactWorst is a maximum throughout.
  int exact = 0, weakened = 0;
  double exactError = 0.0, exactWorst = 0.0, weakenedError = 0.0;
};

// Sits on the shuttle and keeps the position of its first landing. Later bounces are ignored until
// FlightLab clears the flag for the next shot.
struct LandingProbe : Component {
  bool landed = false;
  glm::vec3 at{0.0f};
  void OnCollisionEnter(Collision& c) override {
    const std::string& tag = c.tag();
    // Contact with anything tagged otherwise does not count as a landing, so the flight goes on
    // after it.
    if (!landed && (tag == "In" || tag == "In2" || tag == "Out")) {
      landed = true;
      at = transform().position();
    }
  }
};

// Builds a singles scene without a window of its own, then repeats one cycle per sample: choose a
// shot, place body and shuttle, strike, run the engine until the probe reports a landing, and
// measure the distance to the target.
FlightFigures FlightLab(int samples) {
  ResetRegisterForTests();
  Engine engine;
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  SinglesMatch match;
  LandingProbe* probe = nullptr;
  // The builder fills match and probe by reference. Both are empty until the scene has loaded, so
  // nothing may dereference them before that.
  engine.scenes().Register(kMatchSceneIndex, "match", [&](Scene& s) {
    SinglesMatchOptions options;
    options.matchEnd = MatchEndKind::Nothing;
    match = BuildSinglesMatchScene(s, options);
    probe = &match.shuttle->AddComponent<LandingProbe>();
  });
  engine.LoadSceneNow(kMatchSceneIndex);
  engine.RunFrames(2);
  PointsStatics::gameStart = false;
  // The fixed seed is set after the scene has been built and run, so random numbers drawn during
  // set-up cannot shift the sequence of contact points.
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
    // Even samples are exact and odd ones weakened, and the halved index walks through each list:
    // samples 0, 2, 4, 6 take the four exact kinds and 8 starts over, while 1, 3, 5 take the
    // weakened ones and 7 starts over.
    const Kind k = isExact ? exact[(i / 2) % 4] : weakened[(i / 2) % 3];
    glm::vec3 contact;
    if (k.shot == ShotKind::ShortServe || k.shot == ShotKind::LongServe) {
      contact = {Random::Range(-4.0f, -3.5f), 0.55f, Random::Range(-1.2f, 1.2f)};
    } else if (k.shot == ShotKind::Drop && k.state == kOverhead) {
      contact = {Random::Range(-1.9f, -0.8f), Random::Range(2.2f, 3.4f), Random::Range(-2.5f, 2.5f)};  // near the net
    } else {
      // The height has to suit the stroke state: 2.2 to 3.4 for overhead, 1.5 for the drive zone
      // and 0.5 for the lift zone.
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
    // Copied before the flight, so nothing that happens while the frames run can change the point
    // the landing is measured against.
    const glm::vec3 target = p.targets[static_cast<size_t>(p.targetX)]->position();
    // A landing left over from the sample before would end the wait below at once.
    probe->landed = false;
    // A shot that does not land within the limit enters neither count nor sum, so the printed shot
    // counts can add up to less than the samples asked for.
    if (!engine.RunUntil([&] { return probe->landed; }, 400)) continue;
    // Distance on the floor plane, height ignored: 0.3 off in x and 0.4 in z is an error of 0.5.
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
  // Text that is not a number reads as 0, which means no matches here but is raised to 1 for the
  // points.
  const int matches = argc > 1 ? std::max(0, std::atoi(argv[1])) : 20;
  const int points = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  const float skill = argc > 3 ? static_cast<float>(std::atof(argv[3])) : MatchOptions{}.autopilotSkill;
  const int games21 = argc > 4 ? std::max(0, std::atoi(argv[4])) : 10;
  std::printf("singles balance: per strength %d matches of %d points and %d games of 21, autopilot (Red, skill %.2f) "
              "vs computer (Blue)\n",
              matches, points, games21, skill);
  std::printf("Red share: rallies the autopilot won. Shots in / into the net / out: percent of that side's shots.\n");
  std::printf("Rally ends: how the rallies ended, percent: the last shot landed in (a winner) / into the net / out;\n"
              "winners: the rallies that ended with a Red or a Blue shot landing in, percent of all rallies.\n");
  std::printf("strength | Red share | shots/rally | longest | rally s | 21-pt game min (mean, range) | "
              "Red in/net/out      | Blue in/net/out     | rally ends in/net/out | winners Red/Blue\n");
  double simulated = 0.0, wall = 0.0;
  for (int level : {0, 1, 2, 3, 4, 6}) {
    // With both counts at 0 the table stays empty and the flight lab still runs, which is the
    // quick way to get its figures alone.
    if (matches == 0 && games21 == 0) break;
    const StrengthFigures f = PlayStrength(level, matches, points, skill, games21);
    simulated += f.simulated;
    wall += f.wall;
    double mean = 0.0, lo = 0.0, hi = 0.0;
    if (!f.gameMinutes.empty()) {
      for (double g : f.gameMinutes) mean += g;
      mean /= static_cast<double>(f.gameMinutes.size());
      lo = *std::min_element(f.gameMinutes.begin(), f.gameMinutes.end());
      hi = *std::max_element(f.gameMinutes.begin(), f.gameMinutes.end());
    }
    const int winners = f.red.winners + f.blue.winners;
    const int nets = f.red.end(ShotEnd::Net) + f.blue.end(ShotEnd::Net);
    const int outs = f.red.end(ShotEnd::Out) + f.blue.end(ShotEnd::Out) + f.red.end(ShotEnd::Own) + f.blue.end(ShotEnd::Own);
    // The sum of the three endings is the divisor, not the rally count, so the three shares add up
    // to 100: 30 winners, 50 nets and 20 outs print as 30 / 50 / 20.
    const int ended = std::max(1, winners + nets + outs);
    std::printf("%8d | %8.1f%% | %11.2f | %7d | %7.1f | %9.1f (%4.1f..%4.1f)%7s | %s | %s | %4.0f /%3.0f /%3.0f        | %4.0f /%3.0f\n", level,
                Percent(f.redRallies, f.rallies), static_cast<double>(f.shots) / std::max(1, f.rallies), f.longest,
                f.rallySeconds / std::max(1, f.rallies), mean, lo, hi, "", Ends(f.red).c_str(), Ends(f.blue).c_str(),
                100.0 * winners / ended, 100.0 * nets / ended, 100.0 * outs / ended, 100.0 * f.red.winners / ended,
                100.0 * f.blue.winners / ended);
  }
  const FlightFigures flight = FlightLab(400);
  std::printf("zero-inaccuracy landing error, overhead clears/drops and serves: mean %.3f, worst %.3f units (%d shots)\n",
              flight.exactError, flight.exactWorst, flight.exact);
  std::printf("zero-inaccuracy landing error, drive/lift-zone shots (weakened by design): mean %.3f units (%d shots)\n",
              flight.weakenedError, flight.weakened);
  // Covers the matches and games of the table, not the flight lab. The tiny lower bound avoids
  // dividing by zero when nothing was played.
  std::printf("headless speed: %.0f simulated seconds per wall-clock second\n", simulated / std::max(1e-9, wall));
  return 0;
}
