// The decoder takes a message only when it reads whole: every message survives a round
// trip, and every cut, every extra byte and every out-of-range field is refused.
#include <gtest/gtest.h>

#include "platform/net/Messages.h"

namespace rp::net {
namespace {

// Values are picked to expose coding mistakes: a two-byte UTF-8 letter, a negative level, the
// largest payload, and a seat number whose eight bytes all differ, so a lost or swapped one
// changes the result.
std::vector<ClientMessage> SampleClientMessages() {
  return {msg::Hello{kProtocolMagic, kProtocolVersion, "Ana"},
          msg::SetName{"Bo \xC3\xA9"},
          msg::JoinLobby{},
          msg::LeaveLobby{},
          msg::CreateRoom{"Court 1", {false, true, 4}},
          msg::JoinRoom{"Court 1"},
          msg::LeaveRoom{},
          msg::SetRoomOpen{false},
          msg::LoadLevel{-3},
          msg::SendToRoom{7, 42, Bytes(kMaxRoomPayload, 0xAB)},
          msg::ClaimSeat{0xFEDCBA9876543210ull},
          msg::HandMaster{7}};
}

// The room list and the player list are filled to their maximum with names of the longest
// permitted length, so the size check in the round trip covers these worst cases. MoveToServer
// appears twice because a zero seat and an empty host are valid when a room is named.
std::vector<ServerMessage> SampleServerMessages() {
  return {msg::Welcome{kProtocolVersion, 9, "eu", "Ana"},
          msg::Refused{DisconnectReason::VersionMismatch, 3, "Update the game."},
          msg::NameRefused{"too long"},
          msg::RoomList{std::vector<RoomInfo>(kMaxRoomsPerUpdate, RoomInfo{std::string(32, 'r'), 1, 16, true, false})},
          msg::CreateRoomFailed{RoomFailure::NameTaken, "taken"},
          msg::JoinRoomFailed{RoomFailure::Full, "full"},
          msg::JoinedRoom{{"Court 1", 2, 2, false, true}, 4, std::vector<RoomPlayer>(kMaxPlayersInRoom, {4, std::string(24, 'n')})},
          msg::PlayerEntered{{5, "Bo"}},
          msg::PlayerLeft{5, 4},
          msg::RoomOpenChanged{false},
          msg::LevelLoad{4, 3},
          msg::FromRoom{4, 200, Bytes{1, 2, 3}},
          msg::LobbyListEnd{},
          msg::MoveToServer{std::string(kMaxHostText, 'h'), 7351, 0x0123456789ABCDEFull, std::string(32, 'r')},
          msg::MoveToServer{"", 65535, 0, "Court 1"},
          msg::MasterChanged{5}};
}

TEST(WireFormat, EveryMessageRoundTripsInOneDatagram) {
  for (const ClientMessage& m : SampleClientMessages()) {
    const Bytes bytes = Encode(m);
    EXPECT_LE(bytes.size(), kMaxDatagramBytes) << "client message " << m.index();
    const auto back = DecodeClientMessage(bytes);
    ASSERT_TRUE(back) << "client message " << m.index();
    // Compares encodings instead of messages, so the message types need no equality operator. A
    // field the decoder lost or altered gives different bytes the second time.
    EXPECT_EQ(Encode(*back), bytes) << "client message " << m.index();
  }
  for (const ServerMessage& m : SampleServerMessages()) {
    const Bytes bytes = Encode(m);
    EXPECT_LE(bytes.size(), kMaxDatagramBytes) << "server message " << m.index();
    const auto back = DecodeServerMessage(bytes);
    ASSERT_TRUE(back) << "server message " << m.index();
    EXPECT_EQ(Encode(*back), bytes) << "server message " << m.index();
  }
}

TEST(WireFormat, CutOrLengthenedMessagesAreRefused) {
  const auto check = [](const Bytes& whole, auto decode, std::size_t index) {
    // Tries every proper prefix, from no bytes at all to one byte short, so a cut inside any field
    // is covered.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
      EXPECT_FALSE(decode(std::span(whole.data(), cut))) << "message " << index << " cut to " << cut;
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(decode(longer)) << "message " << index << " with a byte too many";
  };
  for (const ClientMessage& m : SampleClientMessages()) check(Encode(m), DecodeClientMessage, m.index());
  for (const ServerMessage& m : SampleServerMessages()) check(Encode(m), DecodeServerMessage, m.index());
}

TEST(WireFormat, FieldsOutOfRangeAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes badBool = Encode(msg::SetRoomOpen{true});
  // Byte 0 is the message type, so fields start at byte 1. The cases below patch a valid encoding
  // there to spoil one field.
  badBool[1] = 2;
  Bytes badMagic = Encode(msg::Hello{});
  badMagic[1] ^= 0xFF;
  Bytes longPayload = Encode(msg::SendToRoom{0, 1, Bytes(kMaxRoomPayload, 0)});
  // The length is stored low byte first: 0x01 + 0x04 * 256 = 1025. The extra byte makes the data
  // match it, so the refusal comes from the limit and not from missing data.
  longPayload[6] = 0x01, longPayload[7] = 0x04;  // states 1025 bytes, and holds them
  longPayload.push_back(0);
  Bytes tooManyRooms = Encode(msg::RoomList{});
  tooManyRooms[1] = std::uint8_t(kMaxRoomsPerUpdate + 1);
  // A move's host is at most a host name long; its port and its destination must be usable.
  Bytes longHost = Encode(msg::MoveToServer{std::string(kMaxHostText, 'h'), 1, 1, "R"});
  longHost[1] = std::uint8_t(kMaxHostText + 1);
  // The added letter keeps the text as long as the raised length says, so the fields after it
  // still line up and only the host limit is broken.
  longHost.insert(longHost.begin() + 2, 'h');
  Bytes noSeat = Encode(msg::ClaimSeat{1});
  std::fill(noSeat.begin() + 1, noSeat.end(), 0);
  ByteWriter portZero;
  // Takes the type byte from a real encoding, so this keeps working if the type numbers change.
  // Seat and room are both usable here, leaving port 0 as the only fault.
  portZero.U8(Encode(msg::MoveToServer{"", 1, 1, "R"})[0]);
  portZero.String("");
  portZero.U16(0);
  portZero.U64(5);
  portZero.String("R");
  // Host and port are fine this time. A zero seat or an empty room name is accepted when the other
  // is given, but not both together.
  ByteWriter nowhere;
  nowhere.U8(Encode(msg::MoveToServer{"", 1, 1, "R"})[0]);
  nowhere.String("h");
  nowhere.U16(7350);
  nowhere.U64(0);
  nowhere.String("");
  const Case cases[] = {
      {"a bool that is 2", badBool},
      {"a hello without the magic", badMagic},
      {"a payload longer than allowed", longPayload},
      {"a room list longer than one update", tooManyRooms},
      {"a move to a host name longer than any", longHost},
      {"a seat claim without a ticket", noSeat},
      {"a move to port 0", portZero.Take()},
      {"a move with neither a seat nor a room", nowhere.Take()},
      {"nothing at all", {}},
      {"an unknown type", {0x3F}},
      {"a datagram over the limit", Bytes(kMaxDatagramBytes + 1, 0x01)},
  };
  for (const Case& c : cases) {
    // Both decoders get every case, so neither may accept malformed bytes whichever direction they
    // were built for.
    EXPECT_FALSE(DecodeClientMessage(c.bytes)) << c.what;
    EXPECT_FALSE(DecodeServerMessage(c.bytes)) << c.what;
  }
}

// The writer never wraps a length: what it cannot encode is no message at all, so it is
// never sent rather than sent wrong.
TEST(WireFormat, WhatCannotBeEncodedIsNotEncoded) {
  // A string's length takes one byte, so 256 would wrap to 0 and 300 to 44. A payload's length
  // takes two, and 70000 would wrap to 4464.
  EXPECT_TRUE(Encode(msg::CreateRoom{std::string(256, 'r'), {}}).empty());
  EXPECT_TRUE(Encode(msg::Hello{kProtocolMagic, kProtocolVersion, std::string(300, 'n')}).empty());
  EXPECT_TRUE(Encode(msg::SendToRoom{0, 1, Bytes(70000, 0)}).empty());
  // Every field fits its length, but the whole is more than a datagram.
  EXPECT_TRUE(Encode(msg::RoomList{std::vector<RoomInfo>(kMaxRoomsPerUpdate, RoomInfo{std::string(255, 'r'), 1, 2})}).empty());
  // The longest string a one-byte length can state. Encode checks only what fits, not the naming
  // rules, which is how a client can send the server a 33-character room name to be refused.
  EXPECT_FALSE(Encode(msg::CreateRoom{std::string(255, 'r'), {}}).empty());
}

TEST(WireFormat, MessagesOfTheOtherDirectionAreRefused) {
  // Keeping the directions apart is what stops a client from passing off a FromRoom of its own as
  // the server's.
  for (const ServerMessage& m : SampleServerMessages()) EXPECT_FALSE(DecodeClientMessage(Encode(m))) << m.index();
  for (const ClientMessage& m : SampleClientMessages()) EXPECT_FALSE(DecodeServerMessage(Encode(m))) << m.index();
}

TEST(WireFormat, AnyVersionsHelloStatesItsVersion) {
  // Covers versions below and above the current one, since a mismatch can only be reported if the
  // version can still be read. The casts give all three values one type, which the braced list
  // requires.
  for (std::uint16_t version : {std::uint16_t(0), kProtocolVersion, std::uint16_t(kProtocolVersion + 1)}) {
    const Bytes hello = Encode(msg::Hello{kProtocolMagic, version, "Ana"});
    ASSERT_TRUE(PeekHelloVersion(hello));
    EXPECT_EQ(*PeekHelloVersion(hello), version);
  }
  EXPECT_FALSE(PeekHelloVersion(Encode(msg::JoinLobby{})));
  // Two bytes are too few for a type byte and a 16-bit version, so there is nothing to report.
  EXPECT_FALSE(PeekHelloVersion(Bytes{0x01, 0x59}));
}

}  // namespace
}  // namespace rp::net
