// A replay re-simulated headless prints exactly what the match it recorded printed: every
// rally line, the result and the shot figures, for each kind of local match and both drills,
// and for each side of an online match played by two processes through a rooms server.
// The replay goes through its file bytes on the way, so what is tested is what is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "launch/HeadlessReplay.h"
#include "launch/ReplayViewer.h"
#include "platform/core/Random.h"
#include "replay/RandomState.h"
#include "platform/core/DataPath.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"
#include "replay/RoomRecording.h"
#include "scenes/MatchesScreen.h"
#include "onlinematch/OnlineMessages.h"
#include "setup/Register.h"
#include "support/FreeUdpPort.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

Replay ThroughBytes(const Replay& replay) {
  std::string why;
  std::optional<Replay> again = ParseReplay(EncodeReplay(replay), &why);
  EXPECT_TRUE(again) << why;
  return again ? *again : Replay{};
}

struct MatchCase {
  const char* name;
  bool doubles;
  DoublesMode mode;
  int difficulty;
  std::uint64_t seed;
};

class ReplayOfMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ReplayOfMatch, PrintsTheSameLinesAsTheMatch) {
  const MatchCase& c = GetParam();
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  MatchOptions options;
  options.doubles = c.doubles;
  options.doublesMode = c.mode;
  options.difficulty = c.difficulty;
  options.seed = c.seed;
  options.autopilotSkill = 0.5f;
  std::ostringstream original;
  options.out = &original;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  MatchSummary played;
  ASSERT_EQ(RunHeadlessMatch(options, &played), 0) << original.str();
  ASSERT_TRUE(played.finished);
  ASSERT_GT(played.rallies, 0);
  EXPECT_EQ(recorded.frames, played.frames);

  // Another process would start with the register's initial values.
  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  EXPECT_FALSE(ReplayMismatch(replay));
  MatchOptions again = MatchOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  EXPECT_EQ(RunHeadlessMatch(again), 0) << replayed.str();
  EXPECT_EQ(replayed.str(), original.str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLocalMode, ReplayOfMatch,
    ::testing::Values(MatchCase{"SinglesEasy", false, DoublesMode::Partner, 0, 11},
                      MatchCase{"SinglesHard", false, DoublesMode::Partner, 2, 12},
                      MatchCase{"SinglesUnbeatable", false, DoublesMode::Partner, 4, 13},
                      MatchCase{"DoublesWithPartner", true, DoublesMode::Partner, 1, 14},
                      MatchCase{"DoublesTwoPeople", true, DoublesMode::Friend, 1, 15},
                      MatchCase{"DoublesFourPeople", true, DoublesMode::Four, 1, 16}),
    [](const auto& param) { return std::string(param.param.name); });

struct DrillCase {
  const char* name;
  DrillKind drill;
};

class ReplayOfDrill : public ::testing::TestWithParam<DrillCase> {};

TEST_P(ReplayOfDrill, PrintsTheSameLinesAsTheDrill) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  DrillOptions options;
  options.drill = GetParam().drill;
  options.feeds = 8;
  options.smashes = false;
  options.seed = 21;
  std::ostringstream original;
  options.out = &original;
  Replay recorded = NewDrillReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessDrill(options), 0) << original.str();

  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  DrillOptions again = DrillOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  EXPECT_EQ(RunHeadlessDrill(again), 0);
  EXPECT_EQ(replayed.str(), original.str());
  EXPECT_FALSE(again.smashes);  // the feeds chosen travel with the replay
}

INSTANTIATE_TEST_SUITE_P(BothDrills, ReplayOfDrill,
                         ::testing::Values(DrillCase{"Footwork", DrillKind::Footwork},
                                           DrillCase{"Racquet", DrillKind::Racquet}),
                         [](const auto& param) { return std::string(param.param.name); });

// The career the match was played with (its boosts change speed and aim) comes with the
// replay: a replay watched with another career still plays the recorded match.
TEST(Replay, PlaysWithTheRecordedCareerNotTheCurrentOne) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  PlayerMovementStatics::playerLevel = 20;
  PlayerMovementStatics::speedBoost = 30;
  PlayerMovementStatics::accuracyBoost = 30;
  PlayerMovementStatics::energyBoost = 20;
  MatchOptions options;
  options.difficulty = 1;
  options.seed = 5;
  std::ostringstream boosted;
  options.out = &boosted;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessMatch(options), 0);

  // The same match without the boosts goes otherwise, so the boosts mattered ...
  ResetRegisterForTests();
  MatchOptions plain = options;
  plain.recordInto = nullptr;
  std::ostringstream unboosted;
  plain.out = &unboosted;
  ASSERT_EQ(RunHeadlessMatch(plain), 0);
  ASSERT_NE(unboosted.str(), boosted.str());

  // ... and the replay, watched with the plain career, is the boosted match.
  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  MatchOptions again = MatchOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  ASSERT_EQ(RunHeadlessMatch(again), 0);
  EXPECT_EQ(replayed.str(), boosted.str());
}

// A replay made with other data (here players.toml changed) would play another match: it
// is refused with a one-line reason and status 2.
TEST(Replay, MadeWithOtherDataIsRefused) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  MatchOptions options;
  options.seed = 3;
  std::ostringstream ignored;
  options.out = &ignored;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessMatch(options), 0);
  const std::optional<std::filesystem::path> kept = KeepReplay(recorded);
  ASSERT_TRUE(kept);

  test::TempFolder data;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath("")))
    std::filesystem::copy_file(entry.path(), data.path() / entry.path().filename());
  std::ostringstream out, err;
  ASSERT_EQ(setenv("RALLYPOINT_DATA", data.path().c_str(), 1), 0);
  EXPECT_EQ(RunHeadlessReplay(kept->string(), out, err), 0) << err.str();  // the same data still plays
  test::WriteWholeFile(data / "players.toml", test::ReadWholeFile(data / "players.toml") + "\n# tuned\n");
  std::ostringstream out2, err2;
  const int status = RunHeadlessReplay(kept->string(), out2, err2);
  unsetenv("RALLYPOINT_DATA");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out2.str(), "");
  EXPECT_NE(err2.str().find("another data/players.toml"), std::string::npos) << err2.str();
  const std::string refusal = err2.str();
  EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1);

  // And one made by another version of the game.
  Replay older = recorded;
  older.gameVersion = "0.1.0";
  const auto reason = ReplayMismatch(older);
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("version 0.1.0"), std::string::npos);
}

}  // namespace

namespace {

// How things look draws from its own generator: a windowed match, with its crowd, draws the
// very numbers its headless recording drew.
TEST(Replay, LooksNeverDrawFromTheMatchGenerator) {
  Random::Seed(77);
  const std::vector<std::uint64_t> before = CaptureRandomState();
  for (int i = 0; i < 100; ++i) (void)Random::LooksRange(0.0f, 1.0f);
  EXPECT_EQ(CaptureRandomState(), before);
  // And it is seeded with the engine: seeded runs repeat their looks.
  Random::Seed(77);
  const float first = Random::LooksRange(0.0f, 1.0f);
  Random::Seed(77);
  EXPECT_EQ(Random::LooksRange(0.0f, 1.0f), first);
}

// A replay file that is not one is refused before any window opens.
TEST(Replay, WindowedViewerRefusesADamagedFile) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  test::TempFolder folder;
  test::WriteWholeFile(folder / "bad.replay", "RPRY\x01");
  LaunchOptions options;
  options.replayPath = (folder / "bad.replay").string();
  EXPECT_EQ(RunWindowedReplay(options), 2);
  options.replayPath = (folder / "missing.replay").string();
  EXPECT_EQ(RunWindowedReplay(options), 2);
}

// The rally lines and the result line of a run's output, as a headless replay prints them.
std::string RallyAndResultLines(const std::string& output) {
  std::istringstream in(output);
  std::string lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("rally ", 0) == 0 || line.find(" rallies; match time ") != std::string::npos) lines += line + "\n";
  return lines;
}

std::filesystem::path OnlyReplayIn(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "replays", error))
    if (entry.path().extension() == ".replay") found.push_back(entry.path());
  EXPECT_EQ(found.size(), 1u) << dataDir;
  return found.empty() ? std::filesystem::path() : found.front();
}

// The same room recording without the first message of `type` the match took.
std::vector<std::uint8_t> WithoutFirstTaken(const Replay& replay, std::uint8_t type) {
  std::optional<RoomPlayback> room = RoomPlayback::Decode(replay.room, replay.frames);
  EXPECT_TRUE(room);
  if (!room) return {};
  RoomRecorder again(room->startMs(), room->start());
  bool dropped = false;
  for (RoomFrame f; room->Next(f);) {
    again.Clock(f.clockMs);
    if (f.state) again.State(*f.state);
    for (const RoomNotice& n : f.notices) again.Notice(n);
    for (const net::RoomMessage& m : f.taken)
      if (dropped || m.type != type)
        again.Taken(m);
      else
        dropped = true;
    for (std::uint32_t c : f.sent) again.Sent(c);
    again.EndFrame();
  }
  EXPECT_TRUE(dropped);
  return again.bytes();
}

// Host and guest, each its own process, play through a rooms server on 127.0.0.1 and keep
// their replays: the referee's view of each device. Which rallies they play differs from one
// run to the next (their frames are paced by the wall clock), so each replay is held to the
// run that recorded it: re-simulated, it prints byte for byte the rally lines and the result
// that side printed. A recording the match no longer fits is refused.
TEST(ReplayOfOnlineMatch, EachSidePrintsWhatItPrintedAndAnAlteredRecordingIsRefused) {
  using std::chrono::seconds;
  test::TempFolder folder;
  const int port = test::FreeUdpPort();
  ASSERT_GT(port, 0);
  test::GameProcess server({"--bind", "127.0.0.1", "--port", std::to_string(port), "--worker-ports", "any"},
                           RP_SERVER_BINARY);
  ASSERT_TRUE(server.WaitForOutput("port " + std::to_string(port), seconds(10))) << server.output();
  const auto device = [&](const std::string& role, int seed) {
    const std::string dir = (folder.path() / role).string();
    return std::make_unique<test::GameProcess>(std::vector<std::string>{
        "--headless", "--autopilot", "--online", role, "--server", "127.0.0.1:" + std::to_string(port), "--room",
        "Replayed", "--seed", std::to_string(seed), "--pace", "16", "--config-dir", dir, "--data-dir", dir});
  };
  auto host = device("host", 5);
  ASSERT_TRUE(host->WaitForOutput("waiting for a second player", seconds(30))) << host->output();
  auto guest = device("join", 6);
  const auto hostStatus = host->WaitForExit(seconds(240));
  const auto guestStatus = guest->WaitForExit(seconds(30));
  ASSERT_TRUE(hostStatus && guestStatus) << host->output() << "\n----\n" << guest->output();
  ASSERT_EQ(*hostStatus, 0) << host->output();
  ASSERT_EQ(*guestStatus, 0) << guest->output();

  test::StoreSandbox sandbox;
  struct Side {
    const char* role;
    const test::GameProcess& run;
    const char* opponent;  // how the other device names itself
  };
  for (const Side side : {Side{"host", *host, "Guest "}, Side{"join", *guest, "Host "}}) {
    SCOPED_TRACE(side.role);
    const std::string printed = RallyAndResultLines(side.run.output());
    ASSERT_NE(printed.find(" rallies; match time "), std::string::npos) << side.run.output();
    const std::filesystem::path file = OnlyReplayIn(folder.path() / side.role);
    std::string why;
    const std::optional<Replay> replay = ReadReplayFile(file, &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->kind, ReplayKind::Online);
    EXPECT_EQ(replay->players.rfind(std::string("Autopilot vs ") + side.opponent, 0), 0u) << replay->players;
    // MATCHES lists it with its players and with the result line's score.
    EXPECT_NE(printed.find("\n" + replay->result + " after "), std::string::npos) << replay->result;
    const MatchesLine line = MakeMatchesLine(*replay);
    EXPECT_EQ(line.mode, "ONLINE");
    EXPECT_EQ(line.players, replay->players);
    EXPECT_EQ(line.result, replay->result);

    // Another process would start with the register's initial values.
    ResetRegisterForTests();
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessReplay(file.string(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), printed);
    EXPECT_EQ(err.str(), "");
  }

  // The referee's device without the first hit it heard: its shuttle flies otherwise, so it
  // judges otherwise, and the replay stops there rather than printing another match.
  const std::filesystem::path hostFile = OnlyReplayIn(folder.path() / "host");
  std::optional<Replay> altered = ReadReplayFile(hostFile, nullptr);
  ASSERT_TRUE(altered);
  altered->room = WithoutFirstTaken(*altered, std::uint8_t(online::MatchMessageType::Hit));
  const std::filesystem::path alteredFile = folder.path() / "altered.replay";
  {
    std::ofstream write(alteredFile, std::ios::binary);
    const std::vector<std::uint8_t> bytes = EncodeReplay(*altered);
    write.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ResetRegisterForTests();
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadlessReplay(alteredFile.string(), out, err), kExitReplayUnusable) << out.str();
  EXPECT_NE(err.str().find("cannot play the replay " + alteredFile.string() + ": it no longer plays as it was recorded (at frame "),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find(" rallies; match time "), std::string::npos) << "no result for a match it cannot repeat";
}

}  // namespace
