#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "launch/HeadlessMatch.h"
#include "platform/core/QuitSignals.h"
#include "setup/Register.h"

using namespace rp;

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
}  // namespace

TEST(HeadlessMatch, PrintsEveryRallyAndTheResultAndRepeatsForASeed) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    ResetRegisterForTests();
    std::ostringstream out;
    MatchOptions o;
    o.difficulty = 0;
    o.points = 7;
    o.games = 1;
    o.seed = 42;
    o.out = &out;
    MatchSummary summary;
    EXPECT_EQ(RunHeadlessMatch(o, &summary), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 9u) << "at least seven rallies, the result and the shots";
    // "rally 3 (7 shots, 8.4 s): OUT! Red wins a point!  Red: 2 Blue: 1  games 0-0", and for the
    // rally that ends a game the score it ended with: "...wins this match!  game 7-4  games 1-0".
    const std::regex kRally(
        R"(rally (\d+) \((\d+) shots?, (\d+\.\d) s\): .*(Red: \d+ Blue: \d+|game \d+-\d+)  games \d-\d)");
    int shots = 0, longest = 0;
    double seconds = 0.0;
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines[i], m, kRally)) << lines[i];
      EXPECT_EQ(std::stoul(m[1]), i + 1);
      const int n = std::stoi(m[2]);
      EXPECT_GE(n, 1) << "every rally starts with a serve: " << lines[i];
      EXPECT_GT(std::stod(m[3]), 0.0) << lines[i];
      shots += n;
      longest = std::max(longest, n);
      seconds += std::stod(m[3]);
    }
    EXPECT_EQ(shots, summary.shots) << "the rally lines count every hit and serve once";
    EXPECT_EQ(longest, summary.longestRally);
    EXPECT_NEAR(seconds, summary.rallySeconds, 0.05 * static_cast<double>(summary.rallies));
    EXPECT_LT(summary.rallySeconds, summary.simulatedSeconds) << "the pauses between rallies are not rally time";
    EXPECT_NE(lines[lines.size() - 3].find("wins this match!"), std::string::npos) << lines[lines.size() - 3];
    // "Red wins 1-0 (7-4) after 11 rallies; match time 93.52 s": the game's score is the
    // winner's seven against what the loser had, which the rally lines already reset.
    const std::string& result = lines[lines.size() - 2];
    const std::regex kResult(R"((Red|Blue) wins 1-0 \(7-([0-5])\) after (\d+) rallies; match time \d+\.\d\d s)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(result, m, kResult)) << result;
    EXPECT_EQ(std::stoul(m[3]), lines.size() - 2);
    EXPECT_EQ(std::stoul(m[3]), 7u + std::stoul(m[2])) << "every rally gave one point";
    const bool redWon = m[1] == "Red";
    EXPECT_EQ(summary.redRallies, redWon ? 7 : std::stoi(m[2])) << "the rallies Red won, the match's last one too";
    const std::string finalGame = redWon ? "7-" + m[2].str() : m[2].str() + "-7";
    EXPECT_NE(lines[lines.size() - 3].find("game " + finalGame + "  games " + (redWon ? "1-0" : "0-1")),
              std::string::npos)
        << "the last rally line gives the score the match ended with: " << lines[lines.size() - 3];
    // The shots of each side, labelled with who played it, and adding up.
    EXPECT_EQ(lines.back(), "shots: " + SideShotsText("Red (autopilot)", summary.red) + "; " +
                                SideShotsText("Blue (computer)", summary.blue));
    EXPECT_EQ(summary.red.shots + summary.blue.shots, summary.shots);
    for (const SideShots* side : {&summary.red, &summary.blue}) {
      int ended = 0;
      for (int e : side->ends) ended += e;
      EXPECT_EQ(ended, side->shots) << "every shot ends one way: returned, landed in, net, out";
      EXPECT_LE(side->winners, side->end(ShotEnd::In));
    }
    // The rallies end one way each: a winner, a shot into the net or out (or on one's own half).
    int rallyEnds = 0;
    for (const SideShots* side : {&summary.red, &summary.blue})
      rallyEnds += side->winners + side->end(ShotEnd::Net) + side->end(ShotEnd::Out) + side->end(ShotEnd::Own);
    EXPECT_EQ(rallyEnds, summary.rallies);
    if (run == 0) first = out.str();
    else EXPECT_EQ(out.str(), first) << "the same seed plays the same match";
  }
}

TEST(HeadlessMatch, AMatchNobodyPlaysIsGivenUpAndSaysSo) {
  ResetRegisterForTests();
  std::ostringstream out;
  MatchOptions o;
  o.autopilot = false;  // slot 1 never serves or returns
  o.maxSimulatedSeconds = 20.0;
  o.seed = 2;
  o.out = &out;
  EXPECT_EQ(RunHeadlessMatch(o), 1);
  EXPECT_NE(out.str().find("given up"), std::string::npos) << out.str();
}

TEST(HeadlessMatch, StrongerComputersWinMoreAgainstTheAutopilot) {
  // A coarse check of the balance over a few minutes of play: the strongest computer takes a
  // larger share of the rallies than the easiest.
  auto share = [](int level) {
    int rallies = 0, blue = 0;
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
      ResetRegisterForTests();
      MatchOptions o;
      o.difficulty = level;
      o.points = 21;
      o.seed = seed;
      o.maxSimulatedSeconds = 240.0;
      const MatchSummary s = PlayHeadlessMatch(o);
      rallies += s.rallies;
      blue += s.rallies - s.redRallies;
    }
    return static_cast<double>(blue) / rallies;
  };
  EXPECT_GT(share(6), share(0));
}

TEST(HeadlessMatch, TheResultGivesEveryGameFromTheWinnersSide) {
  struct Case {
    bool redWon;
    std::vector<std::pair<int, int>> games;  // (Red, Blue)
    const char* text;
  };
  const Case cases[] = {
      {false, {{15, 21}, {21, 18}, {19, 21}}, "Blue wins 2-1 (21-15, 18-21, 21-19)"},
      {true, {{7, 3}}, "Red wins 1-0 (7-3)"},
      {true, {{13, 11}, {5, 11}, {11, 9}, {11, 13}, {11, 2}}, "Red wins 3-2 (13-11, 5-11, 11-9, 11-13, 11-2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchResultText(c.redWon, c.games), c.text);
}

// A quit signal in the middle of a match ends it after that frame, with the conventional
// status, and the unfinished match awards and saves nothing.
TEST(HeadlessMatch, AQuitSignalStopsTheMatchAtTheEndOfTheFrame) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ResetRegisterForTests();
    std::ostringstream out;
    MatchOptions o;
    o.points = 21;
    o.games = 3;
    o.seed = 4;
    o.out = &out;
    std::uint64_t frames = 0, framesAfterSignal = 0;
    MatchObserver observer;
    observer.onFrame = [&] {
      if (QuitSignalReceived() != 0) ++framesAfterSignal;
      if (++frames == 600) RaiseQuitSignalForTests(signal);
    };
    const MatchSummary s = PlayHeadlessMatch(o, observer);
    RaiseQuitSignalForTests(0);
    EXPECT_EQ(s.stoppedBySignal, signal);
    EXPECT_FALSE(s.finished);
    // The signal came between frames 600 and 601: frame 601 is the current one and the last.
    EXPECT_EQ(framesAfterSignal, 1u);
    EXPECT_EQ(s.frames, 601u);

    RaiseQuitSignalForTests(signal);  // before the first frame: the first frame is the last
    EXPECT_EQ(RunHeadlessMatch(o), 128 + signal);
    RaiseQuitSignalForTests(0);
    EXPECT_NE(out.str().find("stopped by signal " + std::to_string(signal)), std::string::npos) << out.str();
  }
}
