#pragma once
// A singles match whose every shot is written down beforehand: who plays it, which shot it
// is, and where it goes. Both court players are driven by a ScriptedPlayer controller: each
// plays its serves and returns through its own court player's real strokes (so the match
// counts them as it counts any hit), then the script sends the shuttle on a flight whose end
// needs no flight model to know:
//   Back   up over the other half, where the other side returns it 15 steps later;
//   Land   straight down from 3 units onto a spot (x and z are then exactly that spot);
//   Net    low into the net sheet from 0.3 units in front of it, so it slides down on the
//          hitter's own half, a few hundredths of a unit from the net.
// Spots are given from the hitter's side: `depth` is how far past the net toward the other
// back line (negative: on the hitter's own half), `z` across the court. What the match's
// statistics must be then follows from the table alone (ExpectedFigures).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "launch/ShotTally.h"
#include "players/CourtPlayerController.h"
#include "players/CourtPlayerView.h"
#include "players/Shot.h"

namespace rp {
class CourtPlayerCore;
class Points;
}

namespace rp::test {

enum class Flight { Back, Land, Net };

struct ScriptedShot {
  ShotKind kind = ShotKind::Clear;
  Flight flight = Flight::Back;
  ShotEnd end = ShotEnd::In;  // for Land: what the spot is (in, out, on the hitter's own half)
  float depth = 0.0f;
  float z = 0.0f;
};

// Distance from the net plane at which a shuttle sliding down the net sheet lands (units):
// the sheet's half thickness plus the shuttle's radius, give or take the slide.
inline constexpr float kNetLandingDepth = 0.05f;

inline ScriptedShot Back(ShotKind kind) { return {kind, Flight::Back, ShotEnd::In, 0.0f, 0.0f}; }
inline ScriptedShot Land(ShotKind kind, ShotEnd end, float depth, float z) { return {kind, Flight::Land, end, depth, z}; }
inline ScriptedShot IntoNet(ShotKind kind, float z) { return {kind, Flight::Net, ShotEnd::Net, -kNetLandingDepth, z}; }

struct ScriptedRally {
  int server = 1;  // 1 Red, 2 Blue; the sides then take turns
  std::vector<ScriptedShot> shots;
};

// The figures a match played to the script must give, worked out from the table.
struct ExpectedLanding {
  int side = 1;
  float x = 0.0f, z = 0.0f;
  ShotEnd end = ShotEnd::In;
};
struct ExpectedSide {
  int byKind[5] = {0, 0, 0, 0, 0};
  int shots = 0, in = 0, net = 0, out = 0, own = 0, winners = 0;
  int errors() const { return net + out + own; }
};
struct ExpectedFigures {
  ExpectedSide red, blue;
  std::vector<ExpectedLanding> landings;
  std::vector<int> rallyShots;
  std::vector<std::vector<std::pair<int, int>>> course;  // the score after every rally, by game
  std::vector<int> winners;                              // of each rally, 1 Red / 2 Blue
  ExpectedSide& side(int s) { return s == 1 ? red : blue; }
};
// `pointsToWin` for every game; the script must not reach a deuce.
ExpectedFigures ExpectedFiguresOf(const std::vector<ScriptedRally>& script, int pointsToWin);

// The script's progress, shared by the two players' controllers. Told of the referee's
// points (Watch), it moves on to the next rally when one is scored.
class MatchScript {
 public:
  explicit MatchScript(std::vector<ScriptedRally> rallies) : rallies_(std::move(rallies)) {}
  void Watch(Points& points);
  // One physics step of the player on `side` (`mustServe`: the referee gives it the serve):
  // the stroke it plays now, if any. Once the core has played it, Played() sends the shuttle
  // where the script says.
  StrokeIntent Step(int side, bool mustServe);
  void Played(CourtPlayerCore& player, int side);

  bool finished() const { return rally_ >= rallies_.size(); }
  std::size_t rally() const { return rally_; }
  // What went against the script (a serve by the wrong side, a point to the wrong side...).
  const std::vector<std::string>& problems() const { return problems_; }
  // Who won each rally the referee scored, 1 Red / 2 Blue.
  const std::vector<int>& pointWinners() const { return winners_; }
  // The launch speed of every shot (units/s) as the court player's stroke gave it, by side.
  const std::vector<float>& launchSpeeds(int side) const { return side == 1 ? redSpeeds_ : blueSpeeds_; }

 private:
  StrokeIntent Play(const ScriptedShot& shot, bool serve);

  std::vector<ScriptedRally> rallies_;
  std::size_t rally_ = 0;
  std::size_t shot_ = 0;          // the next shot of the rally to play
  int waited_ = 0;                // steps the next stroke has waited
  int wrongServer_ = 0;           // steps the side the script does not name has been asked to serve
  bool awaitingPoint_ = false;    // the rally's last shot is flying
  const ScriptedShot* playing_ = nullptr;  // the shot handed to the core this step
  std::vector<std::string> problems_;
  std::vector<int> winners_;
  std::vector<float> redSpeeds_, blueSpeeds_;
};

// Plays its side of the script and otherwise stands still.
class ScriptedPlayer : public CourtPlayerController {
 public:
  ScriptedPlayer(MatchScript& script, int side) : script_(&script), side_(side) {}
  FrameIntent Frame(CourtPlayerCore&) override { return FrameIntent::Still(); }
  // The stroke is handed over as the serve part of the step, so the script can move the
  // shuttle on in the swing part, right after the core has played it.
  StrokeIntent ServeStep(CourtPlayerCore& player) override {
    return script_->Step(side_, View(player).MustServe());
  }
  StrokeIntent SwingStep(CourtPlayerCore& player) override {
    script_->Played(player, side_);
    return {};
  }
  int ChooseTarget(CourtPlayerCore&, ShotKind) override { return 0; }

 private:
  MatchScript* script_;
  int side_;
};

// Gives the two court players of a freshly built (not yet started) singles scene their
// scripted controllers, slot 1 Red and slot 2 Blue, and lets the script hear the referee.
void PlayToScript(MatchScript& script, const std::vector<CourtPlayerCore*>& players, Points& points);

// The script the statistics tests play: Blue wins 2-0 (7-3, 7-2) over 19 rallies, with every
// shot kind, shots landing in, out, on the hitter's own half and into the net for both sides.
std::vector<ScriptedRally> StatsScript();
inline constexpr int kStatsScriptPoints = 7;
inline constexpr int kStatsScriptGames = 2;

}  // namespace rp::test
