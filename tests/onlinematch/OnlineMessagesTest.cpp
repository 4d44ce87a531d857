// The online match's messages: every kind survives the round trip, and a payload with wrong
// bytes or impossible numbers is refused with a reason, never half-read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "onlinematch/OnlineMessages.h"
#include "support/MatchMessageMaking.h"

namespace rp::online {
namespace {

// Builds match messages, passes them through the payload encoder and decoder, and checks what
// comes back. Valid messages must return with the same fields and match fixed hex strings byte for
// byte. Messages with one impossible value, and payloads cut, lengthened or altered by hand, must
// be refused by the decoder, in nearly every case with an expected reason. The refusal cases start
// from the same valid hit and point that the round trips use, so those two samples must stay
// acceptable to the decoder.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Nearly every field is non-zero and the seven floats all differ, so a dropped or swapped field
// shows. The refusal cases change one field of this hit, and the byte table holds its exact
// encoding, so a new value here needs new hex there.
Hit AHit() {
  Hit h;
  h.slot = 2;
  h.shot = 1;
  h.strokeState = 2;
  h.shuttlePosition = {3.5f, 1.2f, -1.0f};
  h.shuttleVelocity = {-14.0f, 6.0f, 0.5f};
  h.flightTime = 1.25f;
  return h;
}

PointCall APoint() {
  PointCall p = test::PointWonBy(2, 4, 1, 3);
  p.servedBy = 1;  // Blue broke Red's serve
  // Must stay at or above rallySeconds, or the decoder refuses the point: 14.5 within 80.5 passes,
  // while the later case with 90 does not.
  p.matchSeconds = 80.5f;
  p.shots = 9;
  p.rallySeconds = 14.5f;
  return p;
}

// Encodes a message, decodes it under its own type byte and returns the decoded alternative. A
// failed decode or a different alternative yields a default M, so the caller's field checks run on
// and fail as well.
template <class M>
M RoundTrip(const M& m) {
  const MatchMessage message{m};
  std::string why;
  const auto back = DecodeMatchMessage(static_cast<std::uint8_t>(TypeOf(message)), EncodePayload(message), &why);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(back) << why;
  if (!back || !std::holds_alternative<M>(*back)) return {};
  return std::get<M>(*back);
}

TEST(OnlineMessages, EveryKindComesBackAsItWasSent) {
  // The rotation has length 1 and the group is 0; the decoder refuses other groups and rotations
  // that are not unit quaternions.
  Instantiate spawn{"NetsynPrefabs/NetsynPlayer2", {5.0f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0};
  const Instantiate s = RoundTrip(spawn);
  EXPECT_EQ(s.path, spawn.path);
  EXPECT_EQ(s.position, spawn.position);
  EXPECT_EQ(s.rotation, spawn.rotation);

  PlayerState state{1, 77, 12.5f, {-4.0f, 0.0f, 1.5f}, {2.0f, 0.0f, -1.0f}, 6};
  const PlayerState st = RoundTrip(state);
  EXPECT_EQ(st.sequence, 77u);
  // Exact equality is right for floats here, since their bits travel unchanged.
  EXPECT_EQ(st.sentAt, 12.5f);
  EXPECT_EQ(st.position, state.position);
  EXPECT_EQ(st.velocity, state.velocity);
  EXPECT_EQ(st.animation, 6);

  const Hit h = RoundTrip(AHit());
  EXPECT_EQ(h.slot, 2);
  EXPECT_EQ(h.strokeState, 2);
  EXPECT_EQ(h.shuttleVelocity, AHit().shuttleVelocity);
  EXPECT_EQ(h.flightTime, 1.25f);

  const PointCall p = RoundTrip(APoint());
  // Exactly one landing flag is set, so exchanging the two would fail this pair of checks.
  EXPECT_TRUE(p.landedIn2);
  EXPECT_FALSE(p.landedIn);
  EXPECT_EQ(p.blueScore, 3);
  EXPECT_EQ(p.nextServer, 2);
  EXPECT_EQ(p.matchSeconds, 80.5f);
  EXPECT_EQ(p.shots, 9);
  EXPECT_EQ(p.rallySeconds, 14.5f);

  EXPECT_EQ(RoundTrip(MatchStart{2}).server, 2);
  EXPECT_EQ(RoundTrip(Ready{2}).slot, 2);
  // The highest and lowest bits are set, so losing either 32-bit half of the key changes the
  // result.
  EXPECT_EQ(RoundTrip(Seat{0x8000000000000001ull}).key, 0x8000000000000001ull);
  EXPECT_EQ(RoundTrip(Rejoin{0x0123456789ABCDEFull}).key, 0x0123456789ABCDEFull);
  const Resume r = RoundTrip(Resume{17, 2, 5, 3, 1, 0});
  EXPECT_EQ(r.rally, 17);
  EXPECT_EQ(r.server, 2);
  EXPECT_EQ(r.redScore, 5);
  EXPECT_EQ(r.blueScore, 3);
  EXPECT_EQ(r.redGames, 1);
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    // High four bits first, so 0x2f becomes "2f".
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Two builds of the game talk to each other only when every kind keeps its bytes: the type
// byte, then each field in order (little-endian numbers, floats by their bits, strings with a
// length byte, seat keys high half first).
TEST(OnlineMessages, EveryKindKeepsItsBytesOnTheWire) {
  struct Case {
    MatchMessage message;
    // Written as a literal instead of taken from TypeOf, so renumbering a message kind fails the
    // test.
    std::uint8_t type;
    const char* bytes;
  };
  // Adjacent string literals join into one, so the pieces of a payload have no commas between
  // them. Multi-byte values with distinct bytes expose the order: 0x01020304 becomes 04030201, and
  // the seat key 0x0102030405060708 becomes 04030201 followed by 08070605. The float 12.5 has the
  // bits 0x41480000 and becomes 00004841.
  const Case cases[] = {
      {Instantiate{"a/b", {1.0f, 0.5f, -2.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0}, 40,
       "03612f62"                             // the path
       "0000803f0000003f000000c0"             // position
       "000000000000000000000000" "0000803f"  // rotation
       "00"},                                 // group
      {Ready{2}, 41, "02"},
      {MatchStart{2}, 42, "02"},
      {PlayerState{1, 0x01020304u, 12.5f, {-4.0f, 0.0f, 1.5f}, {2.0f, 0.0f, -1.0f}, 6}, 43,
       "01" "04030201" "00004841"        // slot, sequence, sent at
       "000080c0000000000000c03f"        // position
       "0000004000000000000080bf" "06"}, // velocity, animation
      {AHit(), 44, "02000102000060409a99993f000080bf000060c10000c0400000003f0000a03f"},
      {APoint(), 45, "0400000100020102010300000000a14209000000684100"},
      {Seat{0x0102030405060708ull}, 46, "0403020108070605"},
      {Rejoin{0x8000000000000001ull}, 47, "0000008001000000"},
      {Resume{0x0102, 2, 5, 3, 1, 0}, 48, "02010205030100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(static_cast<std::uint8_t>(TypeOf(c.message)), c.type);
    const std::vector<std::uint8_t> bytes = EncodePayload(c.message);
    EXPECT_EQ(Hex(bytes), c.bytes);
    std::string why;
    const auto back = DecodeMatchMessage(c.type, bytes, &why);
    // Fatal, because the next lines dereference the result.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->index(), c.message.index());
    EXPECT_EQ(Hex(EncodePayload(*back)), c.bytes) << "read back, the same bytes again";
  }
}

TEST(OnlineMessages, BrokenOrImpossibleMessagesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    MatchMessage message;
    const char* reason;  // part of the reason given
  };
  // Applies one change to a valid hit, so the expected reason can only come from that field.
  auto hit = [](auto change) {
    Hit h = AHit();
    change(h);
    return MatchMessage{h};
  };
  auto point = [](auto change) {
    PointCall p = APoint();
    change(p);
    return MatchMessage{p};
  };
  // EncodePayload writes these values as they are; the refusal is the decoder's work. Limits are
  // tried apart from finiteness: a launch of 200 is an ordinary float but too fast, while infinity
  // fails under the same reason.
  const Case cases[] = {
      {"a slot that is not 1 or 2", hit([](Hit& h) { h.slot = 3; }), "slot"},
      {"a shot beyond the five", hit([](Hit& h) { h.shot = 5; }), "shot"},
      {"a stroke state beyond lift", hit([](Hit& h) { h.strokeState = 3; }), "stroke state"},
      {"a NaN shuttle", hit([](Hit& h) { h.shuttlePosition.y = kNaN; }), "shuttle"},
      {"a shuttle outside the hall", hit([](Hit& h) { h.shuttlePosition.x = 500.0f; }), "shuttle"},
      {"an infinite launch", hit([](Hit& h) { h.shuttleVelocity.x = kInf; }), "velocity"},
      {"a launch faster than any smash", hit([](Hit& h) { h.shuttleVelocity = {200.0f, 0.0f, 0.0f}; }), "velocity"},
      {"a negative flight time", hit([](Hit& h) { h.flightTime = -1.0f; }), "flight time"},
      {"a rally that did not end", point([](PointCall& p) { p.landedIn2 = false; }), "did not end"},
      {"a score beyond any game", point([](PointCall& p) { p.redScore = 200; }), "score"},
      {"a server of slot 3", point([](PointCall& p) { p.nextServer = 3; }), "server"},
      {"rally 0", point([](PointCall& p) { p.rally = 0; }), "rally 0"},
      {"a NaN referee clock", point([](PointCall& p) { p.matchSeconds = kNaN; }), "clock"},
      {"a rally longer than the match", point([](PointCall& p) { p.rallySeconds = 90.0f; }), "rally longer"},
      {"a position off the court", MatchMessage{PlayerState{1, 1, 1.0f, {0.0f, -50.0f, 0.0f}, {}, 0}}, "position"},
      {"an animation not listed", MatchMessage{PlayerState{1, 1, 1.0f, {}, {}, 200}}, "animation"},
      {"a player state for slot 0", MatchMessage{PlayerState{0, 1, 1.0f, {}, {}, 0}}, "slot"},
      {"an empty template path", MatchMessage{Instantiate{"", {}, {0, 0, 0, 1}, 0}}, "path"},
      {"a rotation that is not a unit quaternion", MatchMessage{Instantiate{"a/b", {}, {0, 0, 0, 3}, 0}}, "rotation"},
      {"a group other than 0", MatchMessage{Instantiate{"a/b", {}, {0, 0, 0, 1}, 1}}, "group"},
      {"a match started by slot 0", MatchMessage{MatchStart{0}}, "server"},
      {"a seat key of 0", MatchMessage{Seat{0}}, "key"},
      {"a rejoin with key 0", MatchMessage{Rejoin{0}}, "key"},
      {"a resume with slot 3 serving", MatchMessage{Resume{3, 3, 0, 0, 0, 0}}, "server"},
      {"a resume beyond any game", MatchMessage{Resume{3, 1, 0, 0, 9, 0}}, "games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a reason left by an earlier one cannot satisfy the search.
    std::string why;
    const auto type = static_cast<std::uint8_t>(TypeOf(c.message));
    EXPECT_FALSE(DecodeMatchMessage(type, EncodePayload(c.message), &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(OnlineMessages, APayloadMustReadWhole) {
  const MatchMessage hit{AHit()};
  const auto type = static_cast<std::uint8_t>(TypeOf(hit));
  const std::vector<std::uint8_t> bytes = EncodePayload(hit);
  std::string why;
  // Every cut short of the whole message is refused, and so is one byte too many.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(DecodeMatchMessage(type, std::span(bytes.data(), n), &why));
    EXPECT_EQ(why, "too short");
  }
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(DecodeMatchMessage(type, longer, &why));
  EXPECT_EQ(why, "bytes left over");
  // A serve flag that is neither 0 nor 1 is not a bool.
  std::vector<std::uint8_t> badBool = bytes;
  // Byte 0 is the slot and byte 1 the serve flag.
  badBool[1] = 7;
  EXPECT_FALSE(DecodeMatchMessage(type, badBool, &why));
  // A type outside the match's.
  EXPECT_FALSE(DecodeMatchMessage(99, bytes, &why));
  EXPECT_NE(why.find("unknown message type 99"), std::string::npos);
}

TEST(OnlineMessages, AnimationStatesTravelByIndex) {
  // Name to index and back to name, which holds only if the lookup and the table agree.
  EXPECT_EQ(kAnimationStates[AnimationIndex("Drive Swing")], std::string("Drive Swing"));
  // An unknown name falls back to index 0, whereas an unlisted index arriving in a message is
  // refused.
  EXPECT_EQ(AnimationIndex("no such state"), 0) << "the ready stance stands in";
}

}  // namespace
}  // namespace rp::online
