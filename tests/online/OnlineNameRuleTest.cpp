// One naming rule for the lobby's name field, the client and the server: a name the field
// keeps as typed reaches the others byte for byte, and a name the field would not keep is
// refused by the server too, with a reason in characters.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/net/NameRules.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiBuild.h"
#include "platform/net/HostileClient.h"
#include "platform/net/LoopbackFixture.h"

namespace rp::test {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct NameCase {
  const char* what;
  std::string name;
  bool accepted;
};

const NameCase kNameCases[] = {
    {"ascii", "Ana", true},
    {"24 ascii", std::string(24, 'a'), true},
    {"25 ascii", std::string(25, 'a'), false},
    {"13 e-acute (26 bytes)", Repeat("\xC3\xA9", 13), true},
    {"24 e-acute", Repeat("\xC3\xA9", 24), true},
    {"25 e-acute", Repeat("\xC3\xA9", 25), false},
    {"24 emoji (96 bytes)", Repeat("\xF0\x9F\x8F\xB8", 24), true},
    {"emoji and text", "Bo \xF0\x9F\x8F\xB8", true},
    {"invalid utf-8", "Bo\xFF", false},
    {"cut sequence", "Bo\xC3", false},
    {"line break", "Bo\nBo", false},
    {"tab", "Bo\tBo", false},
    {"C1 control", "Bo\xC2\x85", false},
    {"empty", "", false},
};

class OnlineNameRule : public LoopbackFixture {};

TEST_F(OnlineNameRule, FieldClientAndServerAgree) {
  StartServer();
  TestClient& host = InNewRoom("Host", "Court", 4);
  Scene scene(0, "names");
  Object& canvas = scene.CreateObject("Canvas");
  InputField& field = ui::CreateInputField(scene, canvas, "Name", UiPlace::At({0.5f, 0.5f}, {0, 0}, {300, 50}), "",
                                           net::kMaxPlayerNameCharacters);
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.what);
    // The client's rule and the server's are one function; its reason counts characters.
    const std::optional<std::string> why = net::CheckPlayerName(c.name);
    EXPECT_EQ(!why, c.accepted);
    if (why && !c.name.empty() && net::IsCleanText(c.name)) {
      EXPECT_NE(why->find("characters"), std::string::npos) << *why;
    }

    // The field keeps a name exactly when the rule takes it, and whatever it keeps is taken.
    field.SetTextWithoutNotify("");
    field.SetText(c.name);  // cleaned and cut as typed text is
    if (!c.name.empty()) {
      EXPECT_EQ(field.text() == c.name, c.accepted) << field.text();
    }
    if (!field.text().empty()) {
      EXPECT_FALSE(net::CheckPlayerName(field.text())) << field.text();
    }

    // The server welcomes the name as sent, or refuses it; joining a room shows it whole.
    HostileClient raw(server->port());
    extra = [&] { raw.Service(); };
    ASSERT_TRUE(PumpUntil([&] { return raw.connected; }));
    raw.Send(net::msg::Hello{net::kProtocolMagic, net::kProtocolVersion, c.name});
    ASSERT_TRUE(PumpUntil([&] { return raw.dropped || raw.Last<net::msg::Welcome>() != nullptr; }));
    EXPECT_EQ(!raw.dropped, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(raw.Last<net::msg::Welcome>()->name, c.name);
      const std::size_t before = host.heard.entered.size();
      raw.Send(net::msg::JoinRoom{"Court"});
      ASSERT_TRUE(PumpUntil([&] { return host.heard.entered.size() > before; }));
      EXPECT_EQ(host.heard.entered.back().name, c.name);
    } else {
      EXPECT_EQ(raw.dropReason, std::uint32_t(net::DisconnectReason::InvalidName));
    }
    extra = nullptr;
  }
}

// A name refused while typing (here: emptied) never reaches a hello: the next connection
// carries the last accepted name, so TRY AGAIN after a drop is never refused for the name.
TEST_F(OnlineNameRule, ReconnectCarriesTheLastAcceptedName) {
  StartServer();
  TestClient& c = Connected(Repeat("\xC3\xA9", 13));
  c.client.SetLocalName("");
  c.client.Disconnect();
  c.client.Connect("127.0.0.1", server->port());
  ASSERT_TRUE(PumpUntil([&] { return c.heard.connected == 2 || !c.heard.failures.empty(); }));
  EXPECT_TRUE(c.heard.failures.empty()) << c.heard.failures.front();
  c.client.CreateRoom("Mine", {true, true, 2});
  ASSERT_TRUE(PumpUntil([&] { return c.heard.joined == 1; }));
  EXPECT_EQ(c.client.PlayerList().at(0).name, Repeat("\xC3\xA9", 13));
}

}  // namespace
}  // namespace rp::test
