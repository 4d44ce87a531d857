/*
 * Packs what a room connection did during a match into bytes, and unpacks it for playback. The
 * stream opens with the start clock and state; after that a frame gets a record only when
 * something happened or its clock changed pace. A record is the gap since the last one, a byte of
 * bits for the parts present, then those parts. Recorder and decoder follow the same running state
 * and clock advance, so both must change together. Decoding checks the whole stream at once, and
 * playback then only walks the decoded records.
 */
#include "replay/RoomRecording.h"

#include "platform/net/Messages.h"
#include "replay/InputRecording.h"
#include "replay/ReplayBytes.h"

namespace rp {
namespace {

// One bit for each part of a record. The parts are written and read in this order, and a byte with
// a bit outside these five (above 31) is refused.
constexpr std::uint8_t kClockBit = 1, kStateBit = 2, kNoticesBit = 4, kTakenBit = 8, kSentBit = 16;
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxPlayers = 64;
// More than a frame's inbox can hold (online/match's MatchInbox keeps 4096).
constexpr std::size_t kMaxPerFrame = 8192;
// A clock that moves more than a day in one frame, or starts beyond a century, is not one.
constexpr std::int64_t kMaxClockMs = 100ll * 365 * 24 * 3600 * 1000;
constexpr std::int64_t kMaxAdvanceMs = 24ll * 3600 * 1000;

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
std::uint64_t Zigzag(std::int64_t v) { return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63); }
std::int64_t Unzigzag(std::uint64_t v) { return std::int64_t(v >> 1) ^ -std::int64_t(v & 1); }

void WriteState(ReplayWriter& w, const RoomState& s) {
  w.U8(std::uint8_t(s.state));
  // Bit 8 tells the reader whether the room's fields follow. A ready client in a room it is not
  // master of, with the room known, gives 1 + 2 + 8 = 11.
  w.U8(std::uint8_t((s.connectedAndReady ? 1 : 0) | (s.inRoom ? 2 : 0) | (s.master ? 4 : 0) | (s.room ? 8 : 0)));
  w.Varint(s.localId);
  if (!s.room) return;
  w.String(s.room->name);
  w.Varint(std::uint64_t(s.room->maxPlayers));
  w.U8(std::uint8_t((s.room->open ? 1 : 0) | (s.room->visible ? 2 : 0)));
  w.Varint(s.room->master);
  w.Varint(s.room->players.size());
  for (const net::RoomPlayer& p : s.room->players) {
    w.Varint(p.id);
    w.String(p.name);
  }
}

// Reads the fields in exactly the order WriteState puts them. Unknown enum values and flag bits
// are refused on the spot; a failed read is caught by the r.ok() check at the end.
std::optional<RoomState> ReadState(ReplayReader& r) {
  RoomState s;
  const std::uint8_t state = r.U8();
  // Takes ConnectedToMaster as the highest state, so an enumerator added after it would be refused
  // until this bound moves.
  if (state > std::uint8_t(net::ClientState::ConnectedToMaster)) return std::nullopt;
  s.state = net::ClientState(state);
  const std::uint8_t bits = r.U8();
  if (bits & ~15u) return std::nullopt;
  s.connectedAndReady = bits & 1;
  s.inRoom = bits & 2;
  s.master = bits & 4;
  s.localId = net::ClientId(r.VarintUpTo(0xffffffffu));
  if (bits & 8) {
    net::CurrentRoom room;
    room.name = r.String(kMaxText);
    room.maxPlayers = int(r.VarintUpTo(kMaxPlayers));
    const std::uint8_t flags = r.U8();
    if (flags & ~3u) return std::nullopt;
    room.open = flags & 1;
    room.visible = flags & 2;
    room.master = net::ClientId(r.VarintUpTo(0xffffffffu));
    const std::uint64_t players = r.VarintUpTo(kMaxPlayers);
    // Also stops at the first failed read, so a cut-off file does not fill the list with blank
    // players.
    for (std::uint64_t i = 0; i < players && r.ok(); ++i) {
      net::RoomPlayer p;
      p.id = net::ClientId(r.VarintUpTo(0xffffffffu));
      p.name = r.String(kMaxText);
      room.players.push_back(std::move(p));
    }
    s.room = std::move(room);
  }
  if (!r.ok()) return std::nullopt;
  return s;
}

void WritePlayer(ReplayWriter& w, const net::RoomPlayer& p) {
  w.Varint(p.id);
  w.String(p.name);
}

void WriteNotice(ReplayWriter& w, const RoomNotice& n) {
  w.U8(std::uint8_t(n.kind));
  switch (n.kind) {
    case RoomNotice::Kind::ConnectedToMaster:
    case RoomNotice::Kind::JoinedRoom: break;
    case RoomNotice::Kind::ConnectionFailed: w.String(n.message); break;
    case RoomNotice::Kind::JoinRoomFailed:
      w.U16(std::uint16_t(n.failure));
      w.String(n.message);
      break;
    case RoomNotice::Kind::PlayerEntered:
    case RoomNotice::Kind::PlayerLeft:
    case RoomNotice::Kind::MasterSwitched: WritePlayer(w, n.player); break;
  }
}

std::optional<RoomNotice> ReadNotice(ReplayReader& r) {
  RoomNotice n;
  const std::uint8_t kind = r.U8();
  // Relies on these two being the first and last kinds. A new kind needs this range and both
  // switches extended.
  if (kind < std::uint8_t(RoomNotice::Kind::ConnectedToMaster) || kind > std::uint8_t(RoomNotice::Kind::MasterSwitched))
    return std::nullopt;
  n.kind = RoomNotice::Kind(kind);
  switch (n.kind) {
    case RoomNotice::Kind::ConnectedToMaster:
    case RoomNotice::Kind::JoinedRoom: break;
    case RoomNotice::Kind::ConnectionFailed: n.message = r.String(kMaxText); break;
    case RoomNotice::Kind::JoinRoomFailed:
      n.failure = net::RoomFailure(r.U16());
      n.message = r.String(kMaxText);
      break;
    case RoomNotice::Kind::PlayerEntered:
    case RoomNotice::Kind::PlayerLeft:
    case RoomNotice::Kind::MasterSwitched:
      n.player.id = net::ClientId(r.VarintUpTo(0xffffffffu));
      n.player.name = r.String(kMaxText);
      break;
  }
  if (!r.ok()) return std::nullopt;
  return n;
}

}  // namespace

bool RoomState::operator==(const RoomState& o) const {
  // Compares the room field by field. A field added to it but not here could change without the
  // recorder writing a new state.
  const auto sameRoom = [](const net::CurrentRoom& a, const net::CurrentRoom& b) {
    return a.name == b.name && a.maxPlayers == b.maxPlayers && a.open == b.open && a.visible == b.visible &&
           a.master == b.master && a.players == b.players;
  };
  return state == o.state && connectedAndReady == o.connectedAndReady && inRoom == o.inRoom && master == o.master &&
         localId == o.localId && room.has_value() == o.room.has_value() && (!room || sameRoom(*room, *o.room));
}

// The 32-bit FNV-1a hash over the type and then the payload, so the same payload under another
// type gives another value. Replays store these values, so changing the calculation would make old
// recordings appear to diverge.
std::uint32_t SentChecksum(std::uint8_t type, std::span<const std::uint8_t> payload) {
  std::uint32_t h = 2166136261u;
  const auto mix = [&h](std::uint8_t b) {
    h ^= b;
    h *= 16777619u;
  };
  mix(type);
  for (std::uint8_t b : payload) mix(b);
  return h;
}

RoomRecorder::RoomRecorder(std::int64_t startMs, const RoomState& start)
    : state_(start), previousMs_(startMs) {
  ReplayWriter w;
  w.Varint(Zigzag(startMs));
  WriteState(w, start);
  bytes_ = std::move(w.bytes());
  frame_.clockMs = startMs;
}

void RoomRecorder::State(const RoomState& state) {
  // An unchanged state is ignored unless this frame already holds another. If the state goes from
  // A to B and back to A within a frame, the last A must replace B, and EndFrame then writes no
  // state at all.
  if (state == state_ && !frame_.state) return;
  frame_.state = state;
}

void RoomRecorder::EndFrame() {
  const std::int64_t advance = frame_.clockMs - previousMs_;
  std::uint8_t what = 0;
  // Only a change of pace is stored, not the clock. At a steady 16 ms a frame nothing is written;
  // one frame of 17 ms writes +1, and the next of 16 ms writes -1.
  if (advance != previousAdvance_) what |= kClockBit;
  if (frame_.state && !(*frame_.state == state_)) what |= kStateBit;
  if (!frame_.notices.empty()) what |= kNoticesBit;
  if (!frame_.taken.empty()) what |= kTakenBit;
  if (!frame_.sent.empty()) what |= kSentBit;
  if (what != 0 && frames_ < kMaxRecordedFrames) {
    ReplayWriter w;
    w.Varint(std::uint64_t(std::int64_t(frames_) - lastRecord_));
    w.U8(what);
    if (what & kClockBit) w.Varint(Zigzag(advance - previousAdvance_));
    if (what & kStateBit) WriteState(w, *frame_.state);
    if (what & kNoticesBit) {
      w.Varint(frame_.notices.size());
      for (const RoomNotice& n : frame_.notices) WriteNotice(w, n);
    }
    if (what & kTakenBit) {
      w.Varint(frame_.taken.size());
      for (const net::RoomMessage& m : frame_.taken) {
        w.Varint(m.sender);
        w.U8(m.type);
        w.U8(std::uint8_t(m.delivery));
        w.Varint(m.payload.size());
        w.Bytes(m.payload);
      }
    }
    if (what & kSentBit) {
      w.Varint(frame_.sent.size());
      for (std::uint32_t c : frame_.sent) w.U32(c);
    }
    bytes_.insert(bytes_.end(), w.bytes().begin(), w.bytes().end());
    lastRecord_ = frames_;
  }
  if (what & kStateBit) state_ = *frame_.state;
  previousAdvance_ = advance;
  previousMs_ = frame_.clockMs;
  ++frames_;
  // The clock carries over into the next frame, so a frame in which it is not set counts as an
  // advance of 0 rather than a jump back to zero.
  const std::int64_t clock = frame_.clockMs;
  frame_ = RoomFrame{};
  frame_.clockMs = clock;
}

// Accepts only what the recorder could have written: besides broken bytes it refuses records that
// say nothing, such as an unchanged state or an empty list. The caller supplies the frame count,
// since the stream does not hold it.
std::optional<RoomPlayback> RoomPlayback::Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames) {
  if (frames > kMaxRecordedFrames) return std::nullopt;
  RoomPlayback out;
  out.frames_ = frames;
  ReplayReader r(bytes);
  out.startMs_ = Unzigzag(r.Varint());
  if (!r.ok() || out.startMs_ < -kMaxClockMs || out.startMs_ > kMaxClockMs) return std::nullopt;
  std::optional<RoomState> start = ReadState(r);
  if (!start) return std::nullopt;
  out.start_ = *start;
  out.clockMs_ = out.startMs_;
  // Starts one before the first frame, so a record on frame 0 has a gap of 1 and a gap of 0 would
  // name the same frame twice.
  std::int64_t frame = -1;
  std::int64_t advance = 0;
  RoomState state = out.start_;
  while (r.ok() && !r.atEnd()) {
    const std::uint64_t gap = r.VarintUpTo(kMaxRecordedFrames);
    // With 10 frames and the last record on frame 7, a gap of 2 reaches frame 9 and is accepted; a
    // gap of 3 is refused.
    if (gap == 0 || frame + std::int64_t(gap) >= std::int64_t(frames)) return std::nullopt;
    frame += std::int64_t(gap);
    Record rec;
    rec.frame = std::uint32_t(frame);
    const std::uint8_t what = r.U8();
    if (!r.ok() || what == 0 || (what & ~31u)) return std::nullopt;
    if (what & kClockBit) {
      const std::int64_t change = Unzigzag(r.Varint());
      if (change == 0) return std::nullopt;  // a clock record that changes nothing
      // Frames since the last record advanced as much as the one before; the totals stay small.
      if (change < -2 * kMaxAdvanceMs || change > 2 * kMaxAdvanceMs) return std::nullopt;
      advance += change;
      if (advance < -kMaxAdvanceMs || advance > kMaxAdvanceMs) return std::nullopt;
      rec.clock = true;
      rec.advance = advance;
    }
    if (what & kStateBit) {
      std::optional<RoomState> s = ReadState(r);
      // Compared with the state at this point of the stream, not with the start state, just as the
      // recorder compares.
      if (!s || *s == state) return std::nullopt;
      state = *s;
      rec.what.state = std::move(s);
    }
    if (what & kNoticesBit) {
      const std::uint64_t count = r.VarintUpTo(kMaxPerFrame);
      if (count == 0) return std::nullopt;
      for (std::uint64_t i = 0; i < count; ++i) {
        std::optional<RoomNotice> n = ReadNotice(r);
        if (!n) return std::nullopt;
        rec.what.notices.push_back(std::move(*n));
      }
    }
    if (what & kTakenBit) {
      const std::uint64_t count = r.VarintUpTo(kMaxPerFrame);
      if (count == 0) return std::nullopt;
      for (std::uint64_t i = 0; i < count && r.ok(); ++i) {
        net::RoomMessage m;
        m.sender = net::ClientId(r.VarintUpTo(0xffffffffu));
        m.type = r.U8();
        const std::uint8_t delivery = r.U8();
        // Checked before the cast, so no delivery beyond the known ones gets into a message.
        if (delivery > std::uint8_t(net::Delivery::Unreliable)) return std::nullopt;
        m.delivery = net::Delivery(delivery);
        const auto payload = r.Bytes(std::size_t(r.VarintUpTo(net::kMaxRoomPayload)));
        m.payload.assign(payload.begin(), payload.end());
        rec.what.taken.push_back(std::move(m));
      }
    }
    if (what & kSentBit) {
      const std::uint64_t count = r.VarintUpTo(kMaxPerFrame);
      if (count == 0) return std::nullopt;
      for (std::uint64_t i = 0; i < count && r.ok(); ++i) rec.what.sent.push_back(r.U32());
    }
    if (!r.ok()) return std::nullopt;
    out.records_.push_back(std::move(rec));
  }
  if (!r.ok()) return std::nullopt;
  // The clock may not leave its range anywhere: frames between records advance as the one
  // before them did.
  std::int64_t clock = out.startMs_, step = 0, at = -1;
  for (const Record& rec : out.records_) {
    // Adds the frames between two records in one step. From 1000 ms, with 16 ms set on frame 0 and
    // 20 ms on frame 3, the clock is 1016 after frame 0, gains 32 for frames 1 and 2, and reaches
    // 1068 at frame 3.
    clock += step * (std::int64_t(rec.frame) - at - 1);
    if (rec.clock) step = rec.advance;
    clock += step;
    at = rec.frame;
    if (clock < -kMaxClockMs || clock > kMaxClockMs) return std::nullopt;
  }
  // The frames after the last record keep its pace: with 10 frames and the last record on frame 3,
  // six more steps. Without records the step is 0 and the clock stands still.
  clock += step * (std::int64_t(frames) - at - 1);
  if (clock < -kMaxClockMs || clock > kMaxClockMs) return std::nullopt;
  return out;
}

bool RoomPlayback::Next(RoomFrame& out) {
  if (played_ >= frames_) return false;
  out = RoomFrame{};
  // Records are in rising frame order, so one index finds them all; a frame without a record gives
  // only its clock.
  if (next_ < records_.size() && records_[next_].frame == played_) {
    const Record& rec = records_[next_++];
    if (rec.clock) advance_ = rec.advance;
    out = rec.what;
  }
  clockMs_ += advance_;
  // Set after the record is copied in, because the copy overwrites the whole frame and a decoded
  // record holds no clock time, only an advance.
  out.clockMs = clockMs_;
  ++played_;
  return true;
}

}  // namespace rp
