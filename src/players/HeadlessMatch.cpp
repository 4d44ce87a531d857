/*
 * Runs one singles match on a private headless engine and gathers its summary by watching the
 * referee. The mode goes into process-wide statics first, then the engine, the referee's hooks and
 * the scenes are set up, and frames run until the award hook fires or simulated time runs out.
 * Rallies are found by comparing the score after each frame with the last one seen.
 * RunHeadlessMatch is a printing observer on top of PlayHeadlessMatch. Because statics and hooks
 * are shared, two matches must not run at the same time.
 */
#include "players/HeadlessMatch.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "menus/Progression.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "players/BotMovement.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayerMovement.h"
#include "players/SinglesMatchScene.h"
#include "scenes/MatchScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {
namespace {

// Writes the mode the menu's singles-against-the-computer actions write.
void ConfigureSingles(const MatchOptions& o) {
  PointsStatics::doublesOn = false;
  // PlayerMovement::CharacterSelect reads this flag to choose the fixed base, so the mode must be
  // written before the scene is built.
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = o.difficulty;
  PointsStatics::pointsToWin = o.points;
  PointsStatics::gamesToWin = o.games;
  SinglePlayerCameraStatics::twoPlayerCam = false;
  // Not a row of the character table; with amIABot set, CharacterSelect does not look the type up.
  PlayerMovementStatics::playerType = 10;
}

// Snapshot of the referee's counters; a difference in any field counts as a finished rally.
struct ScoreState {
  int red = 0, blue = 0, redGames = 0, blueGames = 0, played = 0;
  bool operator==(const ScoreState&) const = default;
};

ScoreState Read(const Points& p) { return {p.redScore(), p.blueScore(), p.redGamesWon(), p.blueGamesWon(), p.games()}; }

}  // namespace

MatchSummary PlayHeadlessMatch(const MatchOptions& options, const MatchObserver& observer) {
  MatchSummary summary;
  ConfigureSingles(options);

  EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.seed = options.seed;
  Engine engine(engineOptions);
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());

  // The referee's end-of-match hooks belong to the game; keep what it wired and note the end.
  const auto previousAward = Points::awardExperience;
  // Saved with the award hook so that both can be put back after the match.
  const auto previousSave = Points::savePlayer;
  bool ended = false;
  // Captures locals by reference, so it must not stay installed after this function returns. A
  // hook that was already there takes precedence, and keepCareer then has no say in the award.
  Points::awardExperience = [&](const MatchAward& award) {
    ended = true;
    summary.redWon = award.redWonLastGame;
    if (previousAward)
      previousAward(award);
    else if (options.keepCareer)
      AwardMatchExperience(true, award.difficultyLevel, award.pointsToWin, award.gamesToWin, award.gamesPlayed,
                           award.redWonLastGame);
  };
  // Empty means the game's own save; balancing runs leave the career file alone.
  if (!Points::savePlayer && !options.keepCareer) Points::savePlayer = [] {};

  engine.scenes().Register(0, "menu", [](Scene& s) { s.CreateObject("Menu"); });
  SinglesMatchOptions sceneOptions;
  sceneOptions.autopilot = options.autopilot;
  // Gives the autopilot a seed of its own, different from the engine's: seed 1 becomes 7920.
  sceneOptions.autopilotSeed = options.seed * 7919u + 1u;
  sceneOptions.looks = false;
  // The builder runs when the scene loads, so everything it captures must be ready before
  // LoadSceneNow.
  engine.scenes().Register(kMatchSceneIndex, "match", [&](Scene& s) {
    SinglesMatch m = BuildSinglesMatchScene(s, sceneOptions);
    // The casts bring both slots to their common base so that one loop can hook them; an empty
    // slot is skipped.
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(m.slot1), static_cast<CourtPlayerCore*>(m.slot2)})
      if (p) p->hitObserver = [&summary, &observer](const CourtPlayerCore& hitter, const HitOutcome& out) {
        ++summary.shots;
        if (observer.onHit) observer.onHit(hitter, out);
      };
    if (observer.onSceneBuilt) observer.onSceneBuilt(s, m);
  });

  const auto wallStart = std::chrono::steady_clock::now();
  engine.LoadSceneNow(kMatchSceneIndex);
  Points* points = engine.scenes().active()->FindComponent<Points>();
  ScoreState last;
  // The limit is in simulated seconds, not wall time. Without a Points component the loop never
  // starts and the match counts as unfinished.
  while (!ended && Time::time < options.maxSimulatedSeconds && points) {
    engine.RunFrame();
    ++summary.frames;
    if (observer.onFrame) observer.onFrame();
    const ScoreState now = Read(*points);
    if (!(now == last)) {
      ++summary.rallies;
      // Games are compared as well because a won game can put the points back: from 6-3 to 0-0 the
      // red score falls while redGames rises.
      const bool redPoint = now.red > last.red || now.redGames > last.redGames;
      if (redPoint) ++summary.redRallies;
      if (observer.onRally) observer.onRally(now.red, now.blue);
      last = now;
    }
  }
  // Only the award hook sets ended, so a match stopped by the time limit reports false and redWon
  // keeps its default.
  summary.finished = ended;
  summary.simulatedSeconds = Time::time;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Restoring is required, not just tidy: the lambda above refers to ended and summary, which are
  // about to go.
  Points::awardExperience = previousAward;
  Points::savePlayer = previousSave;
  // Later human matches would otherwise take the fixed base instead of the chosen character.
  BotMovementStatics::amIABot = false;
  return summary;
}

int RunHeadlessMatch(const MatchOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  const Points* points = nullptr;
  MatchObserver observer;
  int rally = 0;
  observer.onRally = [&](int, int) {
    // Looked up at the first rally because the engine exists only while PlayHeadlessMatch runs;
    // for the same reason the pointer is not used after that call.
    if (!points) points = Engine::Current()->scenes().active()->FindComponent<Points>();
    ++rally;
    out << "rally " << rally << ": " << points->winText << "  " << points->playerScoreText << " "
        << points->player2ScoreText << "  games " << points->redGamesWon() << "-" << points->blueGamesWon()
        << "\n";
  };
  const MatchSummary s = PlayHeadlessMatch(options, observer);
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << s.simulatedSeconds;
  // The exit value tells a given-up match from a finished one, whoever won.
  if (!s.finished) {
    out << "match given up after " << seconds.str() << " s of play without a result\n";
    return 1;
  }
  out << (s.redWon ? "Red" : "Blue") << " wins the match after " << s.rallies << " rallies; match time "
      << seconds.str() << " s\n";
  return 0;
}

}  // namespace rp
