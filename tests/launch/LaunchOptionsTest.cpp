#include <gtest/gtest.h>

#include "launch/LaunchOptions.h"
#include "platform/core/Log.h"

using namespace rp;

namespace {
ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "rallypoint");
  return ParseCommandLine(args);
}
}  // namespace

TEST(LaunchOptions, HeadlessMatchOptionsAreRead) {
  const auto r = Parse({"--headless", "--autopilot", "--match", "singles", "--difficulty", "6", "--points", "21",
                        "--games", "3", "--seed", "12", "--config-dir", "/tmp/c", "--data-dir", "/tmp/d"});
  ASSERT_FALSE(r.exitCode);
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.autopilot);
  EXPECT_EQ(r.options.match, MatchKind::Singles);
  EXPECT_EQ(r.options.difficulty, 6);
  EXPECT_EQ(r.options.points, 21);
  EXPECT_EQ(r.options.games, 3);
  EXPECT_EQ(r.options.seed, 12u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.configDir, "/tmp/c");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
}

TEST(LaunchOptions, WrongValuesFallBackToSafeDefaultsWithALoggedError) {
  struct Case {
    std::vector<std::string> args;
    std::string logged;
  };
  const Case cases[] = {
      {{"--difficulty", "5"}, "--difficulty 5"},
      {{"--points", "9"}, "--points 9"},
      {{"--games", "4"}, "--games 4"},
      {{"--window", "99999x1"}, "--window"},
      {{"--window", "big"}, "--window"},
      {{"--match", "triples"}, "--match"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    const auto r = Parse(c.args);
    ASSERT_FALSE(r.exitCode) << c.args[0];
    EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.args[0];
    EXPECT_EQ(r.options.difficulty == 0 || r.options.difficulty == 6, true);
    EXPECT_TRUE(r.options.points == 0 || r.options.points == 7);
    EXPECT_TRUE(r.options.games == 0 || r.options.games == 1);
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.match, MatchKind::None);
  }
}

TEST(LaunchOptions, HelpAndUnknownOptions) {
  auto help = Parse({"--help"});
  ASSERT_TRUE(help.exitCode);
  EXPECT_EQ(*help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  auto bad = Parse({"--frobnicate"});
  ASSERT_TRUE(bad.exitCode);
  EXPECT_EQ(*bad.exitCode, 2);
  auto notNumber = Parse({"--frames", "many"});
  ASSERT_TRUE(notNumber.exitCode);
}

TEST(LaunchOptions, ScreenshotImpliesAFrame) {
  const auto r = Parse({"--screenshot", "/tmp/x.png"});
  EXPECT_EQ(r.options.frames, 1u);
  EXPECT_EQ(Parse({"--window", "800x600"}).options.windowHeight, 600);
}
