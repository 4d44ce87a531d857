// The decoder takes a message only when it reads whole: every message survives a round
// trip, and every cut, every extra byte and every out-of-range field is refused.
#include <gtest/gtest.h>

#include "platform/net/Messages.h"

namespace rp::net {
namespace {

// Encodes sample messages of both directions and checks that the decoders give them back whole and
// refuse them when cut, lengthened or meant for the other side. The two sample functions feed
// three of the tests, so a new message type is covered there once it has an entry. Other tests
// change bytes at fixed offsets in an encoded message and therefore depend on the order and width
// of its fields; they need adjusting when the layout changes.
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
          msg::SendToRoom{7, 42, Bytes(kMaxRoomPayload, 0xAB)}};
}

// The room list and the player list are filled to their limits, with names of 32 and 24
// characters, so the round trip also shows that such full messages fit one datagram.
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
          msg::LobbyListEnd{}};
}

TEST(WireFormat, EveryMessageRoundTripsInOneDatagram) {
  for (const ClientMessage& m : SampleClientMessages()) {
    const Bytes bytes = Encode(m);
    EXPECT_LE(bytes.size(), kMaxDatagramBytes) << "client message " << m.index();
    const auto back = DecodeClientMessage(bytes);
    ASSERT_TRUE(back) << "client message " << m.index();
    // Comparing the second encoding with the first needs no equality on the message types, and a
    // field lost in decoding would show as different bytes.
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
  // `decode` is auto because the two decoders return different types.
  const auto check = [](const Bytes& whole, auto decode, std::size_t index) {
    // Runs from 0 to one byte short of the whole, since the full length is valid.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
      EXPECT_FALSE(decode(std::span(whole.data(), cut))) << "message " << index << " cut to " << cut;
    Bytes longer = whole;
    // A decoder that stopped after its last field would miss this byte.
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
  badBool[1] = 2;
  Bytes badMagic = Encode(msg::Hello{});
  // Flipping all eight bits gives a byte that cannot equal the original.
  badMagic[1] ^= 0xFF;
  Bytes longPayload = Encode(msg::SendToRoom{0, 1, Bytes(kMaxRoomPayload, 0)});
  // The length takes two bytes, low one first: 0x01 + 0x04 * 256 = 1025. The byte added next makes
  // the payload really that long, so the limit refuses it and not a shortage of bytes.
  longPayload[6] = 0x01, longPayload[7] = 0x04;  // states 1025 bytes, and holds them
  longPayload.push_back(0);
  Bytes tooManyRooms = Encode(msg::RoomList{});
  tooManyRooms[1] = std::uint8_t(kMaxRoomsPerUpdate + 1);
  const Case cases[] = {
      {"a bool that is 2", badBool},
      {"a hello without the magic", badMagic},
      {"a payload longer than allowed", longPayload},
      {"a room list longer than one update", tooManyRooms},
      {"nothing at all", {}},
      {"an unknown type", {0x3F}},
      {"a datagram over the limit", Bytes(kMaxDatagramBytes + 1, 0x01)},
  };
  // Both decoders get each case, whichever direction it was built for.
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeClientMessage(c.bytes)) << c.what;
    EXPECT_FALSE(DecodeServerMessage(c.bytes)) << c.what;
  }
}

TEST(WireFormat, MessagesOfTheOtherDirectionAreRefused) {
  for (const ServerMessage& m : SampleServerMessages()) EXPECT_FALSE(DecodeClientMessage(Encode(m))) << m.index();
  for (const ClientMessage& m : SampleClientMessages()) EXPECT_FALSE(DecodeServerMessage(Encode(m))) << m.index();
}

TEST(WireFormat, AnyVersionsHelloStatesItsVersion) {
  // The list needs a single type, and adding 1 to a 16-bit value gives an int, hence the casts.
  for (std::uint16_t version : {std::uint16_t(0), kProtocolVersion, std::uint16_t(kProtocolVersion + 1)}) {
    const Bytes hello = Encode(msg::Hello{kProtocolMagic, version, "Ana"});
    // Reading the version works even for one this build does not speak, so a server can tell an
    // outdated client to update.
    ASSERT_TRUE(PeekHelloVersion(hello));
    EXPECT_EQ(*PeekHelloVersion(hello), version);
  }
  EXPECT_FALSE(PeekHelloVersion(Encode(msg::JoinLobby{})));
  // Two bytes cannot hold the type byte and a 16-bit version, so there is nothing to report.
  EXPECT_FALSE(PeekHelloVersion(Bytes{0x01, 0x59}));
}

}  // namespace
}  // namespace rp::net
