// The online pair of the determinism table: two game processes play one match through a
// rooms server on 127.0.0.1, and each keeps its replay, the referee's view of that device
// (its own input, its frame clock, and what the room told it). Which rallies they play differs
// from one run to the next (their frames are paced by the wall clock), so each replay is
// held to the run that recorded it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "launch/GameLauncher.h"
#include "launch/HeadlessMatch.h"
#include "launch/HeadlessReplay.h"
#include "onlinematch/OnlineMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "replay/ReplayStore.h"
#include "replay/RoomRecording.h"
#include "scenes/MatchesScreen.h"
#include "scenes/MenuScreens.h"
#include "scenes/ReplayScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/FreeUdpPort.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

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

// Host and guest, each its own process, play one match through a rooms server on
// 127.0.0.1; each keeps its replay in its own data folder.
struct OnlinePair {
  test::TempFolder folder;
  std::unique_ptr<test::GameProcess> server, host, guest;

  bool Play() {
    using std::chrono::seconds;
    const int port = test::FreeUdpPort();
    EXPECT_GT(port, 0);
    server = std::make_unique<test::GameProcess>(
        std::vector<std::string>{"--bind", "127.0.0.1", "--port", std::to_string(port), "--worker-ports", "any"},
        RP_SERVER_BINARY);
    if (!server->WaitForOutput("port " + std::to_string(port), seconds(10))) {
      ADD_FAILURE() << server->output();
      return false;
    }
    const auto device = [&](const std::string& role, int seed) {
      const std::string dir = (folder.path() / role).string();
      return std::make_unique<test::GameProcess>(std::vector<std::string>{
          "--headless", "--autopilot", "--online", role, "--server", "127.0.0.1:" + std::to_string(port), "--room",
          "Replayed", "--seed", std::to_string(seed), "--pace", "16", "--config-dir", dir, "--data-dir", dir});
    };
    host = device("host", 5);
    if (!host->WaitForOutput("waiting for a second player", seconds(30))) {
      ADD_FAILURE() << host->output();
      return false;
    }
    guest = device("join", 6);
    const auto hostStatus = host->WaitForExit(seconds(240));
    const auto guestStatus = guest->WaitForExit(seconds(30));
    EXPECT_TRUE(hostStatus && guestStatus) << host->output() << "\n----\n" << guest->output();
    EXPECT_EQ(hostStatus.value_or(-1), 0) << host->output();
    EXPECT_EQ(guestStatus.value_or(-1), 0) << guest->output();
    return hostStatus == 0 && guestStatus == 0;
  }
  std::filesystem::path ReplayOf(const std::string& role) const { return OnlyReplayIn(folder.path() / role); }
};

// Host and guest, each its own process, play through a rooms server on 127.0.0.1 and keep
// their replays: the referee's view of each device. Which rallies they play differs from one
// run to the next (their frames are paced by the wall clock), so each replay is held to the
// run that recorded it: re-simulated, it prints byte for byte the rally lines and the result
// that side printed. A recording the match no longer fits is refused.
TEST(OnlineReplay, EachSidePrintsWhatItPrintedAndAnAlteredRecordingIsRefused) {
  OnlinePair pair;
  ASSERT_TRUE(pair.Play());

  test::StoreSandbox sandbox;
  struct Side {
    const char* role;
    const std::string& output;
    const char* opponent;  // how the other device names itself
  };
  for (const Side side : {Side{"host", pair.host->output(), "Guest "}, Side{"join", pair.guest->output(), "Host "}}) {
    SCOPED_TRACE(side.role);
    const std::string printed = RallyAndResultLines(side.output);
    ASSERT_NE(printed.find(" rallies; match time "), std::string::npos) << side.output;
    const std::filesystem::path file = pair.ReplayOf(side.role);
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
  const std::filesystem::path hostFile = pair.ReplayOf("host");
  std::optional<Replay> altered = ReadReplayFile(hostFile, nullptr);
  ASSERT_TRUE(altered);
  altered->room = WithoutFirstTaken(*altered, std::uint8_t(online::MatchMessageType::Hit));
  const std::filesystem::path alteredFile = pair.folder.path() / "altered.replay";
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

// MATCHES plays a kept online match as its device saw it: the stand-in for the network in
// the replay scene gives the match what the room told it, and the rallies end as they did.
TEST(OnlineReplay, MatchesPlaysAKeptOnlineMatchAsItsDevicePrintedIt) {
  OnlinePair pair;
  ASSERT_TRUE(pair.Play());
  const std::string printed = RallyAndResultLines(pair.guest->output());
  const std::string rallyLines = printed.substr(0, printed.rfind('\n', printed.size() - 2) + 1);
  ASSERT_NE(rallyLines.find("rally 1 ("), std::string::npos) << printed;

  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  std::string why;
  const std::optional<Replay> replay = ReadReplayFile(pair.ReplayOf("join"), &why);
  ASSERT_TRUE(replay) << why;
  ASSERT_TRUE(KeepReplay(*replay));
  Engine engine(EngineOptions{.headless = true, .seed = 3});
  LaunchOptions options;
  options.headless = true;
  ASSERT_TRUE(AddSubsystems(engine, options));
  RegisterGameScenes(engine.scenes(), options);
  StartFirstScene(engine, options);
  engine.scenes().active()->FindComponent<MenuScreens>()->Show(MatchesScreen::kScreen);
  engine.RunFrame();
  const MatchesScreen* matches = engine.scenes().active()->FindComponent<MatchesScreen>();
  ASSERT_TRUE(matches);
  ASSERT_EQ(matches->kept().size(), 1u);
  const MatchesLine line = MakeMatchesLine(matches->kept()[0].replay);
  EXPECT_TRUE(line.playable);
  EXPECT_EQ(line.mode, "ONLINE");
  EXPECT_EQ(line.players, replay->players);
  EXPECT_EQ(line.result, replay->result);

  Object* entry = nullptr;
  for (const auto& o : engine.scenes().active()->objects())
    if (o->name == "MatchEntry 0" && !o->destroyed()) entry = o.get();
  ASSERT_TRUE(entry);
  std::ostringstream shown;
  std::streambuf* before = std::cout.rdbuf(shown.rdbuf());
  entry->GetComponent<Button>()->onClick.Invoke();
  engine.RunFrame();
  const bool replaying = engine.scenes().activeIndex() == kReplayScene;
  bool ended = false;
  for (int i = 0; replaying && i < 60 * 60 * 20 && !ended; ++i) {
    engine.RunPacedFrame();
    for (const auto& o : engine.scenes().active()->objects())
      if (o->name == "ReplayStatus" && o->GetComponent<Text>()->text == "END OF THE REPLAY") ended = true;
  }
  std::cout.rdbuf(before);
  ASSERT_TRUE(replaying);
  ASSERT_TRUE(ended);
  EXPECT_EQ(shown.str(), rallyLines);
  const Points* points = engine.scenes().active()->FindComponent<Points>();
  ASSERT_TRUE(points);
  EXPECT_EQ(MatchResultText(points->redWonLast(), {{points->finishedGames().at(0).red, points->finishedGames().at(0).blue}}),
            replay->result);
}

}  // namespace
