/*
 * Plays whole matches without a display and judges them by their printed lines, return code and
 * rally counts. Options go in, the match runs to its result or to the simulated time limit, and
 * the text lands in a string stream. Matches keep their state in the shared register, so it is
 * reset before each one; without that, a second run could not repeat the first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "players/HeadlessMatch.h"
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
    // One game to seven points takes at least seven rallies, and the result adds an eighth line.
    ASSERT_GE(lines.size(), 8u) << "at least seven rallies and the result";
    // The last line is the result and is left out. Writing i + 1 on the left avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind("rally " + std::to_string(i + 1) + ": ", 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find("Red: "), std::string::npos) << lines[i];
      EXPECT_NE(lines[i].find("Blue: "), std::string::npos) << lines[i];
    }
    EXPECT_NE(lines[lines.size() - 2].find("wins this match!"), std::string::npos) << lines[lines.size() - 2];
    const std::string& result = lines.back();
    EXPECT_NE(result.find(" wins the match after " + std::to_string(lines.size() - 1) + " rallies; match time "),
              std::string::npos)
        << result;
    EXPECT_NE(result.find(" s"), std::string::npos);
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
  // The return code separates a match that was given up (1) from one played to its end (0).
  EXPECT_EQ(RunHeadlessMatch(o), 1);
  EXPECT_NE(out.str().find("given up"), std::string::npos) << out.str();
}

TEST(HeadlessMatch, StrongerComputersWinMoreAgainstTheAutopilot) {
  // A coarse check of the balance over a few minutes of play: the strongest computer takes a
  // larger share of the rallies than the easiest.
  auto share = [](int level) {
    // Counts the share of rallies not won by red, the side opposite the computer whose level is
    // set here. The time limit can stop a match before anyone has won it, so rallies are compared
    // rather than matches, summed over two seeds.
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
    // The cast comes before the division, as two integers would give 0 for any share below one.
    return static_cast<double>(blue) / rallies;
  };
  EXPECT_GT(share(6), share(0));
}
