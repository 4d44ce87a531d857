#pragma once
// What the room told one device during an online match, frame by frame: the wall clock the
// match measures its network times on, the connection's state when it changed, the rooms
// client's notifications (a player left, the connection failed, ...), every match message
// the match took from its inbox, and a checksum of each reliable message it sent. With the
// device's own input and frame clock, that is all an online match reads from outside, so a
// stand-in that hands these back plays the match again as that device saw it.
//
// Encoding: the state at the start (see below), then one record per frame in which anything
// but the clock's usual advance happened (the frame before the first is at the start clock
// and its clock advance 0): the varint gap in frames since the previous record (the first
// counts from frame -1, so it is at least 1), a byte of what follows (bit 0 the clock, bit 1
// the state, bit 2 notifications, bit 3 messages taken, bit 4 checksums of messages sent;
// other bits never set, and a record has at least one), then in that order:
//   clock          the zigzag varint change of the frame's clock advance (ms); a frame
//                  without it advances as much as the frame before
//   state          u8 ClientState, u8 bits (0 connected and ready, 1 in a room, 2 the
//                  room's master, 3 a room follows), varint local id, and the room: name,
//                  varint most players, u8 bits (0 open, 1 visible), varint master, varint
//                  count and per player varint id and name
//   notifications  varint count; per one u8 kind and its fields (a player: varint id and
//                  name; a failure: u16 code and message; a connection failure: message)
//   messages       varint count; per one varint sender, u8 type, u8 delivery, varint length
//                  and the payload
//   sent           varint count; per one u32 checksum (Fnv32 of the type and the payload)
// The start: zigzag varint of the start clock (ms), then a state as above.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetClient.h"
#include "platform/net/NetTypes.h"

namespace rp {

// The connection as the match can ask about it.
struct RoomState {
  net::ClientState state = net::ClientState::Disconnected;
  bool connectedAndReady = false;
  bool inRoom = false;
  bool master = false;
  net::ClientId localId = net::kNoClient;
  std::optional<net::CurrentRoom> room;
  bool operator==(const RoomState& other) const;
};

// One notification of the rooms client, as a listener hears it.
struct RoomNotice {
  enum class Kind : std::uint8_t {
    ConnectedToMaster = 1,
    ConnectionFailed = 2,
    JoinRoomFailed = 3,
    JoinedRoom = 4,
    PlayerEntered = 5,
    PlayerLeft = 6,
    MasterSwitched = 7,
  };
  Kind kind = Kind::ConnectedToMaster;
  net::RoomPlayer player;  // entered, left, the new master
  net::RoomFailure failure = net::RoomFailure::NotFound;
  std::string message;     // connection failed, join failed
  bool operator==(const RoomNotice&) const = default;
};

// One frame of the recording.
struct RoomFrame {
  std::int64_t clockMs = 0;            // the wall clock this frame (ms)
  std::optional<RoomState> state;      // when it changed this frame
  std::vector<RoomNotice> notices;     // in the order they came
  std::vector<net::RoomMessage> taken; // the match's messages taken from its inbox
  std::vector<std::uint32_t> sent;     // checksums of the reliable messages it sent
};

// The checksum a sent message is known by.
std::uint32_t SentChecksum(std::uint8_t type, std::span<const std::uint8_t> payload);

class RoomRecorder {
 public:
  RoomRecorder(std::int64_t startMs, const RoomState& start);
  // Closes the frame being gathered and opens the next (at the same clock until told).
  void EndFrame();
  // What the frame being gathered holds.
  void Clock(std::int64_t ms) { frame_.clockMs = ms; }
  void State(const RoomState& state);
  void Notice(RoomNotice notice) { frame_.notices.push_back(std::move(notice)); }
  void Taken(const net::RoomMessage& message) { frame_.taken.push_back(message); }
  void Sent(std::uint32_t checksum) { frame_.sent.push_back(checksum); }

  std::uint32_t frames() const { return frames_; }
  // The clock of the frame being gathered (the start's until told otherwise).
  std::int64_t clockMs() const { return frame_.clockMs; }
  // The bytes of the frames closed so far.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  RoomFrame frame_;
  RoomState state_;
  std::int64_t previousMs_ = 0;
  std::int64_t previousAdvance_ = 0;
  std::uint32_t frames_ = 0;
  std::int64_t lastRecord_ = -1;
};

// A decoded recording, checked whole: every record inside the frame count, counts and
// strings within bounds, payloads no longer than a room message, no stray bits, no record
// that says nothing. Plays it back one frame at a time.
class RoomPlayback {
 public:
  static std::optional<RoomPlayback> Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames);

  const RoomState& start() const { return start_; }
  std::int64_t startMs() const { return startMs_; }
  // The next frame; false once every frame has been played.
  bool Next(RoomFrame& out);
  std::uint32_t frames() const { return frames_; }
  std::uint32_t played() const { return played_; }

 private:
  struct Record {
    std::uint32_t frame = 0;
    bool clock = false;
    std::int64_t advance = 0;
    RoomFrame what;
  };
  std::vector<Record> records_;
  RoomState start_;
  std::int64_t startMs_ = 0;
  std::uint32_t frames_ = 0;
  std::uint32_t played_ = 0;
  std::size_t next_ = 0;
  std::int64_t clockMs_ = 0;
  std::int64_t advance_ = 0;
};

}  // namespace rp
