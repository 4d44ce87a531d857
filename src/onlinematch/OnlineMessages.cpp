#include "onlinematch/OnlineMessages.h"

#include <bit>
#include <cmath>

namespace rp::online {
namespace {

// The hall around the court: anything a player or the shuttle can reach lies inside
// (units). The court is 13.4 long and 6.1 wide; a clear peaks below 12.
constexpr float kHallHalfLength = 20.0f;
constexpr float kHallHalfWidth = 20.0f;
constexpr float kHallFloor = -2.0f;
constexpr float kHallCeiling = 30.0f;
// Faster than any smash (units/s).
constexpr float kMaxSpeed = 120.0f;
// A match clock beyond this is not a match (s; about eleven days).
constexpr float kMaxClock = 1.0e6f;
constexpr int kMaxScore = 60;  // 21 points won by two ends by 30-29 at the longest; a margin
constexpr int kMaxGames = 3;
constexpr int kShotKinds = 5;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void F32(net::ByteWriter& w, float v) { w.U32(std::bit_cast<std::uint32_t>(v)); }
float F32(net::ByteReader& r) { return std::bit_cast<float>(r.U32()); }
void Vec3(net::ByteWriter& w, const glm::vec3& v) {
  F32(w, v.x);
  F32(w, v.y);
  F32(w, v.z);
}
glm::vec3 Vec3(net::ByteReader& r) {
  const float x = F32(r), y = F32(r), z = F32(r);
  return {x, y, z};
}

bool Slot(std::uint8_t s) { return s == 1 || s == 2; }
bool Clock(float t) { return std::isfinite(t) && t >= 0.0f && t <= kMaxClock; }

void Write(net::ByteWriter& w, const Instantiate& m) {
  w.String(m.path);
  Vec3(w, m.position);
  for (int i = 0; i < 4; ++i) F32(w, m.rotation[i]);
  w.U8(m.group);
}
void Write(net::ByteWriter& w, const Ready& m) { w.U8(m.slot); }
void Write(net::ByteWriter& w, const MatchStart& m) { w.U8(m.server); }
void Write(net::ByteWriter& w, const PlayerState& m) {
  w.U8(m.slot);
  w.U32(m.sequence);
  F32(w, m.sentAt);
  Vec3(w, m.position);
  Vec3(w, m.velocity);
  w.U8(m.animation);
}
void Write(net::ByteWriter& w, const Hit& m) {
  w.U8(m.slot);
  w.Bool(m.serve);
  w.U8(m.shot);
  w.U8(m.strokeState);
  Vec3(w, m.shuttlePosition);
  Vec3(w, m.shuttleVelocity);
  F32(w, m.flightTime);
}
void Write(net::ByteWriter& w, const PointCall& m) {
  w.U16(m.rally);
  w.Bool(m.landedIn);
  w.Bool(m.landedIn2);
  w.Bool(m.landedOut);
  w.U8(m.lastHitter);
  w.U8(m.servedBy);
  w.U8(m.nextServer);
  w.U8(m.redScore);
  w.U8(m.blueScore);
  w.U8(m.redGames);
  w.U8(m.blueGames);
  F32(w, m.matchSeconds);
  w.U16(m.shots);
  F32(w, m.rallySeconds);
  w.Bool(m.matchOver);
}

void U64(net::ByteWriter& w, std::uint64_t v) {
  w.U32(static_cast<std::uint32_t>(v >> 32));
  w.U32(static_cast<std::uint32_t>(v));
}
std::uint64_t U64(net::ByteReader& r) {
  const std::uint64_t high = r.U32();
  return (high << 32) | r.U32();
}
void Write(net::ByteWriter& w, const Seat& m) { U64(w, m.key); }
void Write(net::ByteWriter& w, const Rejoin& m) { U64(w, m.key); }
void Write(net::ByteWriter& w, const Resume& m) {
  w.U16(m.rally);
  w.U8(m.server);
  w.U8(m.redScore);
  w.U8(m.blueScore);
  w.U8(m.redGames);
  w.U8(m.blueGames);
}

// Each reader fills the message and returns what is wrong with its numbers ("" when fine).
std::string Read(net::ByteReader& r, Instantiate& m) {
  m.path = r.String(kMaxTemplatePath);
  m.position = Vec3(r);
  for (int i = 0; i < 4; ++i) m.rotation[i] = F32(r);
  m.group = r.U8();
  if (!r.ok()) return {};
  if (m.path.empty()) return "an empty template path";
  if (!PlausiblePosition(m.position)) return "a position off the court";
  const float length = std::sqrt(m.rotation.x * m.rotation.x + m.rotation.y * m.rotation.y +
                                 m.rotation.z * m.rotation.z + m.rotation.w * m.rotation.w);
  if (!std::isfinite(length) || std::abs(length - 1.0f) > 0.01f) return "a rotation that is not a unit quaternion";
  if (m.group != 0) return "group " + std::to_string(m.group) + " (only group 0 is used)";
  return {};
}
std::string Read(net::ByteReader& r, Ready& m) {
  m.slot = r.U8();
  return r.ok() && m.slot > 2 ? "slot " + std::to_string(m.slot) : std::string();
}
std::string Read(net::ByteReader& r, MatchStart& m) {
  m.server = r.U8();
  return r.ok() && !Slot(m.server) ? "server " + std::to_string(m.server) : std::string();
}
std::string Read(net::ByteReader& r, PlayerState& m) {
  m.slot = r.U8();
  m.sequence = r.U32();
  m.sentAt = F32(r);
  m.position = Vec3(r);
  m.velocity = Vec3(r);
  m.animation = r.U8();
  if (!r.ok()) return {};
  if (!Slot(m.slot)) return "slot " + std::to_string(m.slot);
  if (!Clock(m.sentAt)) return "a clock that is not a match time";
  if (!PlausiblePosition(m.position)) return "a position off the court";
  if (!PlausibleVelocity(m.velocity)) return "an impossible velocity";
  if (m.animation >= kAnimationStates.size()) return "animation " + std::to_string(m.animation);
  return {};
}
std::string Read(net::ByteReader& r, Hit& m) {
  m.slot = r.U8();
  m.serve = r.Bool();
  m.shot = r.U8();
  m.strokeState = r.U8();
  m.shuttlePosition = Vec3(r);
  m.shuttleVelocity = Vec3(r);
  m.flightTime = F32(r);
  if (!r.ok()) return {};
  if (!Slot(m.slot)) return "slot " + std::to_string(m.slot);
  if (m.shot >= kShotKinds) return "shot " + std::to_string(m.shot);
  if (m.strokeState > 2) return "stroke state " + std::to_string(m.strokeState);
  if (!PlausiblePosition(m.shuttlePosition)) return "a shuttle off the court";
  if (!PlausibleVelocity(m.shuttleVelocity)) return "an impossible shuttle velocity";
  if (!Clock(m.flightTime)) return "a flight time that is not one";
  return {};
}
std::string Read(net::ByteReader& r, PointCall& m) {
  m.rally = r.U16();
  m.landedIn = r.Bool();
  m.landedIn2 = r.Bool();
  m.landedOut = r.Bool();
  m.lastHitter = r.U8();
  m.servedBy = r.U8();
  m.nextServer = r.U8();
  m.redScore = r.U8();
  m.blueScore = r.U8();
  m.redGames = r.U8();
  m.blueGames = r.U8();
  m.matchSeconds = F32(r);
  m.shots = r.U16();
  m.rallySeconds = F32(r);
  m.matchOver = r.Bool();
  if (!r.ok()) return {};
  if (m.rally == 0) return "rally 0";
  if (!m.landedIn && !m.landedIn2 && !m.landedOut) return "a rally that did not end";
  if (m.lastHitter > 2) return "last hitter " + std::to_string(m.lastHitter);
  if (!Slot(m.servedBy) || !Slot(m.nextServer)) return "a server that is not slot 1 or 2";
  if (m.redScore > kMaxScore || m.blueScore > kMaxScore) return "an impossible score";
  if (m.redGames > kMaxGames || m.blueGames > kMaxGames) return "an impossible number of games";
  if (!Clock(m.matchSeconds)) return "a clock that is not a match time";
  if (!Clock(m.rallySeconds) || m.rallySeconds > m.matchSeconds) return "a rally longer than the match";
  return {};
}

std::string Read(net::ByteReader& r, Seat& m) {
  m.key = U64(r);
  return r.ok() && m.key == 0 ? "a seat key of 0" : std::string();
}
std::string Read(net::ByteReader& r, Rejoin& m) {
  m.key = U64(r);
  return r.ok() && m.key == 0 ? "a seat key of 0" : std::string();
}
std::string Read(net::ByteReader& r, Resume& m) {
  m.rally = r.U16();
  m.server = r.U8();
  m.redScore = r.U8();
  m.blueScore = r.U8();
  m.redGames = r.U8();
  m.blueGames = r.U8();
  if (!r.ok()) return {};
  if (!Slot(m.server)) return "server " + std::to_string(m.server);
  if (m.redScore > kMaxScore || m.blueScore > kMaxScore) return "an impossible score";
  if (m.redGames > kMaxGames || m.blueGames > kMaxGames) return "an impossible number of games";
  return {};
}

template <class M>
std::optional<MatchMessage> ReadWhole(std::span<const std::uint8_t> payload, std::string* why) {
  net::ByteReader r(payload);
  M m;
  const std::string wrong = Read(r, m);
  if (!r.DoneWhole()) {
    if (why) *why = r.ok() ? "bytes left over" : "too short";
    return std::nullopt;
  }
  if (!wrong.empty()) {
    if (why) *why = wrong;
    return std::nullopt;
  }
  return MatchMessage{m};
}

}  // namespace

std::uint8_t AnimationIndex(std::string_view state) {
  for (std::size_t i = 0; i < kAnimationStates.size(); ++i)
    if (state == kAnimationStates[i]) return static_cast<std::uint8_t>(i);
  return 0;
}

bool PlausiblePosition(const glm::vec3& p) {
  return Finite(p) && std::abs(p.x) <= kHallHalfLength && std::abs(p.z) <= kHallHalfWidth && p.y >= kHallFloor &&
         p.y <= kHallCeiling;
}

bool PlausibleVelocity(const glm::vec3& v) { return Finite(v) && glm::dot(v, v) <= kMaxSpeed * kMaxSpeed; }

MatchMessageType TypeOf(const MatchMessage& message) {
  static constexpr MatchMessageType kTypes[] = {MatchMessageType::Instantiate, MatchMessageType::Ready,
                                                MatchMessageType::MatchStart,  MatchMessageType::PlayerState,
                                                MatchMessageType::Hit,         MatchMessageType::PointCall,
                                                MatchMessageType::Seat,        MatchMessageType::Rejoin,
                                                MatchMessageType::Resume};
  return kTypes[message.index()];
}

net::Bytes EncodePayload(const MatchMessage& message) {
  net::ByteWriter w;
  std::visit([&w](const auto& m) { Write(w, m); }, message);
  return w.Take();
}

std::optional<MatchMessage> DecodeMatchMessage(std::uint8_t type, std::span<const std::uint8_t> payload,
                                               std::string* why) {
  switch (static_cast<MatchMessageType>(type)) {
    case MatchMessageType::Instantiate: return ReadWhole<Instantiate>(payload, why);
    case MatchMessageType::Ready: return ReadWhole<Ready>(payload, why);
    case MatchMessageType::MatchStart: return ReadWhole<MatchStart>(payload, why);
    case MatchMessageType::PlayerState: return ReadWhole<PlayerState>(payload, why);
    case MatchMessageType::Hit: return ReadWhole<Hit>(payload, why);
    case MatchMessageType::PointCall: return ReadWhole<PointCall>(payload, why);
    case MatchMessageType::Seat: return ReadWhole<Seat>(payload, why);
    case MatchMessageType::Rejoin: return ReadWhole<Rejoin>(payload, why);
    case MatchMessageType::Resume: return ReadWhole<Resume>(payload, why);
  }
  if (why) *why = "unknown message type " + std::to_string(type);
  return std::nullopt;
}

}  // namespace rp::online
