/*
 * Checks the limits on names and room sizes and the parsing of a server address, each against a
 * table or list of inputs. The name and size checks return something that tests true when the
 * input is refused, so acceptance is the negated result. The address parser returns nullopt for
 * text it refuses.
 */
#include <gtest/gtest.h>

#include "platform/net/NameRules.h"
#include "platform/net/NetAddress.h"

namespace rp::net {
namespace {

TEST(NameRules, NamesAreRefusedNeverCut) {
  struct Case {
    std::string name;
    bool player, room;  // acceptable as a player's name, as a room's name
  };
  // The lengths sit on both sides of each limit: 24 letters fit a player's name and 25 do not, 32
  // fit a room's name and 33 do not.
  const Case cases[] = {
      {"Ana", true, true},
      {"", false, true},                         // the server names an unnamed room
      {std::string(24, 'a'), true, true},
      {std::string(25, 'a'), false, true},
      {std::string(32, 'a'), false, true},
      {std::string(33, 'a'), false, false},
      {"J\xC3\xBCrgen \xE2\x9C\x93", true, true},  // é-like letters and a check mark
      {std::string(12, '\xC3') , false, false},     // lead bytes with nothing after
      {"a\nb", false, false},
      {"tab\there", false, false},
      {"del\x7F", false, false},
      {"c1 \xC2\x85", false, false},               // NEL, a C1 control
      {"\xC0\xAF", false, false},                  // overlong '/'
      {"\xED\xA0\x80", false, false},              // a surrogate
      {"\xF4\x90\x80\x80", false, false},          // above U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!CheckPlayerName(c.name), c.player) << '"' << c.name << '"';
    EXPECT_EQ(!CheckRoomName(c.name), c.room) << '"' << c.name << '"';
  }
}

TEST(NameRules, RoomSizesFromOneToSixteen) {
  // True means refused here; 0 and 17 are the nearest sizes outside the range.
  for (int size : {-1, 0, 17, 255}) EXPECT_TRUE(CheckRoomSize(size)) << size;
  for (int size : {1, 2, 16}) EXPECT_FALSE(CheckRoomSize(size)) << size;
}

TEST(ServerAddressText, HostAloneOrWithPort) {
  struct Case {
    const char* text;
    std::optional<ServerAddress> expected;
  };
  // Without a port the default is filled in, and outer spaces are trimmed. Ports run from 1 to
  // 65535, so 0 and 65536 fail, as does a colon with no digits after it or no host before it.
  const Case cases[] = {
      {"203.0.113.20", ServerAddress{"203.0.113.20", kDefaultPort}},
      {"  friend-pc.local:7400 ", ServerAddress{"friend-pc.local", 7400}},
      {"127.0.0.1:1", ServerAddress{"127.0.0.1", 1}},
      {"host:65535", ServerAddress{"host", 65535}},
      {"host:65536", std::nullopt},
      {"host:0", std::nullopt},
      {"host:", std::nullopt},
      {"host:12a", std::nullopt},
      {":7350", std::nullopt},
      {"", std::nullopt},
      {"bad host", std::nullopt},
      {"-rf", std::nullopt},
      {"a;b", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseServerAddress(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace rp::net
