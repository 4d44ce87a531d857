// LAN discovery on 127.0.0.1: a request of our own format gets the server's answer, and only
// that; a flood from one address is answered a few times and then refused; malformed
// requests are never answered.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/LanDiscovery.h"

namespace rp::net {
namespace {

// The responder and scanner take the time as an argument, so a test can hold it still or pass a
// later one instead of waiting. A steady clock is used because it is not moved by changes to the
// system time.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DiscoveryAnswer Server(std::uint16_t rooms = 3) { return {kProtocolVersion, 7400, rooms, "den-pc"}; }

// A plain UDP socket on 127.0.0.1 that sends raw datagrams and counts what comes back.
struct RawSocket {
  // The descriptor is opened by this initializer, before the constructor body binds it, and is
  // closed in the destructor.
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  RawSocket() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // This is 0 seconds and 1000 microseconds, so a read with nothing waiting gives up after about
    // 1 ms. Without it the last recv in Answers would block forever.
    timeval t{0, 1000};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  }
  ~RawSocket() { ::close(s); }
  void Send(const Bytes& bytes, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(s, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // Reads whatever has come back until a recv fails, normally by timing out, and counts the
  // datagrams that decode as answers. Reading empties the socket, so a second call counts just the
  // answers that came after the first.
  int Answers() {
    int n = 0;
    std::uint8_t buffer[512];
    for (int i = 0; i < 1000; ++i) {
      const ssize_t got = ::recv(s, buffer, sizeof buffer, 0);
      // A timeout gives -1 and ends the count. An empty datagram gives 0, so it does not end the
      // loop and goes to the decoder like the rest.
      if (got < 0) break;
      n += DecodeDiscoveryAnswer({buffer, std::size_t(got)}).has_value();
    }
    return n;
  }
};

// Port 0 lets the system pick a free port, which callers read back from port(). A function that
// returns a value cannot use ASSERT_TRUE, so each caller asserts the pointer itself.
std::unique_ptr<DiscoveryResponder> OpenResponder() {
  std::string why;
  auto responder = DiscoveryResponder::Open("127.0.0.1", 0, &why);
  EXPECT_TRUE(responder) << why;
  return responder;
}

TEST(LanDiscovery, ARequestFindsTheServerAndItsRooms) {
  auto responder = OpenResponder();
  ASSERT_TRUE(responder);
  std::string why;
  auto scanner = DiscoveryScanner::Open({"127.0.0.1"}, responder->port(), &why);
  ASSERT_TRUE(scanner) << why;
  // Both ends are polled from this one thread, so an answer sent in one round can be read at the
  // earliest in the next. 200 rounds of at least 2 ms allow about 0.4 s before the size check
  // below fails.
  for (int i = 0; i < 200 && scanner->hosts().empty(); ++i) {
    scanner->Poll(Now());
    responder->Poll(Now(), Server());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(scanner->hosts().size(), 1u);
  const FoundHost& found = scanner->hosts().front();
  EXPECT_EQ(found.address, "127.0.0.1");
  EXPECT_EQ(found.answer.hostName, "den-pc");
  EXPECT_EQ(found.answer.port, 7400);
  EXPECT_EQ(found.answer.rooms, 3);
  EXPECT_EQ(found.answer.version, kProtocolVersion);
  // Unheard for long, a host is forgotten.
  scanner->Poll(Now() + DiscoveryScanner::kForgetAfter + 1.0);
  // The poll above was given a time one second past the limit, so the host expires without any
  // real waiting.
  EXPECT_TRUE(scanner->hosts().empty());
}

TEST(LanDiscovery, AFloodFromOneAddressIsAnsweredOnlyAFewTimes) {
  auto responder = OpenResponder();
  ASSERT_TRUE(responder);
  RawSocket asker;
  // The ten polls share this one time, so the pause between them cannot earn the address further
  // answers. The last poll passes t + 1.0 to let a second go by.
  const double t = Now();
  for (int i = 0; i < 200; ++i) asker.Send(EncodeDiscovery(DiscoveryRequest{kProtocolVersion}), responder->port());
  for (int i = 0; i < 10; ++i) {
    responder->Poll(t, Server());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const int answers = asker.Answers();
  EXPECT_GE(answers, 1);
  EXPECT_LE(answers, int(DiscoveryResponder::kPerAddressBurst));
  // Each of the 200 requests must be counted once, as answered or as refused, which also shows
  // that the ten polls read all of them.
  EXPECT_EQ(responder->answered() + responder->refused(), 200u);
  // A second later the address may ask again.
  asker.Send(EncodeDiscovery(DiscoveryRequest{kProtocolVersion}), responder->port());
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  responder->Poll(t + 1.0, Server());
  // The earlier call to Answers drained the socket, so this 1 is the reply to the new request
  // alone.
  EXPECT_EQ(asker.Answers(), 1);
}

TEST(LanDiscovery, MalformedRequestsAreNeverAnswered) {
  auto responder = OpenResponder();
  ASSERT_TRUE(responder);
  RawSocket asker;
  Bytes request = EncodeDiscovery(DiscoveryRequest{kProtocolVersion});
  Bytes wrongMagic = request;
  // Flipping all eight bits changes the byte whatever its value was.
  wrongMagic[0] ^= 0xFF;
  Bytes longer = request;
  longer.push_back(0);
  // Seven cases: an empty datagram, three stray bytes, a changed first byte, one byte too many,
  // one too few, a well-formed answer in place of a request, and 400 equal bytes.
  const Bytes cases[] = {{}, {1, 2, 3}, wrongMagic, longer, Bytes(request.begin(), request.end() - 1),
                         EncodeDiscovery(Server()), Bytes(400, 0x41)};
  for (const Bytes& c : cases) asker.Send(c, responder->port());
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  responder->Poll(Now(), Server());
  EXPECT_EQ(asker.Answers(), 0);
  EXPECT_EQ(responder->answered(), 0u);
  // All seven must be counted as refused, the empty datagram included, so silence here cannot come
  // from requests that did not arrive.
  EXPECT_EQ(responder->refused(), std::size(cases));
}

TEST(LanDiscovery, AnswersReadWholeAndCarryOnlyCleanNames) {
  const DiscoveryAnswer good = Server(2);
  const auto back = DecodeDiscoveryAnswer(EncodeDiscovery(good));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->hostName, good.hostName);
  EXPECT_EQ(back->rooms, 2);
  struct Case {
    const char* what;
    DiscoveryAnswer answer;
  };
  // Each answer has a single bad field, and the name is one byte over the limit. The encoder is
  // handed these values as they are, and it is the decoder that must turn them down.
  const Case bad[] = {{"a control character in the name", {kProtocolVersion, 7400, 1, "den\npc"}},
                      {"port 0", {kProtocolVersion, 0, 1, "den-pc"}},
                      {"a name too long", {kProtocolVersion, 7400, 1, std::string(kMaxHostNameBytes + 1, 'a')}}};
  for (const Case& c : bad) EXPECT_FALSE(DecodeDiscoveryAnswer(EncodeDiscovery(c.answer))) << c.what;
  EXPECT_FALSE(DecodeDiscoveryAnswer(EncodeDiscovery(DiscoveryRequest{1}))) << "a request is no answer";
  EXPECT_FALSE(DecodeDiscoveryRequest(EncodeDiscovery(good))) << "an answer is no request";
}

}  // namespace
}  // namespace rp::net
