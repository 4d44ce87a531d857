// The replay file is outside data: whatever the bytes, the reader either gives back exactly
// what was written or refuses with a reason, and never reads past the end.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "replay/ClockRecording.h"
#include "replay/InputRecording.h"
#include "replay/RegisterSnapshot.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayFile.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// Only the given player gets input; the other slots stay zero. Held and down are set apart from
// each other, so a test can build a press that is down but not held, as the player 3 frame below
// does.
InputFrame Frame(float h, float v, bool clearHeld, bool clearDown, int player = 0) {
  InputFrame f{};
  f[std::size_t(player)].axes = {h, v};
  f[std::size_t(player)].held[ButtonIndex(Action::Clear)] = clearHeld;
  f[std::size_t(player)].down[ButtonIndex(Action::Clear)] = clearDown;
  return f;
}

// Axes are compared as bit patterns because -0.0f == 0.0f is true for floats: an ordinary
// comparison would let a lost sign through, and the replay would no longer be bit for bit.
bool SameBits(const InputFrame& a, const InputFrame& b) {
  for (int p = 0; p < kInputPlayers; ++p) {
    for (int x = 0; x < kAxisCount; ++x)
      if (std::bit_cast<std::uint32_t>(a[p].axes[x]) != std::bit_cast<std::uint32_t>(b[p].axes[x])) return false;
    if (a[p].held != b[p].held || a[p].down != b[p].down) return false;
  }
  return true;
}

TEST(InputRecording, GivesBackEveryFrameBitForBit) {
  // The steps cover an axis change, a press, a release of down while held stays, an unchanged
  // frame, a negative zero and a change of player. The last two frames are both all zero, so the
  // ninth adds nothing to the bytes.
  const std::vector<InputFrame> frames = {
      Frame(0, 0, false, false),       Frame(0.25f, -1, false, false), Frame(0.25f, -1, true, true),
      Frame(0.25f, -1, true, false),   Frame(0.25f, -1, true, false),  Frame(-0.0f, -1, false, false),
      Frame(1, 0.5f, false, true, 3),  Frame(0, 0, false, false, 2),    Frame(0, 0, false, false)};
  InputRecorder recorder;
  for (const InputFrame& f : frames) recorder.Add(f);
  // The frame count has to travel beside the bytes: unchanged frames at the end leave no record,
  // so the bytes alone cannot tell where the recording stops.
  std::optional<InputPlayback> playback = InputPlayback::Decode(recorder.bytes(), recorder.frames());
  ASSERT_TRUE(playback);
  for (const InputFrame& expected : frames) {
    InputFrame got{};
    ASSERT_TRUE(playback->Next(got));
    EXPECT_TRUE(SameBits(got, expected));
  }
  InputFrame past{};
  EXPECT_FALSE(playback->Next(past));
}

TEST(InputRecording, StillFramesCostNothing) {
  InputRecorder still;
  // The recorder starts from neutral input, so even the first neutral frame is no change and 36000
  // of them write nothing.
  for (int i = 0; i < 36000; ++i) still.Add(InputFrame{});
  EXPECT_TRUE(still.bytes().empty());
  InputRecorder once;
  once.Add(InputFrame{});
  once.Add(Frame(0.5f, 0, false, false));
  // Holding a stick still is as cheap as not touching it: only the one change at frame 1 is
  // written, 1 + 1 + 1 + 4 = 7 bytes.
  for (int i = 0; i < 36000; ++i) once.Add(Frame(0.5f, 0, false, false));
  // gap, player bits, what changed, one axis
  EXPECT_EQ(once.bytes().size(), 1u + 1u + 1u + 4u);
}

TEST(InputRecording, RefusesRecordsOutsideItsFramesOrOutOfRange) {
  InputRecorder recorder;
  recorder.Add(InputFrame{});
  recorder.Add(Frame(0.5f, 0, true, true));
  EXPECT_TRUE(InputPlayback::Decode(recorder.bytes(), 2));
  EXPECT_FALSE(InputPlayback::Decode(recorder.bytes(), 1));  // the change is at frame 1
  std::vector<std::uint8_t> bytes = recorder.bytes();
  const float big = 2.0f;
  // Bytes 0 to 2 are the gap, the player bits and what changed, so the 0.5 written for the first
  // axis starts at byte 3.
  std::memcpy(&bytes[3], &big, 4);  // an axis beyond −1..1
  EXPECT_FALSE(InputPlayback::Decode(bytes, 2));
  // A gap of 1 fits easily within five frames, so the refusal has to come from the empty player
  // bits and not from the frame count.
  const std::vector<std::uint8_t> noPlayer = {1, 0};
  EXPECT_FALSE(InputPlayback::Decode(noPlayer, 5));
  const std::vector<std::uint8_t> zeroGap = {0, 1, 4, 0};
  EXPECT_FALSE(InputPlayback::Decode(zeroGap, 5));
  const std::vector<std::uint8_t> unknownBits = {1, 1, 8};
  EXPECT_FALSE(InputPlayback::Decode(unknownBits, 5));
}

// Leaves pointsToWin at 21 in the global register, so a test that reads the register afterwards
// must reset it first. The room is left unset, which the older formats need because they cannot
// store one.
Replay Sample() {
  ResetRegisterForTests();
  PointsStatics::pointsToWin = 21;
  Replay r = NewReplay(ReplayKind::Doubles);
  // All eight bytes differ, so a seed cut to 32 bits or written in a mixed-up order cannot compare
  // equal.
  r.seed = 0xfedcba9876543210ull;
  r.difficulty = 3;
  r.doublesMode = 2;
  r.points = 21;
  r.games = 2;
  r.autopilotSkill = 0.75f;
  r.recordedAt = 1798675200;
  r.players = "Four autopilots";
  r.result = "Red wins 2-0 (21-19, 21-15)";
  r.startValues = CaptureRegister();
  r.randomState = {1, 2, 3};
  r.startTime = 12.5;
  InputRecorder recorder;
  recorder.Add(InputFrame{});
  recorder.Add(Frame(0.5f, -0.25f, true, true, 1));
  recorder.Add(Frame(0.5f, -0.25f, true, false, 1));
  // Ten more frames than were added: 3 + 10 = 13. They stand for unchanged input at the end, which
  // has a count but no bytes.
  r.frames = recorder.frames() + 10;
  r.input = recorder.bytes();
  ClockRecorder clock;
  for (const FrameClock c : {FrameClock{1, false}, FrameClock{2, false}, FrameClock{0, true}, FrameClock{1, false}})
    clock.Add(c);
  r.clock = clock.bytes();
  return r;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const Replay r = Sample();
  std::string why;
  const std::optional<Replay> back = ParseReplay(EncodeReplay(r), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->gameVersion, r.gameVersion);
  EXPECT_EQ(back->data, r.data);
  EXPECT_EQ(back->kind, ReplayKind::Doubles);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->difficulty, 3);
  EXPECT_EQ(back->doublesMode, 2);
  EXPECT_EQ(back->points, 21);
  EXPECT_EQ(back->games, 2);
  EXPECT_EQ(back->autopilotSkill, 0.75f);
  EXPECT_EQ(back->recordedAt, r.recordedAt);
  EXPECT_EQ(back->players, r.players);
  EXPECT_EQ(back->result, r.result);
  EXPECT_EQ(back->randomState, r.randomState);
  EXPECT_EQ(back->startTime, 12.5);
  EXPECT_EQ(back->frames, r.frames);
  EXPECT_EQ(back->input, r.input);
  EXPECT_EQ(back->clock, r.clock);
  // Two empty tracks would also compare equal above, so this makes sure a real clock was carried.
  EXPECT_FALSE(back->clock.empty());
  ASSERT_EQ(back->startValues.size(), r.startValues.size());
  const RegisterCopy* points = FindRegisterValue(back->startValues, "PointsStatics::pointsToWin");
  ASSERT_TRUE(points);
  EXPECT_EQ(std::get<int>(*points), 21);
  // Wipes the 21 that Sample() left behind, so the value checked next is the one RestoreRegister
  // wrote.
  ResetRegisterForTests();
  ASSERT_TRUE(RestoreRegister(back->startValues));
  EXPECT_EQ(PointsStatics::pointsToWin, 21);
  ResetRegisterForTests();
}

TEST(ReplayFile, RefusesEveryCutAndEveryAddition) {
  const std::vector<std::uint8_t> whole = EncodeReplay(Sample());
  // Every shorter length is tried, from an empty file to one byte short, so the cut falls inside
  // each field in turn, including the middle of numbers and strings.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    std::string why;
    EXPECT_FALSE(ParseReplay(std::span(whole.data(), n), &why)) << "cut to " << n;
    EXPECT_FALSE(why.empty());
  }
  std::vector<std::uint8_t> longer = whole;
  // Even a harmless zero is refused: the parser must end exactly where the data does.
  longer.push_back(0);
  std::string why;
  EXPECT_FALSE(ParseReplay(longer, &why));
  EXPECT_EQ(why, "it has bytes after its end");
}

TEST(ReplayFile, FilesOfEarlierFormatsStillReadAndWriteBackTheSame) {
  // Format 1 ends with the input (every frame of it ran one step), format 2 with the clock;
  // format 3 adds the room of an online match. Each newer track is one length varint more.
  struct Case {
    std::uint16_t format;
    bool clock;
    // How many bytes the same replay grows by in the current format. Format 1 lacks the clock and
    // room lengths, so 2; format 2 lacks only the room, so 1. An empty track costs just its
    // one-byte length.
    std::size_t shorterBy;
  };
  const std::vector<std::uint8_t> current = EncodeReplay(Sample());
  // The format number follows the four magic bytes, and its low byte comes first.
  ASSERT_EQ(current[4], kReplayFormatVersion);
  for (const Case c : {Case{1, false, 2}, Case{2, true, 1}}) {
    SCOPED_TRACE(c.format);
    Replay r = Sample();
    // Format 1 has no place for a clock, so a clock left here would be missing after reading and
    // the comparison below would fail.
    if (!c.clock) r.clock.clear();
    r.format = c.format;
    const std::vector<std::uint8_t> old = EncodeReplay(r);
    ASSERT_EQ(old[4], c.format);
    std::string why;
    const std::optional<Replay> back = ParseReplay(old, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->format, c.format);
    EXPECT_EQ(back->clock, r.clock);
    EXPECT_TRUE(back->room.empty());
    // The format read is kept in the replay, so writing it again does not turn an old file into a
    // new one.
    EXPECT_EQ(EncodeReplay(*back), old);
    r.format = kReplayFormatVersion;
    EXPECT_EQ(EncodeReplay(r).size(), old.size() + c.shorterBy);
  }
}

TEST(ReplayFile, RefusesOtherFilesWithTheirReason) {
  const std::vector<std::uint8_t> whole = EncodeReplay(Sample());
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    const char* reason;
  };
  const Case cases[] = {
      {"magic", 0, 'X', "it is not a replay file"},
      {"format version", 4, 9, "it is a replay of another format"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the one changed byte is the only cause of the
    // refusal.
    std::vector<std::uint8_t> bytes = whole;
    bytes[c.at] = c.value;
    std::string why;
    EXPECT_FALSE(ParseReplay(bytes, &why)) << c.name;
    EXPECT_EQ(why, c.reason) << c.name;
  }
  Replay wrongOptions = Sample();
  // EncodeReplay writes the value as it is; the range check belongs to the reader.
  wrongOptions.difficulty = 9;
  std::string why;
  EXPECT_FALSE(ParseReplay(EncodeReplay(wrongOptions), &why));
  EXPECT_EQ(why, "its match options are out of range");
}

TEST(ReplayFile, RegisterOfAnotherGameIsNotRestored) {
  ResetRegisterForTests();
  RegisterSnapshot snapshot = CaptureRegister();
  snapshot[0].name = "SomeoneElse::value";
  // Changed after the capture, so the snapshot does not hold this edit and the check below can
  // tell whether a refused restore wrote over it.
  PointsStatics::pointsToWin = 11;
  std::string why;
  EXPECT_FALSE(RestoreRegister(snapshot, &why));
  EXPECT_NE(why.find("SomeoneElse::value"), std::string::npos);
  EXPECT_EQ(PointsStatics::pointsToWin, 11);  // nothing written
  // A fresh capture has the right names again, so the missing last entry is the only thing wrong:
  // a snapshot must cover the whole register.
  snapshot = CaptureRegister();
  snapshot.pop_back();
  EXPECT_FALSE(RestoreRegister(snapshot, &why));
  ResetRegisterForTests();
}

}  // namespace
