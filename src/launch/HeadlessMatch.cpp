#include "launch/HeadlessMatch.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "players/BotMovement.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayerMovement.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MatchScene.h"
#include "scenes/SinglesMatchScene.h"
#include "scoring/Points.h"
#include "scoring/RallyRules.h"
#include "setup/Register.h"

namespace rp {
namespace {

// Writes the mode the menu's actions write: singles against the computer, or the doubles mode.
void ConfigureMatch(const MatchOptions& o) {
  if (o.doubles) {
    ChooseDoublesMode(o.doublesMode, o.difficulty);
  } else {
    PointsStatics::doublesOn = false;
    BotMovementStatics::amIABot = true;
    BotMovementStatics::difficultyLevel = o.difficulty;
    SinglePlayerCameraStatics::twoPlayerCam = false;
    PlayerMovementStatics::playerType = 10;
  }
  PointsStatics::pointsToWin = o.points;
  PointsStatics::gamesToWin = o.games;
}

struct ScoreState {
  int red = 0, blue = 0, redGames = 0, blueGames = 0, played = 0;
  bool operator==(const ScoreState&) const = default;
};

ScoreState Read(const Points& p) { return {p.redScore(), p.blueScore(), p.redGamesWon(), p.blueGamesWon(), p.games()}; }

}  // namespace

MatchSummary PlayHeadlessMatch(const MatchOptions& options, const MatchObserver& observer) {
  MatchSummary summary;
  ConfigureMatch(options);

  EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.seed = options.seed;
  Engine engine(engineOptions);
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());

  bool ended = false;
  engine.scenes().Register(0, "menu", [](Scene& s) { s.CreateObject("Menu"); });
  const auto countHit = [&summary, &observer](const CourtPlayerCore& hitter, const HitOutcome& out) {
    ++summary.shots;
    if (observer.onHit) observer.onHit(hitter, out);
  };
  const std::uint64_t pilotSeed = options.seed * 7919u + 1u;
  // Balancing runs leave the career file alone; a launch from the command line keeps it.
  const MatchEndKind matchEnd = options.keepCareer ? MatchEndKind::LocalCareer : MatchEndKind::Nothing;
  const auto noteMatchEnd = [&summary, &ended](Points* points) {
    if (!points) return;
    points->Subscribe([&summary, &ended](const RefereeEvent& event, const Points&) {
      if (const auto* won = std::get_if<MatchWon>(&event)) {
        ended = true;
        summary.redWon = won->winner == Side::Red;
      }
    });
  };
  if (options.doubles) {
    DoublesMatchOptions sceneOptions;
    sceneOptions.autopilot = options.autopilot;
    sceneOptions.autopilotSeed = pilotSeed;
    sceneOptions.looks = false;
    sceneOptions.matchEnd = matchEnd;
    engine.scenes().Register(kMatchSceneIndex, "match", [&, sceneOptions](Scene& s) {
      const DoublesMatch m = BuildDoublesMatchScene(s, sceneOptions);
      for (DoublesPlayerCore* p : m.bySlot)
        if (p) p->hitObserver = countHit;
      noteMatchEnd(m.points);
      if (observer.onDoublesSceneBuilt) observer.onDoublesSceneBuilt(s, m);
    });
  } else {
    SinglesMatchOptions sceneOptions;
    sceneOptions.autopilot = options.autopilot;
    sceneOptions.autopilotSeed = pilotSeed;
    sceneOptions.looks = false;
    sceneOptions.matchEnd = matchEnd;
    engine.scenes().Register(kMatchSceneIndex, "match", [&, sceneOptions](Scene& s) {
      SinglesMatch m = BuildSinglesMatchScene(s, sceneOptions);
      for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(m.slot1), static_cast<CourtPlayerCore*>(m.slot2)})
        if (p) p->hitObserver = countHit;
      noteMatchEnd(m.points);
      if (observer.onSceneBuilt) observer.onSceneBuilt(s, m);
    });
  }

  const auto wallStart = std::chrono::steady_clock::now();
  engine.LoadSceneNow(kMatchSceneIndex);
  Points* points = engine.scenes().active()->FindComponent<Points>();
  ScoreState last;
  while (!ended && !Application::quitRequested && Time::time < options.maxSimulatedSeconds && points) {
    engine.RunFrame();
    ++summary.frames;
    if (observer.onFrame) observer.onFrame();
    const ScoreState now = Read(*points);
    if (!(now == last)) {
      ++summary.rallies;
      const bool redPoint = now.red > last.red || now.redGames > last.redGames;
      if (redPoint) ++summary.redRallies;
      if (observer.onRally) observer.onRally(now.red, now.blue);
      last = now;
    }
  }
  summary.finished = ended;
  if (!ended && Application::quitRequested) summary.stoppedBySignal = QuitSignalReceived();
  if (points) {
    for (const GameScore& game : points->finishedGames()) summary.gameScores.emplace_back(game.red, game.blue);
    summary.progressNotSaved = points->progressNotSaved();
  }
  summary.simulatedSeconds = Time::time;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  BotMovementStatics::amIABot = false;
  return summary;
}

int RunHeadlessMatch(const MatchOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  const Points* points = nullptr;
  MatchObserver observer;
  int rally = 0;
  observer.onRally = [&](int, int) {
    if (!points) points = Engine::Current()->scenes().active()->FindComponent<Points>();
    out << RallyLine(++rally, *points) << "\n";
    out.flush();  // a line as it happens, also through a pipe to a script watching the match
  };
  const MatchSummary s = PlayHeadlessMatch(options, observer);
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << s.simulatedSeconds;
  if (s.stoppedBySignal != 0) {
    out << "match stopped by signal " << s.stoppedBySignal << " after " << seconds.str()
        << " s of play; nothing saved\n";
    return ExitStatusForSignal(s.stoppedBySignal);
  }
  if (!s.finished) {
    out << "match given up after " << seconds.str() << " s of play without a result\n";
    return kExitMatchGivenUp;
  }
  out << ResultLine(s.redWon, s.gameScores, s.rallies, s.simulatedSeconds)
      << (s.progressNotSaved ? "; progress NOT saved" : "") << "\n";
  return s.progressNotSaved ? kExitProgressNotSaved : 0;
}

std::string RallyLine(int rally, const Points& points) {
  return "rally " + std::to_string(rally) + ": " + points.winText + "  " + points.playerScoreText + " " +
         points.player2ScoreText + "  games " + std::to_string(points.redGamesWon()) + "-" +
         std::to_string(points.blueGamesWon());
}

std::string ResultLine(bool redWon, const std::vector<std::pair<int, int>>& gameScores, int rallies,
                       double matchSeconds) {
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << matchSeconds;
  return MatchResultText(redWon, gameScores) + " after " + std::to_string(rallies) + " rallies; match time " +
         seconds.str() + " s";
}

std::string MatchResultText(bool redWon, const std::vector<std::pair<int, int>>& gameScores) {
  int winnerGames = 0;
  std::string games;
  for (const auto& [red, blue] : gameScores) {
    const int winner = redWon ? red : blue, loser = redWon ? blue : red;
    if (winner > loser) ++winnerGames;
    games += (games.empty() ? "" : ", ") + std::to_string(winner) + "-" + std::to_string(loser);
  }
  const int loserGames = int(gameScores.size()) - winnerGames;
  return std::string(redWon ? "Red" : "Blue") + " wins " + std::to_string(winnerGames) + "-" +
         std::to_string(loserGames) + " (" + games + ")";
}

}  // namespace rp
