/*
 * Turns each kind of match message into payload bytes and back, and refuses payloads whose length
 * or numbers cannot belong to a match. Writing visits the variant and walks the kind's Fields with
 * a FieldWriter. Reading picks a decoder by the type byte, walks the same Fields with a
 * FieldReader, requires the payload to be used up exactly, and only then runs the kind's Check.
 * The type byte travels outside the payload, so a sender needs TypeOf beside EncodePayload. No
 * state is kept between calls, so a message is judged by its own numbers alone, not by what came
 * before it.
 */
#include "onlinematch/OnlineMessages.h"

#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <iterator>
#include <type_traits>
#include <utility>

namespace rp::online {
namespace {

// The hall around the court: anything a player or the shuttle can reach lies inside
// (units). The court is 13.4 long and 6.1 wide; a clear peaks below 12.
constexpr float kHallHalfLength = 20.0f;
// Measured along z, as the length is along x; both are distances from the origin, so the hall is
// 40 by 40.
constexpr float kHallHalfWidth = 20.0f;
constexpr float kHallFloor = -2.0f;
constexpr float kHallCeiling = 30.0f;
// Faster than any smash (units/s).
constexpr float kMaxSpeed = 120.0f;
// A match clock beyond this is not a match (s; about eleven days).
constexpr float kMaxClock = 1.0e6f;
constexpr int kMaxScore = 60;  // 21 points won by two ends by 30-29 at the longest; a margin
constexpr int kMaxGames = 3;
// Shots are numbered from 0, so 0 to 4 pass.
constexpr int kShotKinds = 5;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Slot(std::uint8_t s) { return s == 1 || s == 2; }
// Also tests flight times and rally lengths, so 0 has to pass.
bool Clock(float t) { return std::isfinite(t) && t >= 0.0f && t <= kMaxClock; }

// The fields of every message, in wire order, walked by the writer and the reader alike so
// the two never disagree. A field's C++ type sets its bytes: bytes and bools one, 16- and
// 32-bit numbers little-endian, floats by their bits, vectors float by float, a seat key as
// two 32-bit halves (high first), the template path a string of at most kMaxTemplatePath.
class FieldWriter {
 public:
  void operator()(std::uint8_t v) { w_.U8(v); }
  void operator()(bool v) { w_.Bool(v); }
  void operator()(std::uint16_t v) { w_.U16(v); }
  void operator()(std::uint32_t v) { w_.U32(v); }
  void operator()(std::uint64_t v) {
    // High half first: the key 0x0000000100000002 goes out as 1, then 2. The reader has to join
    // them in that order.
    w_.U32(static_cast<std::uint32_t>(v >> 32));
    w_.U32(static_cast<std::uint32_t>(v));
  }
  void operator()(float v) { w_.U32(std::bit_cast<std::uint32_t>(v)); }
  template <glm::length_t N>
  void operator()(const glm::vec<N, float>& v) {
    for (glm::length_t i = 0; i < N; ++i) (*this)(v[i]);
  }
  void Path(const std::string& path) { w_.String(path); }
  net::Bytes Take() { return w_.Take(); }

 private:
  net::ByteWriter w_;
};

// Reads what FieldWriter wrote; a read past the end fails the reader and leaves a zero.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> payload) : r_(payload) {}
  void operator()(std::uint8_t& v) { v = r_.U8(); }
  void operator()(bool& v) { v = r_.Bool(); }
  void operator()(std::uint16_t& v) { v = r_.U16(); }
  void operator()(std::uint32_t& v) { v = r_.U32(); }
  void operator()(std::uint64_t& v) {
    // Read in a statement of its own because C++ does not fix which operand of | is evaluated
    // first; two U32 calls in one expression could swap the halves. It is 64 bits wide so that the
    // shift by 32 is defined.
    const std::uint64_t high = r_.U32();
    v = (high << 32) | r_.U32();
  }
  void operator()(float& v) { v = std::bit_cast<float>(r_.U32()); }
  template <glm::length_t N>
  void operator()(glm::vec<N, float>& v) {
    for (glm::length_t i = 0; i < N; ++i) (*this)(v[i]);
  }
  void Path(std::string& path) { path = r_.String(kMaxTemplatePath); }
  const net::ByteReader& reader() const { return r_; }

 private:
  net::ByteReader r_;
};

// Ignores const, so one Fields overload takes both the const message being written and the mutable
// one being read, while still matching a single kind.
template <class M, class Kind>
concept MessageOf = std::same_as<std::remove_const_t<M>, Kind>;

// The order of calls in each Fields is the wire format. Moving, adding or retyping a field changes
// writer and reader together, but devices running different builds then no longer understand each
// other. A field left out here is never sent.
void Fields(auto& io, MessageOf<Instantiate> auto& m) {
  io.Path(m.path);
  io(m.position);
  io(m.rotation);
  io(m.group);
}
void Fields(auto& io, MessageOf<Ready> auto& m) { io(m.slot); }
void Fields(auto& io, MessageOf<MatchStart> auto& m) { io(m.server); }
void Fields(auto& io, MessageOf<PlayerState> auto& m) {
  io(m.slot);
  io(m.sequence);
  io(m.sentAt);
  io(m.position);
  io(m.velocity);
  io(m.animation);
}
void Fields(auto& io, MessageOf<Hit> auto& m) {
  io(m.slot);
  io(m.serve);
  io(m.shot);
  io(m.strokeState);
  io(m.shuttlePosition);
  io(m.shuttleVelocity);
  io(m.flightTime);
}
void Fields(auto& io, MessageOf<PointCall> auto& m) {
  io(m.rally);
  io(m.landedIn);
  io(m.landedIn2);
  io(m.landedOut);
  io(m.lastHitter);
  io(m.servedBy);
  io(m.nextServer);
  io(m.redScore);
  io(m.blueScore);
  io(m.redGames);
  io(m.blueGames);
  io(m.matchSeconds);
  io(m.shots);
  io(m.rallySeconds);
  io(m.matchOver);
}
// Seat and Rejoin have the same bytes, so only the type byte tells a key being given from a key
// being shown.
void Fields(auto& io, MessageOf<Seat> auto& m) { io(m.key); }
void Fields(auto& io, MessageOf<Rejoin> auto& m) { io(m.key); }
void Fields(auto& io, MessageOf<Resume> auto& m) {
  io(m.rally);
  io(m.server);
  io(m.redScore);
  io(m.blueScore);
  io(m.redGames);
  io(m.blueGames);
}

// What is wrong with a message read whole ("" when its numbers are fine).
std::string Check(const Instantiate& m) {
  if (m.path.empty()) return "an empty template path";
  if (!PlausiblePosition(m.position)) return "a position off the court";
  const float length = std::sqrt(m.rotation.x * m.rotation.x + m.rotation.y * m.rotation.y +
                                 m.rotation.z * m.rotation.z + m.rotation.w * m.rotation.w);
  // The finite test is needed: a NaN length makes the comparison false and would otherwise pass. A
  // length of 1.005 is accepted as rounding; 1.02 and an all-zero rotation are refused.
  if (!std::isfinite(length) || std::abs(length - 1.0f) > 0.01f) return "a rotation that is not a unit quaternion";
  if (m.group != 0) return "group " + std::to_string(m.group) + " (only group 0 is used)";
  return {};
}
// Slot 0 passes here, unlike in the messages tested with Slot.
std::string Check(const Ready& m) { return m.slot > 2 ? "slot " + std::to_string(m.slot) : std::string(); }
std::string Check(const MatchStart& m) {
  return !Slot(m.server) ? "server " + std::to_string(m.server) : std::string();
}
std::string Check(const PlayerState& m) {
  if (!Slot(m.slot)) return "slot " + std::to_string(m.slot);
  if (!Clock(m.sentAt)) return "a clock that is not a match time";
  if (!PlausiblePosition(m.position)) return "a position off the court";
  if (!PlausibleVelocity(m.velocity)) return "an impossible velocity";
  // Keeps the number a valid index into kAnimationStates.
  if (m.animation >= kAnimationStates.size()) return "animation " + std::to_string(m.animation);
  return {};
}
std::string Check(const Hit& m) {
  if (!Slot(m.slot)) return "slot " + std::to_string(m.slot);
  if (m.shot >= kShotKinds) return "shot " + std::to_string(m.shot);
  if (m.strokeState > 2) return "stroke state " + std::to_string(m.strokeState);
  if (!PlausiblePosition(m.shuttlePosition)) return "a shuttle off the court";
  if (!PlausibleVelocity(m.shuttleVelocity)) return "an impossible shuttle velocity";
  if (!Clock(m.flightTime)) return "a flight time that is not one";
  return {};
}
std::string Check(const PointCall& m) {
  if (m.rally == 0) return "rally 0";
  // At least one landing flag must be set; several together are accepted.
  if (!m.landedIn && !m.landedIn2 && !m.landedOut) return "a rally that did not end";
  if (m.lastHitter > 2) return "last hitter " + std::to_string(m.lastHitter);
  if (!Slot(m.servedBy) || !Slot(m.nextServer)) return "a server that is not slot 1 or 2";
  if (m.redScore > kMaxScore || m.blueScore > kMaxScore) return "an impossible score";
  if (m.redGames > kMaxGames || m.blueGames > kMaxGames) return "an impossible number of games";
  if (!Clock(m.matchSeconds)) return "a clock that is not a match time";
  // Runs after matchSeconds has passed Clock, so both sides are finite. A 12 s rally in a 10 s
  // match is refused; equal times pass.
  if (!Clock(m.rallySeconds) || m.rallySeconds > m.matchSeconds) return "a rally longer than the match";
  return {};
}
std::string Check(const Seat& m) { return m.key == 0 ? "a seat key of 0" : std::string(); }
// OnlineMatch holds 0 while it has no key, so a shown 0 is refused before it can be compared with
// one.
std::string Check(const Rejoin& m) { return m.key == 0 ? "a seat key of 0" : std::string(); }
// Rally 0 is accepted, unlike in a PointCall, since a device can come back before any rally has
// been counted.
std::string Check(const Resume& m) {
  if (!Slot(m.server)) return "server " + std::to_string(m.server);
  if (m.redScore > kMaxScore || m.blueScore > kMaxScore) return "an impossible score";
  if (m.redGames > kMaxGames || m.blueGames > kMaxGames) return "an impossible number of games";
  return {};
}

// Reads all fields without testing in between, since a read past the end only leaves zeros. The
// length is tested before Check, so those zeros are never judged as values. A Seat takes 8 bytes:
// 7 are "too short", 9 have "bytes left over". The reason is written only on failure, and only if
// the caller passed a place for it.
template <class M>
std::optional<MatchMessage> ReadWhole(std::span<const std::uint8_t> payload, std::string* why) {
  FieldReader io(payload);
  M m;
  Fields(io, m);
  if (!io.reader().DoneWhole()) {
    if (why) *why = io.reader().ok() ? "bytes left over" : "too short";
    return std::nullopt;
  }
  if (std::string wrong = Check(m); !wrong.empty()) {
    if (why) *why = std::move(wrong);
    return std::nullopt;
  }
  return MatchMessage{m};
}

// The type byte of each kind, in the order of MatchMessage's alternatives, and the reader of
// each kind in the same order.
constexpr MatchMessageType kTypes[] = {MatchMessageType::Instantiate, MatchMessageType::Ready,
                                       MatchMessageType::MatchStart,  MatchMessageType::PlayerState,
                                       MatchMessageType::Hit,         MatchMessageType::PointCall,
                                       MatchMessageType::Seat,        MatchMessageType::Rejoin,
                                       MatchMessageType::Resume};
// Compares the counts only. Two entries in the wrong order still compile, and each kind would then
// travel under the other's type byte.
static_assert(std::size(kTypes) == std::variant_size_v<MatchMessage>, "a type byte for every kind");

using Decoder = std::optional<MatchMessage> (*)(std::span<const std::uint8_t>, std::string*);
// Builds the table from the variant itself, so a new alternative gets its decoder here without an
// edit; it still needs its Fields, its Check and its entry in kTypes.
template <std::size_t... I>
constexpr std::array<Decoder, sizeof...(I)> MakeDecoders(std::index_sequence<I...>) {
  return {&ReadWhole<std::variant_alternative_t<I, MatchMessage>>...};
}
constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<std::variant_size_v<MatchMessage>>{});

}  // namespace

// An unknown name gives 0, the same as the first state, so the result is always a number the
// receiver accepts.
std::uint8_t AnimationIndex(std::string_view state) {
  for (std::size_t i = 0; i < kAnimationStates.size(); ++i)
    if (state == kAnimationStates[i]) return static_cast<std::uint8_t>(i);
  return 0;
}

bool PlausiblePosition(const glm::vec3& p) {
  return Finite(p) && std::abs(p.x) <= kHallHalfLength && std::abs(p.z) <= kHallHalfWidth && p.y >= kHallFloor &&
         p.y <= kHallCeiling;
}

// Compares squares, which needs no root, and limits the whole speed rather than each axis: (100,
// 70, 0) gives 14900, above 14400, and is refused though both parts are below 120.
bool PlausibleVelocity(const glm::vec3& v) { return Finite(v) && glm::dot(v, v) <= kMaxSpeed * kMaxSpeed; }

MatchMessageType TypeOf(const MatchMessage& message) { return kTypes[message.index()]; }

// Does not run Check: a message with numbers out of range is still encoded, and is refused where
// it is decoded.
net::Bytes EncodePayload(const MatchMessage& message) {
  FieldWriter io;
  std::visit([&io](const auto& m) { Fields(io, m); }, message);
  return io.Take();
}

// The position at which the type byte is found in kTypes also selects the decoder, so the byte
// values themselves need not be consecutive or start at 0.
std::optional<MatchMessage> DecodeMatchMessage(std::uint8_t type, std::span<const std::uint8_t> payload,
                                               std::string* why) {
  for (std::size_t i = 0; i < std::size(kTypes); ++i)
    if (type == static_cast<std::uint8_t>(kTypes[i])) return kDecoders[i](payload, why);
  if (why) *why = "unknown message type " + std::to_string(type);
  return std::nullopt;
}

}  // namespace rp::online
