/*
 * Keeps the score and message texts in step with the referee. Events arrive through the
 * subscription made in Follow, Show rewrites the texts they affect, and Changed then tells the
 * listeners, so they read finished texts.
 */
#include "presentation/Scoreboard.h"

#include <utility>
#include <variant>

#include "platform/core/Object.h"
#include "scoring/Points.h"
#include "scoring/RallyRules.h"

namespace rp {
namespace {

// Joins several lambdas into one visitor. std::visit must find a match for each event type, so a
// new one without a lambda here fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

Scoreboard* Scoreboard::Of(const Points& points) { return points.object().GetComponent<Scoreboard>(); }

void Scoreboard::Follow(Points& points) {
  points.Subscribe([this](const RefereeEvent& event, const Points& referee) { Show(event, referee.referee()); });
}

void Scoreboard::ShowMessage(std::string message) {
  winText = std::move(message);
  Changed();
}

// Each message replaces the one before. A service change within a game alters no text, yet
// listeners are still told.
void Scoreboard::Show(const RefereeEvent& event, const RallyReferee& referee) {
  std::visit(Overloaded{
                 [this](const PointWon& e) {
                   playerScoreText = RedScoreLabel(e.redScore);
                   player2ScoreText = BlueScoreLabel(e.blueScore);
                   winText = std::string(e.call.message);
                 },
                 [this, &referee](const ServiceChange& e) {
                   // A new game opens at 0-0, after a won match with no games won either.
                   if (e.newGame) ShowScores(referee);
                 },
                 [this](const GameWon& e) {
                   winText = std::string(GameWonMessage(e.winner));
                   playerGameText = std::to_string(e.redGames);
                   player2GameText = std::to_string(e.blueGames);
                 },
                 [this](const MatchWon& e) { winText = std::string(MatchWonMessage(e.winner)); },
                 [this](const SaveFailed&) { winText = std::string(kProgressNotSavedMessage); },
             },
             event);
  Changed();
}

void Scoreboard::ShowScores(const RallyReferee& referee) {
  playerScoreText = RedScoreLabel(referee.redScore());
  player2ScoreText = BlueScoreLabel(referee.blueScore());
  playerGameText = std::to_string(referee.redGames());
  player2GameText = std::to_string(referee.blueGames());
}

// Listeners run in the order they were added. One must not call OnChange from inside its call,
// since growing the vector would invalidate this loop.
void Scoreboard::Changed() {
  for (const Listener& listener : listeners_) listener(*this);
}

}  // namespace rp
