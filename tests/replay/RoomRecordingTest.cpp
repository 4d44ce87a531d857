// The room recording of an online match is outside data too: it gives back every frame as
// it was gathered (clock, state, notices, messages taken, checksums sent) or refuses.
#include <gtest/gtest.h>

#include "platform/net/Messages.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayFile.h"
#include "replay/RoomRecording.h"

using namespace rp;

namespace {

// A made-up sequence of room frames is fed to a RoomRecorder, and RoomPlayback must hand back the
// same frames from the recorder's bytes and frame count. Frames() builds the sequence and Record()
// plays it into a recorder; both begin from the same clock and room state, which the comparison
// depends on. The tests then check the size of a quiet recording, the refusal of cut or malformed
// bytes, and how a replay file ties a recorded room to its kind.
RoomState InRoom(net::ClientId local, bool master, std::vector<net::RoomPlayer> players) {
  RoomState s;
  s.state = net::ClientState::ConnectedToMaster;
  s.connectedAndReady = true;
  s.inRoom = true;
  s.master = master;
  s.localId = local;
  net::CurrentRoom room;
  room.name = "Court";
  room.maxPlayers = 4;
  room.open = false;
  // The first player listed becomes the room's master; the id has to be read here, before the next
  // line moves the list away.
  room.master = players.empty() ? net::kNoClient : players.front().id;
  room.players = std::move(players);
  s.room = room;
  return s;
}

net::RoomMessage Message(net::ClientId sender, std::uint8_t type, std::vector<std::uint8_t> payload,
                         net::Delivery delivery = net::Delivery::Reliable) {
  net::RoomMessage m;
  m.sender = sender;
  m.type = type;
  m.payload = std::move(payload);
  m.delivery = delivery;
  return m;
}

bool Same(const net::RoomMessage& a, const net::RoomMessage& b) {
  return a.sender == b.sender && a.type == b.type && a.payload == b.payload && a.delivery == b.delivery;
}

// A made-up frame sequence with every kind of content, uneven clock advances and long
// stretches where nothing happens.
std::vector<RoomFrame> Frames() {
  const RoomState start = InRoom(2, false, {{1, "Host"}, {2, "Guest"}});
  std::vector<RoomFrame> frames;
  std::int64_t ms = 1'000'000;
  for (int i = 0; i < 400; ++i) {
    RoomFrame f;
    // The first 100 frames advance 16 ms each; after that an index divisible by 3 advances 17, so
    // the pace keeps changing. Frame 250 advances 16 + 9000 = 9016 ms at once.
    ms += i < 100 ? 16 : (i % 3 == 0 ? 17 : 16);
    if (i == 250) ms += 9000;  // the process was held up
    f.clockMs = ms;
    if (i == 3) f.taken.push_back(Message(1, 42, {1}));
    if (i == 4) {
      // Frame 4 holds several things together: a 34-byte unreliable message, a message with an
      // empty payload, and two checksums, one of them the largest 32-bit value.
      f.taken.push_back(Message(1, 43, std::vector<std::uint8_t>(34, 7), net::Delivery::Unreliable));
      f.taken.push_back(Message(1, 44, {}));
      f.sent = {0x12345678u, 0xffffffffu};
    }
    if (i == 260) {
      RoomNotice left;
      left.kind = RoomNotice::Kind::PlayerLeft;
      left.player = {1, "Host"};
      RoomNotice failed;
      failed.kind = RoomNotice::Kind::JoinRoomFailed;
      failed.failure = net::RoomFailure::Closed;
      failed.message = "the room is closed";
      f.notices = {left, failed};
      // Client 2 is left alone as master of a reopened room, so a new state falls in the same
      // frame as the two notices.
      RoomState alone = InRoom(2, true, {{2, "Guest"}});
      alone.room->open = true;
      f.state = alone;
    }
    if (i == 300) f.state = start;  // back as it was
    // The largest payload allowed sits in the last frame, so the recording ends in its bytes; the
    // refusal test below relies on that when it cuts one byte off the end.
    if (i == 399) f.taken.push_back(Message(1, 45, std::vector<std::uint8_t>(net::kMaxRoomPayload, 0xab)));
    frames.push_back(f);
  }
  return frames;
}

RoomRecorder Record(const std::vector<RoomFrame>& frames) {
  // This clock and state must equal those Frames() starts from: frame 0 is 16 ms after 1'000'000,
  // and playback is later asked for this very start.
  RoomRecorder recorder(1'000'000, InRoom(2, false, {{1, "Host"}, {2, "Guest"}}));
  for (const RoomFrame& f : frames) {
    recorder.Clock(f.clockMs);
    if (f.state) recorder.State(*f.state);
    for (const RoomNotice& n : f.notices) recorder.Notice(n);
    for (const net::RoomMessage& m : f.taken) recorder.Taken(m);
    for (std::uint32_t c : f.sent) recorder.Sent(c);
    // Called for empty frames too: they may leave no bytes, so the frame count is what tells the
    // playback that they happened.
    recorder.EndFrame();
  }
  return recorder;
}

TEST(RoomRecording, GivesBackEveryFrameAsGathered) {
  const std::vector<RoomFrame> frames = Frames();
  const RoomRecorder recorder = Record(frames);
  std::optional<RoomPlayback> playback = RoomPlayback::Decode(recorder.bytes(), recorder.frames());
  ASSERT_TRUE(playback);
  EXPECT_EQ(playback->start(), InRoom(2, false, {{1, "Host"}, {2, "Guest"}}));
  EXPECT_EQ(playback->startMs(), 1'000'000);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // A new frame for each step, so content left over from the previous one can't pass for decoded
    // content.
    RoomFrame got;
    ASSERT_TRUE(playback->Next(got));
    EXPECT_EQ(got.clockMs, frames[i].clockMs);
    EXPECT_EQ(got.state.has_value(), frames[i].state.has_value());
    if (got.state && frames[i].state) {
      EXPECT_EQ(*got.state, *frames[i].state);
    }
    EXPECT_EQ(got.notices, frames[i].notices);
    ASSERT_EQ(got.taken.size(), frames[i].taken.size());
    for (std::size_t m = 0; m < got.taken.size(); ++m) EXPECT_TRUE(Same(got.taken[m], frames[i].taken[m]));
    EXPECT_EQ(got.sent, frames[i].sent);
  }
  RoomFrame past;
  // All 400 frames have been taken, so one more call must report the end.
  EXPECT_FALSE(playback->Next(past));
  // A checksum tells messages apart by type and by payload.
  EXPECT_NE(SentChecksum(44, std::vector<std::uint8_t>{1, 2, 3}), SentChecksum(45, std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_NE(SentChecksum(44, std::vector<std::uint8_t>{1, 2, 3}), SentChecksum(44, std::vector<std::uint8_t>{1, 2, 4}));
}

TEST(RoomRecording, ASteadyClockAndAQuietRoomCostNothing) {
  RoomRecorder steady(500, RoomState{});
  const std::size_t header = steady.bytes().size();
  std::int64_t ms = 500;
  for (int i = 0; i < 36000; ++i) {
    steady.Clock(ms += 17);
    steady.State(RoomState{});  // unchanged: not written
    steady.EndFrame();
  }
  // One record when the advance first becomes 17 ms: the gap, what follows, the change.
  EXPECT_EQ(steady.bytes().size(), header + 3);
  std::optional<RoomPlayback> playback = RoomPlayback::Decode(steady.bytes(), steady.frames());
  ASSERT_TRUE(playback);
  RoomFrame f;
  for (int i = 0; i < 36000; ++i) ASSERT_TRUE(playback->Next(f));
  // 36000 advances of 17 ms make 612000, so the clock must end at 612500. Checking the last frame
  // is enough, as one lost or wrong advance on the way would shift it.
  EXPECT_EQ(f.clockMs, 500 + 36000 * 17);
}

TEST(RoomRecording, RefusesWhatARecorderNeverWrites) {
  const RoomRecorder recorder = Record(Frames());
  const std::vector<std::uint8_t>& whole = recorder.bytes();
  ASSERT_TRUE(RoomPlayback::Decode(whole, recorder.frames()));
  // Every cut short of the whole is refused or (cut between records) gives fewer frames'
  // content; none reads past its bytes. The last record's payload is cut here.
  for (std::size_t n = 0; n + 1 < whole.size(); n += 7)
    if (auto cut = RoomPlayback::Decode(std::span(whole.data(), n), recorder.frames())) {
      // A cut that is accepted is played to its end, so that its records are really read and the
      // loop is seen to finish.
      RoomFrame f;
      while (cut->Next(f)) {
      }
    }
  EXPECT_FALSE(RoomPlayback::Decode(std::span(whole.data(), whole.size() - 1), recorder.frames()));
  // The last record is at frame 399.
  EXPECT_FALSE(RoomPlayback::Decode(whole, 399));

  const std::size_t header = RoomRecorder(0, RoomState{}).bytes().size();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> records;
  };
  // Each row is one record placed after an empty recording's header: the gap, a byte of bits
  // telling what follows, then the content. Bit 1 is the clock, 2 the state, 4 notices, 8 messages
  // and 16 checksums, which leaves 32 as a stray bit. The last row has a gap of 20 where only 10
  // frames exist.
  const std::vector<Case> cases = {
      {"a record at no gap", {0, 1, 2}},
      {"a record saying nothing", {1, 0}},
      {"stray bits", {1, 32}},
      {"a clock change of nothing", {1, 1, 0}},
      {"an advance beyond a day", {1, 1, 0xff, 0xff, 0xff, 0xff, 0x0f}},
      {"no notices", {1, 4, 0}},
      {"an unknown notice", {1, 4, 1, 9}},
      {"no messages", {1, 8, 0}},
      {"an unknown delivery", {1, 8, 1, 1, 44, 2, 0}},
      {"a payload longer than a room message", {1, 8, 1, 1, 44, 0, 0x81, 0x08}},
      {"a state the same as before", {1, 2, 0, 0, 0}},
      {"a state of unknown bits", {1, 2, 2, 16, 0}},
      {"an unknown connection state", {1, 2, 3, 0, 0}},
      {"a record past the frames", {20, 16, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = RoomRecorder(0, RoomState{}).bytes();
    ASSERT_EQ(bytes.size(), header);
    bytes.insert(bytes.end(), c.records.begin(), c.records.end());
    EXPECT_FALSE(RoomPlayback::Decode(bytes, 10)) << c.name;
  }
  // The same record with a sound ending is taken: the table above is refused for its fault.
  std::vector<std::uint8_t> sound = RoomRecorder(0, RoomState{}).bytes();
  // One message: gap 1, bit 8, a count of 1, sender 1, type 44, delivery 0 and an empty payload.
  // It differs from the unknown delivery row only in the delivery byte, 0 instead of 2.
  for (std::uint8_t b : {1, 8, 1, 1, 44, 0, 0}) sound.push_back(b);
  EXPECT_TRUE(RoomPlayback::Decode(sound, 10));
}

TEST(RoomRecording, ReplayFilesHoldARoomOnlyForOnlineMatches) {
  const RoomRecorder recorder = Record(Frames());
  // This replay parses, and each refused one below is a copy of it with a single change, so the
  // reason given belongs to that change. EncodeReplay writes the bad ones as they are; the refusal
  // comes from ParseReplay.
  Replay online = NewReplay(ReplayKind::Online);
  online.frames = recorder.frames();
  online.room = recorder.bytes();
  std::string why;
  const std::optional<Replay> back = ParseReplay(EncodeReplay(online), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->room, online.room);

  Replay roomless = online;
  roomless.room.clear();
  EXPECT_FALSE(ParseReplay(EncodeReplay(roomless), &why));
  EXPECT_EQ(why, "its recorded room does not fit its kind");
  Replay local = online;
  local.kind = ReplayKind::Singles;
  EXPECT_FALSE(ParseReplay(EncodeReplay(local), &why));
  EXPECT_EQ(why, "its recorded room does not fit its kind");
  Replay damaged = online;
  damaged.room.push_back(0);  // a record at no gap
  EXPECT_FALSE(ParseReplay(EncodeReplay(damaged), &why));
  EXPECT_EQ(why, "its recorded room is damaged");
}

}  // namespace
