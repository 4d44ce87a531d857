#pragma once
// A replay: everything needed to play a match again exactly as it went, and a line of what
// it was for the MATCHES list. The simulation is deterministic for its start values, its
// generator's state and its input, so the file holds those and no positions at all:
//   the game version and a checksum of each data file the rules read (a replay of another
//   version or other data is refused, not played wrongly), what was played (mode, seed, the
//   match options), every register value at the start (match configuration, line-up,
//   career), the engine generator's state and the clock at the start, every frame's
//   input actions (InputRecording.h) and, from format 2 on, every frame's clock
//   (ClockRecording.h: a windowed match's frames run uneven numbers of steps) and, from
//   format 3 on, what the room told an online match's device (RoomRecording.h; empty for a
//   match on one device).
//
// Layout (little-endian): "RPRY", a u16 format version, then the fields in the order of
// struct Replay (strings and counts as varints, the generator state as u64 words), the frame
// count and the recording's length and bytes, then (format 2) the clock recording's length and
// bytes, then (format 3) the room recording's length and bytes. Nothing may follow. Format 1
// files (no clock: every frame one step) and format 2 files (no room) are still read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/RegisterSnapshot.h"

namespace rp {

inline constexpr std::uint16_t kReplayFormatVersion = 3;
// The largest replay file read (a day-long match with every stick moving every frame is
// well below it).
inline constexpr std::size_t kMaxReplayBytes = 16u * 1024u * 1024u;

enum class ReplayKind : std::uint8_t { Singles = 1, Doubles = 2, Footwork = 3, Racquet = 4, Online = 5 };
const char* ReplayKindName(ReplayKind kind);  // "singles", "doubles", ...

struct DataChecksum {
  std::string file;  // "players.toml"
  std::uint64_t checksum = 0;
  bool operator==(const DataChecksum&) const = default;
};

struct Replay {
  std::uint16_t format = kReplayFormatVersion;  // as read; written back the same
  std::string gameVersion;
  std::vector<DataChecksum> data;
  ReplayKind kind = ReplayKind::Singles;
  std::uint64_t seed = 0;
  // The run's own options, as the command line gave them.
  std::int32_t difficulty = 0;
  std::int32_t doublesMode = 0;  // DoublesMode as a number
  std::int32_t points = 0;
  std::int32_t games = 0;
  std::int32_t feeds = 0;          // racquet drill
  std::uint8_t feedShots = 7;      // racquet drill: bit 0 clears, 1 smashes, 2 drops
  float autopilotSkill = 0.5f;
  bool autopilot = true;           // whether the person slots were played by the autopilot
  std::int64_t recordedAt = 0;     // UTC seconds since 1970
  std::string players;             // "You vs Computer (Medium)"
  std::string result;              // "Red wins 1-0 (21-15)"; empty until the end
  RegisterSnapshot startValues;
  std::vector<std::uint64_t> randomState;  // the engine generator's words (none: seeded from `seed`)
  double startTime = 0.0;          // the match clock at the first frame (s)
  std::uint32_t frames = 0;
  std::vector<std::uint8_t> input; // InputRecording's bytes
  std::vector<std::uint8_t> clock; // ClockRecording's bytes (format 2; empty: one step a frame)
  std::vector<std::uint8_t> room;  // RoomRecording's bytes (format 3; online matches only)
};

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
// nullopt, with the reason in `why`, when the bytes are not a whole, sound replay file of
// this format (the recording is decoded and checked too).
std::optional<Replay> ParseReplay(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

}  // namespace rp
