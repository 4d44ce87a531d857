#include <gtest/gtest.h>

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
    EXPECT_EQ(RunHeadlessMatch(o), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 8u) << "at least seven rallies and the result";
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind("rally " + std::to_string(i + 1) + ": ", 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find("Red: "), std::string::npos) << lines[i];
      EXPECT_NE(lines[i].find("Blue: "), std::string::npos) << lines[i];
    }
    EXPECT_NE(lines[lines.size() - 2].find("wins this match!"), std::string::npos) << lines[lines.size() - 2];
    // "Red wins 1-0 (7-4) after 11 rallies; match time 93.52 s": the game's score is the
    // winner's seven against what the loser had, which the rally lines already reset.
    const std::string& result = lines.back();
    const std::regex kResult(R"((Red|Blue) wins 1-0 \(7-([0-5])\) after (\d+) rallies; match time \d+\.\d\d s)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(result, m, kResult)) << result;
    EXPECT_EQ(std::stoul(m[3]), lines.size() - 1);
    EXPECT_EQ(std::stoul(m[3]), 7u + std::stoul(m[2])) << "every rally gave one point";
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
