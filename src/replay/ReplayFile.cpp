/*
 * Turns a Replay into the bytes of a replay file and back. EncodeReplay and ParseReplay go through
 * the same fields in the same order, with no tags between them, so a field added to one must be
 * added to the other at the same place and under a new format number. Parsing also judges what it
 * reads: ranges are checked and the input, clock and room recordings are test-decoded before a
 * Replay is handed out.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "replay/ClockRecording.h"
#include "replay/InputRecording.h"
#include "replay/ReplayBytes.h"
#include "replay/RoomRecording.h"

namespace rp {
namespace {

constexpr std::uint8_t kMagic[4] = {'R', 'P', 'R', 'Y'};
// These limits are applied when reading only. EncodeReplay does not check them, so a replay must
// fit them to be readable again.
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxDataFiles = 32;
constexpr std::size_t kMaxRegisterValues = 1024;
constexpr std::size_t kMaxRandomWords = 1024;

// The numbers are the positions of the types in RegisterCopy, because WriteValue stores
// value.index(). Reordering that variant would change the meaning of files already written.
enum class ValueKind : std::uint8_t { Bool = 0, Int = 1, Float = 2, String = 3, OptionalString = 4, DrillLanding = 5 };

void WriteValue(ReplayWriter& w, const RegisterCopy& value) {
  w.U8(std::uint8_t(value.index()));
  std::visit(
      [&w](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) w.U8(v ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>) w.U32(std::uint32_t(v));
        else if constexpr (std::is_same_v<T, float>) w.U32(std::bit_cast<std::uint32_t>(v));
        else if constexpr (std::is_same_v<T, std::string>) w.String(v);
        else if constexpr (std::is_same_v<T, DrillLanding>) w.U8(std::uint8_t(v));
        else {
          // Only the optional string is left here. The presence byte keeps a missing string apart
          // from an empty one.
          w.U8(v ? 1 : 0);
          if (v) w.String(*v);
        }
      },
      value);
}

// Gives nullopt for an unknown kind or a value out of range, but not for a cut file: past the end
// U8() returns 0, which reads as a Bool of false. The caller has to test ok() for that.
std::optional<RegisterCopy> ReadValue(ReplayReader& r) {
  switch (ValueKind(r.U8())) {
    case ValueKind::Bool: {
      const std::uint8_t b = r.U8();
      if (b > 1) return std::nullopt;
      return RegisterCopy(b == 1);
    }
    // Undoes the writer's cast to unsigned: -1 is stored as four 0xFF bytes and comes back as -1.
    case ValueKind::Int: return RegisterCopy(int(std::int32_t(r.U32())));
    case ValueKind::Float: {
      const float f = std::bit_cast<float>(r.U32());
      if (!std::isfinite(f)) return std::nullopt;
      return RegisterCopy(f);
    }
    case ValueKind::String: return RegisterCopy(r.String(kMaxText));
    case ValueKind::OptionalString: {
      const std::uint8_t has = r.U8();
      if (has > 1) return std::nullopt;
      if (!has) return RegisterCopy(std::optional<std::string>());
      return RegisterCopy(std::optional<std::string>(r.String(kMaxText)));
    }
    case ValueKind::DrillLanding: {
      const std::uint8_t landed = r.U8();
      // Resetting has to stay the highest value of DrillLanding for this bound to let the others
      // through.
      if (landed > std::uint8_t(DrillLanding::Resetting)) return std::nullopt;
      return RegisterCopy(DrillLanding(landed));
    }
  }
  // A kind byte above 5 matches no case and ends here.
  return std::nullopt;
}

}  // namespace

const char* ReplayKindName(ReplayKind kind) {
  switch (kind) {
    case ReplayKind::Singles: return "singles";
    case ReplayKind::Doubles: return "doubles";
    case ReplayKind::Footwork: return "footwork drill";
    case ReplayKind::Racquet: return "racquet drill";
    case ReplayKind::Online: return "online";
  }
  return "?";
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
  ReplayWriter w;
  w.Bytes(kMagic);
  // A file read is written back in its own format when that format holds all it has.
  std::uint16_t format = kReplayFormatVersion;
  // A format 1 replay that has since been given a clock goes out in the newest format, as format 1
  // has no place for one.
  if (replay.format == 1 && replay.clock.empty() && replay.room.empty()) format = 1;
  if (replay.format == 2 && replay.room.empty()) format = 2;
  w.U16(format);
  w.String(replay.gameVersion);
  w.Varint(replay.data.size());
  for (const DataChecksum& d : replay.data) {
    w.String(d.file);
    w.U64(d.checksum);
  }
  w.U8(std::uint8_t(replay.kind));
  w.U64(replay.seed);
  w.U32(std::uint32_t(replay.difficulty));
  w.U32(std::uint32_t(replay.doublesMode));
  w.U32(std::uint32_t(replay.points));
  w.U32(std::uint32_t(replay.games));
  w.U32(std::uint32_t(replay.feeds));
  w.U8(replay.feedShots);
  // The bits are stored as they are, so the skill comes back exactly, with no rounding through
  // text.
  w.U32(std::bit_cast<std::uint32_t>(replay.autopilotSkill));
  w.U8(replay.autopilot ? 1 : 0);
  w.U64(std::uint64_t(replay.recordedAt));
  w.String(replay.players);
  w.String(replay.result);
  w.Varint(replay.startValues.size());
  for (const RegisterEntry& e : replay.startValues) {
    w.String(e.name);
    WriteValue(w, e.value);
  }
  w.Varint(replay.randomState.size());
  for (std::uint64_t word : replay.randomState) w.U64(word);
  w.U64(std::bit_cast<std::uint64_t>(replay.startTime));
  w.U32(replay.frames);
  // Each recording is preceded by its length in bytes, which is how the parser finds where the
  // next one starts.
  w.Varint(replay.input.size());
  w.Bytes(replay.input);
  // An older format leaves the field out altogether, its length included; the parser skips it by
  // the same test.
  if (format >= 2) {
    w.Varint(replay.clock.size());
    w.Bytes(replay.clock);
  }
  if (format >= 3) {
    w.Varint(replay.room.size());
    w.Bytes(replay.room);
  }
  return std::move(w.bytes());
}

std::optional<Replay> ParseReplay(std::span<const std::uint8_t> bytes, std::string* why) {
  const auto refuse = [why](const char* reason) -> std::optional<Replay> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() > kMaxReplayBytes) return refuse("it is too large to be a replay");
  ReplayReader r(bytes);
  const auto magic = r.Bytes(4);
  // ok() comes first: a file under four bytes gives an empty span, and std::equal finds an empty
  // range equal.
  if (!r.ok() || !std::equal(magic.begin(), magic.end(), kMagic)) return refuse("it is not a replay file");
  const std::uint16_t format = r.U16();
  if (!r.ok()) return refuse("it is cut short");
  if (format < 1 || format > kReplayFormatVersion) return refuse("it is a replay of another format");
  Replay out;
  out.format = format;
  out.gameVersion = r.String(kMaxText);
  const std::uint64_t files = r.VarintUpTo(kMaxDataFiles);
  // The ok() test ends the loop at the first failed read instead of adding empty entries up to the
  // count.
  for (std::uint64_t i = 0; i < files && r.ok(); ++i) {
    DataChecksum d;
    d.file = r.String(kMaxText);
    d.checksum = r.U64();
    out.data.push_back(std::move(d));
  }
  const std::uint8_t kind = r.U8();
  // A failed read leaves the kind at 0, so ok() decides which of the two reasons is given.
  if (kind < std::uint8_t(ReplayKind::Singles) || kind > std::uint8_t(ReplayKind::Online))
    return refuse(r.ok() ? "it holds an unknown kind of match" : "it is cut short");
  out.kind = ReplayKind(kind);
  out.seed = r.U64();
  out.difficulty = std::int32_t(r.U32());
  out.doublesMode = std::int32_t(r.U32());
  out.points = std::int32_t(r.U32());
  out.games = std::int32_t(r.U32());
  out.feeds = std::int32_t(r.U32());
  out.feedShots = r.U8();
  out.autopilotSkill = std::bit_cast<float>(r.U32());
  const std::uint8_t autopilot = r.U8();
  out.autopilot = autopilot == 1;
  out.recordedAt = std::int64_t(r.U64());
  out.players = r.String(kMaxText);
  out.result = r.String(kMaxText);
  // Tested before the options are judged, so the zeros of a cut file are not reported as options
  // out of range.
  if (!r.ok()) return refuse("it is cut short or damaged");
  // NaN is false in both range comparisons, so the skill needs the isfinite test as well.
  if (autopilot > 1 || out.feedShots > 7 || !std::isfinite(out.autopilotSkill) || out.autopilotSkill < 0.0f ||
      out.autopilotSkill > 1.0f || out.difficulty < 0 || out.difficulty > 6 || out.doublesMode < 0 ||
      out.doublesMode > 2 || out.points < 0 || out.points > 21 || out.games < 0 || out.games > 3 || out.feeds < 0 ||
      out.feeds > 100000)
    return refuse("its match options are out of range");
  // A count over the limit comes back as 0 and fails the reader, so the loop is passed over and
  // the ok() test after the recordings refuses the file.
  const std::uint64_t values = r.VarintUpTo(kMaxRegisterValues);
  for (std::uint64_t i = 0; i < values && r.ok(); ++i) {
    RegisterEntry e;
    e.name = r.String(kMaxText);
    std::optional<RegisterCopy> value = ReadValue(r);
    if (!value) return refuse("it holds a damaged match value");
    e.value = std::move(*value);
    out.startValues.push_back(std::move(e));
  }
  const std::uint64_t words = r.VarintUpTo(kMaxRandomWords);
  for (std::uint64_t i = 0; i < words && r.ok(); ++i) out.randomState.push_back(r.U64());
  out.startTime = std::bit_cast<double>(r.U64());
  out.frames = r.U32();
  const std::uint64_t inputBytes = r.VarintUpTo(kMaxReplayBytes);
  // This and the two spans below are views into `bytes`; they are copied into the replay only once
  // all checks have passed.
  const auto input = r.Bytes(std::size_t(inputBytes));
  // Stays empty for a format 1 file, and ClockPlayback::Decode is still called with it.
  std::span<const std::uint8_t> clock;
  if (format >= 2) {
    const std::uint64_t clockBytes = r.VarintUpTo(kMaxReplayBytes);
    clock = r.Bytes(std::size_t(clockBytes));
  }
  std::span<const std::uint8_t> room;
  if (format >= 3) {
    const std::uint64_t roomBytes = r.VarintUpTo(kMaxReplayBytes);
    room = r.Bytes(std::size_t(roomBytes));
  }
  if (!r.ok()) return refuse("it is cut short or damaged");
  // With no byte left over, the recordings' lengths account for the whole file.
  if (!r.atEnd()) return refuse("it has bytes after its end");
  if (!std::isfinite(out.startTime) || out.startTime < 0.0 || out.startTime > 1e9)
    return refuse("its start time is out of range");
  // Checked before the decoders run, since each of them is given this count.
  if (out.frames > kMaxRecordedFrames) return refuse("it is longer than any match");
  if (!InputPlayback::Decode(input, out.frames)) return refuse("its recorded input is damaged");
  if (!ClockPlayback::Decode(clock, out.frames)) return refuse("its recorded clock is damaged");
  // An online match has its room; a match on one device has none.
  if ((out.kind == ReplayKind::Online) != !room.empty()) return refuse("its recorded room does not fit its kind");
  // An empty room at this point means the match was not online, so there is nothing to decode.
  // Formats 1 and 2 carry no room, so an online match in either has already been refused above.
  if (!room.empty() && !RoomPlayback::Decode(room, out.frames)) return refuse("its recorded room is damaged");
  out.input.assign(input.begin(), input.end());
  out.clock.assign(clock.begin(), clock.end());
  out.room.assign(room.begin(), room.end());
  return out;
}

}  // namespace rp
