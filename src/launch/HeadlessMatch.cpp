/*
 * Plays one match without a window and turns it into a summary, printed lines and an exit code.
 * The settings go into shared statics or come from a replay, then an engine is built and the match
 * scene loaded; callbacks hung on the players and the referee note shots, points and the match end
 * in local variables while a frame runs. The loop reads those notes after the frame, closes the
 * rally and tells the observer. The printing runner is itself such an observer: it wraps the
 * caller's callbacks, prints a line per rally, and chooses the exit code from the finished
 * summary. The text helpers at the end keep no state of their own.
 */
#include "launch/HeadlessMatch.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "platform/core/Application.h"
#include "launch/HeadlessEngine.h"
#include "launch/MatchStats.h"
#include "launch/MatchStatsGatherer.h"
#include "platform/core/Engine.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "players/Autopilot.h"
#include "players/CourtPlayerCore.h"
#include "presentation/Scoreboard.h"
#include "scenes/MatchScene.h"
#include "scenes/LocalMatchScene.h"
#include "scoring/Points.h"
#include "scoring/RallyRules.h"
#include "scoring/Sides.h"
#include "replay/ReplaySession.h"
#include "setup/Register.h"

namespace rp {
namespace {


// Writes the mode the menu's actions write: singles against the computer, or the doubles mode.
void ConfigureMatch(const MatchOptions& o) {
  // These settings are statics and outlive the match, so they must be written before the scene is
  // built. A points or games value of 0 is passed on as it stands.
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

// "Red (autopilot)": the side and who plays it, as the shot figures are labelled.
std::string SideLabel(const MatchOptions& o, Side side) {
  const bool red = side == Side::Red;
  std::string who = "computer";
  if (!o.doubles) {
    if (red) who = o.autopilot ? "autopilot" : "nobody";
  } else if (red || o.doublesMode == DoublesMode::Four) {
    // Blue gets here only in Four mode, where people hold both its slots, so `!red` is enough. Red
    // has two people in every mode but Partner: Partner with the autopilot gives "autopilot and
    // computer", Four gives "two autopilots".
    const bool twoPeople = !red || o.doublesMode != DoublesMode::Partner;
    who = !o.autopilot ? (twoPeople ? "nobody" : "nobody and computer")
                       : (twoPeople ? "two autopilots" : "autopilot and computer");
  }
  return std::string(red ? "Red" : "Blue") + " (" + who + ")";
}

}  // namespace

MatchSummary PlayHeadlessMatch(const MatchOptions& options, const MatchObserver& observer) {
  MatchSummary summary;
  const Replay* replay = options.playBack;
  if (replay) {
    // A replay brings its own start values, so ConfigureMatch is skipped. A failure returns before
    // an engine exists, with the reason in replayProblem.
    if (!RestoreReplayStartValues(*replay, &summary.replayProblem)) {
      summary.replayUnusable = true;
      return summary;
    }
  } else {
    ConfigureMatch(options);
  }

  Engine engine(HeadlessEngineOptions(options.seed));
  AddHeadlessCourtSubsystems(engine);
  InputSystem& input = *engine.GetSubsystem<InputSystem>();
  ReplaySide replaySide;
  if (!BeginReplaySide(input, replay, options.recordInto, replaySide, &summary.replayProblem)) {
    summary.replayUnusable = true;
    return summary;
  }
  // During playback the recorded input drives the players; an autopilot on the same slots would
  // compete with it.
  const bool autopilot = options.autopilot && !replay;

  bool ended = false;
  engine.scenes().Register(0, "menu", [](Scene& s) { s.CreateObject("Menu"); });
  // Belongs to the shuttle's object and stays null until the scene builder has run. The hit
  // callback therefore captures this pointer by reference, whereas `stats` is already final and is
  // captured by value.
  ShotTally* tally = nullptr;
  double rallyStartedAt = 0.0;
  std::optional<MatchStatsGatherer> gatherer;
  if (options.stats) gatherer.emplace(*options.stats);
  MatchStatsGatherer* stats = gatherer ? &*gatherer : nullptr;
  const auto countHit = [&summary, &observer, &tally, &rallyStartedAt, stats](const CourtPlayerCore& hitter,
                                                                               const HitOutcome& out) {
    ++summary.shots;
    if (stats) stats->Hit(hitter, out);
    if (tally) {
      // Has to be asked before the tally counts this hit: zero shots so far means this is the
      // serve, and the rally's time starts here.
      if (tally->rallyShots() == 0) rallyStartedAt = Time::time;
      // Odd slots are Red (side 1), even slots Blue (side 2): slot 3 gives 3 % 2 = 1, so side 1.
      tally->Hit(hitter.profile().slot % 2 == 1 ? 1 : 2);
    }
    if (observer.onHit) observer.onHit(hitter, out);
  };
  const float skill = Autopilot::ValidSkill(options.autopilotSkill) ? options.autopilotSkill : Autopilot::kTypicalSkill;
  // Derived from the run's seed so that the same seed repeats the same autopilot: seed 2 gives 2 *
  // 7919 + 1 = 15839. Unsigned arithmetic, so a huge seed wraps around.
  const std::uint64_t pilotSeed = options.seed * 7919u + 1u;
  // Balancing runs leave the career file alone; a launch from the command line keeps it.
  const MatchEndKind matchEnd = options.keepCareer ? MatchEndKind::LocalCareer : MatchEndKind::Nothing;
  // The winner of the rally the referee judged in this frame (None: no rally ended).
  Side rallyWonBy = Side::None;
  const auto noteRefereeEvents = [&summary, &ended, &rallyWonBy, stats](Points* points) {
    if (!points) return;
    // Runs in the middle of a frame, so it only takes notes; the frame loop below acts on them
    // once the frame is complete.
    points->Subscribe([&summary, &ended, &rallyWonBy](const RefereeEvent& event, const Points&) {
      if (const auto* point = std::get_if<PointWon>(&event)) rallyWonBy = point->winner;
      if (const auto* won = std::get_if<MatchWon>(&event)) {
        ended = true;
        summary.redWon = won->winner == Side::Red;
      }
    });
    if (stats) stats->Watch(*points);
  };
  const auto noteLandings = [stats](ShotTally* t) {
    if (stats && t) stats->Watch(*t);
  };
  LocalMatchOptions sceneOptions;
  sceneOptions.doubles = options.doubles;
  sceneOptions.autopilot = autopilot;
  sceneOptions.autopilotSeed = pilotSeed;
  sceneOptions.looks = false;
  sceneOptions.matchEnd = matchEnd;
  // Captures this function's locals by reference, so the scene may be built only while this call
  // is running. The scene options are copied.
  engine.scenes().Register(kMatchSceneIndex, "match", [&, sceneOptions](Scene& s) {
    const LocalMatch m = BuildLocalMatchScene(s, sceneOptions);
    // Each player gets its own copy of the callback, but the copies share the same counters
    // through their references.
    for (CourtPlayerCore* p : m.players) p->hitObserver = countHit;
    for (Autopilot* pilot : m.autopilots) {
      pilot->skill = skill;
      pilot->serveDelay = Autopilot::kPersonServePause;
    }
    // The tally must exist before noteLandings, which ignores a null one. The caller's
    // onSceneBuilt comes last and sees the scene with all of this attached.
    if (m.shuttle) tally = &m.shuttle->AddComponent<ShotTally>();
    noteLandings(tally);
    noteRefereeEvents(m.points);
    if (observer.onSceneBuilt) observer.onSceneBuilt(s, m);
  });

  const auto wallStart = std::chrono::steady_clock::now();
  // Builds the scene at once, which is why the referee can be looked up on the next line. The wall
  // clock is already running, so wallSeconds includes the building.
  engine.LoadSceneNow(kMatchSceneIndex);
  Points* points = engine.scenes().active()->FindComponent<Points>();
  // `ended` is tested only here, so the rally that wins the match still goes through the whole
  // body and is counted and reported. Without a referee no frame runs and the match counts as
  // unfinished.
  while (!ended && !Application::quitRequested && Time::time < options.maxSimulatedSeconds && points &&
         !replaySide.playbackFinished()) {
    engine.RunFrame();
    ++summary.frames;
    if (observer.onFrame) observer.onFrame();
    // A rally is counted once the frame it ended in is over, so its shots and time include
    // everything that frame did.
    if (rallyWonBy == Side::None) continue;
    ++summary.rallies;
    if (rallyWonBy == Side::Red) ++summary.redRallies;
    // Cleared at once, or the next frame would count the same rally again.
    rallyWonBy = Side::None;
    RallyEnd rally;
    rally.number = summary.rallies;
    rally.shots = tally ? tally->rallyShots() : 0;
    // Serve at 30.0 s and point at 44.3 s give 14.3 s. A rally without shots gets 0, because
    // rallyStartedAt would still hold the serve of an earlier one.
    rally.seconds = rally.shots > 0 ? Time::time - rallyStartedAt : 0.0;
    summary.longestRally = std::max(summary.longestRally, rally.shots);
    summary.rallySeconds += rally.seconds;
    summary.longestRallySeconds = std::max(summary.longestRallySeconds, rally.seconds);
    // Only after the shots have been copied into `rally`; the statistics and observers below work
    // from that copy.
    if (tally) tally->StartNextRally();
    if (stats) stats->RallyScored(*points, rally.shots);
    if (observer.onRallyEnd) observer.onRallyEnd(rally);
    if (observer.onRally) observer.onRally(points->redScore(), points->blueScore());
  }
  summary.finished = ended;
  if (replaySide.recording) FinishRecording(*replaySide.recording, *options.recordInto);
  // A match decided in the very frame the quit signal arrived counts as finished, not as stopped.
  if (!ended && Application::quitRequested) summary.stoppedBySignal = QuitSignalReceived();
  if (points) {
    for (const GameScore& game : points->finishedGames()) summary.gameScores.emplace_back(game.red, game.blue);
    summary.progressNotSaved = points->progressNotSaved();
  }
  if (tally) {
    summary.red = tally->side(1);
    summary.blue = tally->side(2);
    if (stats) stats->TakeSides(*tally);
  }
  summary.simulatedSeconds = Time::time;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // ConfigureMatch switches this on for singles; as a static it would otherwise carry over into
  // whatever runs next in this process.
  BotMovementStatics::amIABot = false;
  return summary;
}

int RunHeadlessMatch(const MatchOptions& options, MatchSummary* summaryOut, const MatchObserver& watcher) {
  std::ostream& out = options.out ? *options.out : std::cout;
  const Points* points = nullptr;
  // Starts as a copy, so onSceneBuilt, onHit and onFrame reach the caller untouched. The two
  // callbacks replaced below pass their calls on to the caller's own.
  MatchObserver observer = watcher;
  RallyEnd last;
  observer.onRallyEnd = [&](const RallyEnd& rally) {
    // onRallyEnd comes just before onRally, so the figures kept here are those of the rally whose
    // line is printed next.
    last = rally;
    if (watcher.onRallyEnd) watcher.onRallyEnd(rally);
  };
  std::size_t gamesSeen = 0;
  observer.onRally = [&](int red, int blue) {
    // Looked up at the first rally because the scene does not exist until PlayHeadlessMatch loads
    // it. The pointer must not be used after that call, when the engine is gone.
    if (!points) points = Engine::Current()->scenes().active()->FindComponent<Points>();
    out << RallyLine(last.number, last.shots, last.seconds, *points, gamesSeen) << "\n";
    out.flush();  // a line as it happens, also through a pipe to a script watching the match
    if (watcher.onRally) watcher.onRally(red, blue);
  };
  MatchStats ownStats;
  MatchOptions played = options;
  // The JSON file needs statistics even if the caller did not ask for them; a caller's own object
  // is used when there is one.
  if (!options.statsJsonPath.empty() && !played.stats) played.stats = &ownStats;
  const MatchSummary s = PlayHeadlessMatch(played, observer);
  // Copied before any of the early returns, so the caller gets the figures of a stopped or
  // abandoned match too.
  if (summaryOut) *summaryOut = s;
  if (s.replayUnusable) {
    out << "replay cannot be played: " << s.replayProblem << "\n";
    return kExitReplayUnusable;
  }
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << s.simulatedSeconds;
  // Must come before the check for an unfinished match: a stopped match is unfinished as well and
  // would be reported as given up.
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
  out << "shots: " << SideShotsText(SideLabel(options, Side::Red).c_str(), s.red) << "; "
      << SideShotsText(SideLabel(options, Side::Blue).c_str(), s.blue) << "\n";
  if (!options.statsJsonPath.empty()) {
    StatsHeader header;
    header.mode = options.doubles ? "doubles" : "singles";
    header.labels = {SideLabel(options, Side::Red), SideLabel(options, Side::Blue)};
    header.players = header.labels[0] + " vs " + header.labels[1];
    header.seed = options.seed;
    header.finished = s.finished;
    header.redWon = s.redWon;
    header.games = s.gameScores;
    header.rallies = s.rallies;
    header.matchSeconds = s.simulatedSeconds;
    // A statistics file that could not be written shares its exit code with unsaved progress, even
    // when the career itself was saved.
    if (!WriteStatsJson(options.statsJsonPath, header, *played.stats)) return kExitProgressNotSaved;
  }
  return s.progressNotSaved ? kExitProgressNotSaved : 0;
}

std::string RallyLine(int number, int shots, double seconds, const Points& points, std::size_t& gamesSeen) {
  const Scoreboard* board = Scoreboard::Of(points);
  // Takes a pointer to one of the scoreboard's text members, and yields empty text when the match
  // has no scoreboard.
  const auto shown = [board](std::string Scoreboard::*text) { return board ? board->*text : std::string(); };
  std::ostringstream line;
  line << "rally " << number << " (" << shots << (shots == 1 ? " shot, " : " shots, ") << std::fixed
       << std::setprecision(1) << seconds << " s): " << shown(&Scoreboard::winText) << "  ";
  const std::vector<GameScore>& games = points.finishedGames();
  if (games.size() > gamesSeen) {
    // The rally ended a game: the referee has already set up the next one (or reset the
    // match), so the line gives the score the game ended with and the games won so far.
    gamesSeen = games.size();
    int redGames = 0;
    // Counts Red's games from the list itself: after 7-4 and 5-7 the line reads "game 5-7  games
    // 1-1".
    for (const GameScore& g : games) redGames += g.red > g.blue ? 1 : 0;
    line << "game " << games.back().red << "-" << games.back().blue << "  games " << redGames << "-"
         << int(games.size()) - redGames;
  } else {
    line << shown(&Scoreboard::playerScoreText) << " " << shown(&Scoreboard::player2ScoreText) << "  games " << points.redGamesWon() << "-"
         << points.blueGamesWon();
  }
  return line.str();
}

std::string ResultLine(bool redWon, const std::vector<std::pair<int, int>>& gameScores, int rallies,
                       double matchSeconds) {
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << matchSeconds;
  return MatchResultText(redWon, gameScores) + " after " + std::to_string(rallies) + " rallies; match time " +
         seconds.str() + " s";
}

std::string SideShotsText(const char* side, const SideShots& shots) {
  // Shots on a side's own half are mentioned only when there were some.
  return std::string(side) + " " + std::to_string(shots.shots) + ": " + std::to_string(shots.end(ShotEnd::In)) +
         " in, " + std::to_string(shots.end(ShotEnd::Net)) + " into the net, " +
         std::to_string(shots.end(ShotEnd::Out)) + " out" +
         (shots.end(ShotEnd::Own) ? ", " + std::to_string(shots.end(ShotEnd::Own)) + " on its own half" : "");
}

std::string MatchResultText(bool redWon, const std::vector<std::pair<int, int>>& gameScores) {
  int winnerGames = 0;
  std::string games;
  for (const auto& [red, blue] : gameScores) {
    // Turns each score round to the winner's side. With Blue winning, (4,7), (7,5), (3,7) become
    // 7-4, 5-7, 7-3: two games have the larger number first, giving "Blue wins 2-1".
    const int winner = redWon ? red : blue, loser = redWon ? blue : red;
    if (winner > loser) ++winnerGames;
    games += (games.empty() ? "" : ", ") + std::to_string(winner) + "-" + std::to_string(loser);
  }
  const int loserGames = int(gameScores.size()) - winnerGames;
  return std::string(redWon ? "Red" : "Blue") + " wins " + std::to_string(winnerGames) + "-" +
         std::to_string(loserGames) + " (" + games + ")";
}

}  // namespace rp
