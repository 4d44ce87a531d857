/*
 * Feeds lists of words to the command line parser and checks what comes back, without starting a
 * game. A parse gives three things: the options, an exit code that may be absent, and a text. With
 * no exit code the options describe the run to start; with one the program is to end, with 0 after
 * help or version and 2 after a refusal. The tests therefore look first at whether the code is
 * present and only then at its value. Accepted command lines are checked field by field, refused
 * ones mostly through tables of arguments and the words their message must contain.
 */
#include <gtest/gtest.h>

#include "launch/LaunchOptions.h"
#include "platform/core/Log.h"

using namespace rp;

namespace {
// The list is taken by value so the program name can be put in front: the parser gets it in the
// shape of argv, with the first real option at index 1. Tests pass only what a person would type
// after the program name.
ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "rallypoint");
  return ParseCommandLine(args);
}
}  // namespace

TEST(LaunchOptions, HeadlessMatchOptionsAreRead) {
  const auto r = Parse({"--headless", "--autopilot", "--match", "singles", "--difficulty", "6", "--points", "21",
                        "--games", "3", "--seed", "12", "--config-dir", "/tmp/c", "--data-dir", "/tmp/d"});
  // This asks whether an exit code exists, not whether it is zero: --help ends with a code of 0
  // and would still count as present here.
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

TEST(LaunchOptions, DoublesModesAndStrengths) {
  struct Case {
    std::vector<std::string> args;
    DoublesMode mode;
    int difficulty;
  };
  // The friend row gives no --difficulty, so its 0 checks the value left in place when the option
  // is absent. The other two rows check that a given strength arrives with its mode.
  const Case cases[] = {
      {{"--doubles-mode", "partner", "--difficulty", "4"}, DoublesMode::Partner, 4},
      {{"--doubles-mode", "friend"}, DoublesMode::Friend, 0},
      {{"--doubles-mode", "four", "--difficulty", "2"}, DoublesMode::Four, 2},
  };
  for (const Case& c : cases) {
    // The mode is only accepted together with --match doubles, so the shared part of the command
    // line supplies it and the rows hold just what differs.
    std::vector<std::string> args{"--headless", "--autopilot", "--match", "doubles"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = Parse(args);
    ASSERT_FALSE(r.exitCode) << c.args[0] << ": " << r.output;
    EXPECT_EQ(r.options.match, MatchKind::Doubles);
    EXPECT_EQ(r.options.doublesMode, c.mode) << c.args[0];
    EXPECT_EQ(r.options.difficulty, c.difficulty) << c.args[0];
  }
}

// A value the game cannot honour is never played anyway: the run is refused with exit 2 and one
// line that names the option and, where there is one, the value given.
TEST(LaunchOptions, ValuesNotOnOfferAreRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    // Searched for as a substring of the message. Rows that hold the option alone, such as
    // "--window", do not pin how the value is shown.
    std::string named;  // the line says this
  };
  // The strengths and lengths are sets, not ranges: singles accepts 6 but refuses 5, and doubles
  // refuses that same 6. "nan" has its own row because it compares false with both bounds, so a
  // check for "below 0 or above 1" alone would let it through. In "bad\x01name" the hex escape
  // ends at the n; a following letter from a to f would become part of the escape and change the
  // character tested.
  const Case cases[] = {
      {{"--difficulty", "5"}, "--difficulty 5"},
      {{"--difficulty", "16"}, "--difficulty 16"},
      {{"--difficulty", "-1"}, "--difficulty -1"},
      {{"--difficulty", "hard"}, "--difficulty hard"},
      {{"--points", "5"}, "--points 5"},
      {{"--points", "9"}, "--points 9"},
      {{"--games", "4"}, "--games 4"},
      {{"--games", "0"}, "--games 0"},
      {{"--window", "99999x1"}, "--window"},
      {{"--window", "big"}, "--window"},
      {{"--match", "tennis"}, "--match \"tennis\""},
      {{"--training", "swim"}, "--training \"swim\""},
      {{"--feeds", "0"}, "--feeds 0"},
      {{"--feeds", "100001"}, "--feeds 100001"},
      {{"--shots", "clears,lobs"}, "--shots"},
      {{"--shots", ""}, "--shots"},
      {{"--online", "watch"}, "--online \"watch\""},
      {{"--pace", "99"}, "--pace 99"},
      {{"--pace", "0.5"}, "--pace 0.5"},
      {{"--autopilot-skill", "3.5"}, "--autopilot-skill 3.5"},
      {{"--autopilot-skill", "1.5"}, "--autopilot-skill 1.5"},
      {{"--autopilot-skill", "-0.1"}, "--autopilot-skill"},
      {{"--autopilot-skill", "good"}, "--autopilot-skill good"},
      {{"--autopilot-skill", "0.7x"}, "--autopilot-skill"},
      {{"--autopilot-skill", "nan"}, "--autopilot-skill"},
      {{"--match", "doubles", "--doubles-mode", "six"}, "--doubles-mode \"six\""},
      {{"--match", "doubles", "--difficulty", "6"}, "not a doubles strength"},
      {{"--doubles-mode", "friend"}, "--doubles-mode needs --match doubles"},
      {{"--server", "127.0.0.1:0"}, "port from 1 to 65535"},
      {{"--server", "127.0.0.1:65536"}, "--server"},
      {{"--server", ""}, "--server"},
      {{"--online", "join"}, "--online needs --server"},
      {{"--room", std::string(33, 'r')}, "--room"},
      {{"--room", std::string(300, 'r')}, "--room"},
      {{"--room", "bad\x01name"}, "--room"},
      {{"--room", ""}, "--room"},
  };
  for (const auto& c : cases) {
    // Reads two elements, so a row needs at least an option and its value.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args{"--headless", "--autopilot"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = Parse(args);
    // Stops the test when no code came back, since the next line dereferences it.
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 2);
    // A newline at the end counts too: the message comes back as bare text without a line ending.
    EXPECT_EQ(r.output.find('\n'), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
  }
}

// Options that each start a different thing are refused together, by name.
TEST(LaunchOptions, ConflictingStartsAreRefusedByName) {
  // The first word of each row must be one of the clashing options, because that is the name
  // looked for in the message. The online row brings its --server along, so the missing server
  // cannot be the reason for the refusal.
  const std::vector<std::vector<std::string>> conflicts = {
      {"--menu", "--match", "singles"},
      {"--match", "singles", "--training", "footwork"},
      {"--training", "racquet", "--menu"},
      {"--demo", "--match", "doubles"},
      {"--replay", "/tmp/a.replay", "--training", "footwork"},
      {"--online", "host", "--server", "127.0.0.1:7350", "--match", "singles"},
  };
  for (const auto& args : conflicts) {
    std::vector<std::string> full{"--headless", "--autopilot"};
    full.insert(full.end(), args.begin(), args.end());
    const auto r = Parse(full);
    SCOPED_TRACE(args[0]);
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_NE(r.output.find(args[0]), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("start different things"), std::string::npos) << r.output;
  }
}

TEST(LaunchOptions, AutopilotSkillIsReadFromZeroToOne) {
  struct Case {
    const char* text;
    float skill;
  };
  // All four values are exact in binary floating point, so the parsed skill can be compared with
  // plain equality. A value such as 0.1 would make the result depend on how the text is rounded to
  // a float.
  const Case cases[] = {{"0", 0.0f}, {"1", 1.0f}, {"0.25", 0.25f}, {"1.0", 1.0f}};
  for (const Case& c : cases) {
    Log::Clear();
    const auto r = Parse({"--headless", "--autopilot", "--match", "singles", "--autopilot-skill", c.text});
    ASSERT_FALSE(r.exitCode) << c.text;
    EXPECT_EQ(r.options.autopilotSkill, c.skill) << c.text;
    EXPECT_TRUE(r.output.empty()) << r.output;
  }
  EXPECT_EQ(Parse({"--headless"}).options.autopilotSkill, 0.5f) << "the typical person by default";
}

TEST(LaunchOptions, HeadlessOnlineMatchOptions) {
  const auto host = Parse({"--headless", "--autopilot", "--online", "host", "--server", "127.0.0.1:7350", "--room",
                           "Final", "--pace", "8"});
  ASSERT_FALSE(host.exitCode) << host.output;
  EXPECT_EQ(host.options.online, OnlineRole::Host);
  EXPECT_EQ(host.options.server, "127.0.0.1:7350");
  EXPECT_EQ(host.options.room, "Final");
  EXPECT_EQ(host.options.pace, 8.0);
  const auto join = Parse({"--online", "join", "--server", "127.0.0.1"});
  EXPECT_EQ(join.options.online, OnlineRole::Join);
  EXPECT_EQ(join.options.room, "") << "the launcher's default room";
  // Without a server there is nobody to play: refused with one line.
  const auto nowhere = Parse({"--headless", "--online", "join"});
  ASSERT_TRUE(nowhere.exitCode);
  EXPECT_EQ(*nowhere.exitCode, 2);
  EXPECT_NE(nowhere.output.find("--server"), std::string::npos);
}

TEST(LaunchOptions, HeadlessDrillOptionsAreRead) {
  const auto footwork = Parse({"--headless", "--autopilot", "--training", "footwork", "--seed", "4"});
  ASSERT_FALSE(footwork.exitCode);
  EXPECT_EQ(footwork.options.training, TrainingKind::Footwork);
  const auto racquet = Parse({"--headless", "--autopilot", "--training", "racquet", "--feeds", "120"});
  ASSERT_FALSE(racquet.exitCode);
  EXPECT_EQ(racquet.options.training, TrainingKind::Racquet);
  EXPECT_EQ(racquet.options.feeds, 120);
  // Without --shots all three kinds are fed. Naming some replaces that set instead of adding to
  // it, which is why "drops" below turns the other two off.
  EXPECT_TRUE(racquet.options.feedClears && racquet.options.feedSmashes && racquet.options.feedDrops);
  const auto dropsOnly = Parse({"--training", "racquet", "--shots", "drops"});
  EXPECT_FALSE(dropsOnly.options.feedClears || dropsOnly.options.feedSmashes);
  EXPECT_TRUE(dropsOnly.options.feedDrops);
  // The list is given with smashes before clears to show that the order of the names does not
  // matter.
  const auto two = Parse({"--training", "racquet", "--shots", "smashes,clears"});
  EXPECT_TRUE(two.options.feedClears && two.options.feedSmashes);
  EXPECT_FALSE(two.options.feedDrops);
}

TEST(LaunchOptions, HelpAndUnknownOptions) {
  auto help = Parse({"--help"});
  ASSERT_TRUE(help.exitCode);
  EXPECT_EQ(*help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  auto bad = Parse({"--frobnicate"});
  ASSERT_TRUE(bad.exitCode);
  EXPECT_EQ(*bad.exitCode, 2);
  EXPECT_EQ(bad.output.find('\n'), std::string::npos) << bad.output;
  auto notNumber = Parse({"--frames", "many"});
  ASSERT_TRUE(notNumber.exitCode);
  EXPECT_EQ(*notNumber.exitCode, 2);
  // The option is the last word, so there is nothing after it to read as its value; this must end
  // as a refusal.
  auto noValue = Parse({"--match"});
  ASSERT_TRUE(noValue.exitCode);
  EXPECT_EQ(*noValue.exitCode, 2);
  EXPECT_EQ(noValue.output.find('\n'), std::string::npos) << noValue.output;
  auto version = Parse({"--version"});
  ASSERT_TRUE(version.exitCode);
  EXPECT_EQ(*version.exitCode, 0);
  // A search backwards from position 0 can only match at the very start, so this is a prefix test:
  // the text must begin with the program name and a space.
  EXPECT_EQ(version.output.rfind("rallypoint ", 0), 0u) << version.output;
  EXPECT_NE(version.output.find_first_of("0123456789"), std::string::npos) << version.output;
}

// Numbers the game cannot hold are refused outright with one line naming the option and the
// value; the largest values that fit are taken as given.
TEST(LaunchOptions, NumbersOutOfRangeAreRefusedWithOneLine) {
  // The limits are 2147483647 for frames and 18446744073709551615 for the seed, and the rows
  // include the first number above each. The odd seeds are ones the standard conversions let
  // through: strtoull wraps "-1" to the largest value, takes "+5", and stops quietly after the 12
  // of "12abc". In base 10 it reads "0x10" as 0.
  const std::vector<std::vector<std::string>> refused = {
      {"--frames", "4000000000"},
      {"--frames", "2147483648"},
      {"--frames", "-1"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", "99999999999999999999999999"},
      {"--seed", "12abc"},
      {"--seed", "+5"},
      {"--seed", "0x10"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const auto r = Parse({"--headless", args[0], args[1]});
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_EQ(r.output.find('\n'), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(args[0]), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(args[1]), std::string::npos) << r.output;
  }
  const auto largest = Parse({"--seed", "18446744073709551615", "--frames", "2147483647"});
  ASSERT_FALSE(largest.exitCode) << largest.output;
  EXPECT_EQ(largest.options.seed, 18446744073709551615u);
  EXPECT_EQ(largest.options.frames, 2147483647u);
  // Zero is a real seed, so the value alone cannot tell whether one was given; seedGiven carries
  // that.
  const auto zero = Parse({"--seed", "0"});
  ASSERT_FALSE(zero.exitCode);
  EXPECT_TRUE(zero.options.seedGiven);
  EXPECT_EQ(zero.options.seed, 0u);
}

TEST(LaunchOptions, ScreenshotImpliesAFrame) {
  const auto r = Parse({"--screenshot", "/tmp/x.png"});
  // No --frames is given here, so the 1 comes from asking for a screenshot.
  EXPECT_EQ(r.options.frames, 1u);
  EXPECT_EQ(Parse({"--window", "800x600"}).options.windowHeight, 600);
}

// The phone layout is a landscape window: its help line says so, and an explicit --window
// keeps its size.
TEST(LaunchOptions, PhoneLayoutIsLandscapeAndAWindowSizeStaysChosen) {
  const auto help = Parse({"--help"});
  const std::size_t at = help.output.find("--phone");
  ASSERT_NE(at, std::string::npos);
  // Cuts the help text from the first "--phone" to the end of that line, so a word elsewhere in
  // the help cannot satisfy or break the two checks. On a last line without a newline the length
  // becomes huge and substr stops at the end of the text.
  const std::string line = help.output.substr(at, help.output.find('\n', at) - at);
  EXPECT_EQ(line.find("portrait"), std::string::npos) << line;
  EXPECT_NE(line.find("landscape"), std::string::npos) << line;

  const auto phone = Parse({"--phone"});
  EXPECT_TRUE(phone.options.phone);
  // The phone layout by itself does not count as a chosen size; only --window sets this flag, as
  // the next parse shows.
  EXPECT_FALSE(phone.options.windowGiven);
  const auto sized = Parse({"--phone", "--window", "1000x480"});
  EXPECT_TRUE(sized.options.windowGiven);
  EXPECT_EQ(sized.options.windowWidth, 1000);
  EXPECT_TRUE(Parse({"--phone", "--window", "big"}).exitCode) << "an unusable size is refused";
}
