// What an operator reads: /metrics in the Prometheus text format and /healthz, served on
// 127.0.0.1 beside a running lobby and its workers.
#include <gtest/gtest.h>

#include "platform/net/HostileClient.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/net/MetricsServer.h"
#include "platform/net/PrometheusTextCheck.h"
#include "platform/net/RoomService.h"
#include "platform/net/ServiceMetrics.h"
#include "support/LoopbackHttp.h"

namespace rp::test {
namespace {

namespace msg = net::msg;

// The check itself: it must refuse what the format's rules refuse.
TEST(PrometheusTextCheck, RefusesWhatTheFormatRefuses) {
  // Holds the forms that are easy to reject by mistake: an escaped quote and line feed in a label,
  // a timestamp, a free comment, a blank line, and a NaN sample with no TYPE. The histogram is
  // consistent, as its +Inf bucket and its count are both 2.
  const std::string good =
      "# HELP a_total Things.\n# TYPE a_total counter\na_total{x=\"1\"} 3\na_total{x=\"q\\\"\\n\"} 4 1700000000\n"
      "# TYPE h histogram\nh_bucket{le=\"0.5\"} 1\nh_bucket{le=\"+Inf\"} 2\nh_sum 0.7\nh_count 2\n"
      "# a comment\n\nplain NaN\n";
  EXPECT_TRUE(ParsePrometheusText(good).errors.empty()) << ::testing::PrintToString(ParsePrometheusText(good).errors);
  struct Case {
    const char* what;
    const char* text;
  };
  // Each text breaks one rule and is otherwise valid, so an error can have no other cause. In the
  // falling buckets, for example, 2 drops to 1 while +Inf and the count still agree on 1.
  const Case bad[] = {
      {"no final line feed", "a 1"},
      {"a name starting with a digit", "1a 1\n"},
      {"a dash in a name", "a-b 1\n"},
      {"a reserved label name", "a{__x=\"1\"} 1\n"},
      {"an unquoted label value", "a{x=1} 1\n"},
      {"a bad escape in a label", "a{x=\"\\t\"} 1\n"},
      {"a label twice", "a{x=\"1\",x=\"2\"} 1\n"},
      {"no value", "a{x=\"1\"}\n"},
      {"a value that is no number", "a one\n"},
      {"a bad timestamp", "a 1 soon\n"},
      {"an unknown type", "# TYPE a meter\na 1\n"},
      {"a type twice", "# TYPE a gauge\n# TYPE a gauge\na 1\n"},
      {"a type after its samples", "a 1\n# TYPE a gauge\n"},
      {"a series twice", "a{x=\"1\"} 1\na{x=\"1\"} 2\n"},
      {"a family split up", "a{x=\"1\"} 1\nb 1\na{x=\"2\"} 1\n"},
      {"a histogram without +Inf", "# TYPE h histogram\nh_bucket{le=\"1\"} 1\nh_count 1\n"},
      {"falling buckets", "# TYPE h histogram\nh_bucket{le=\"1\"} 2\nh_bucket{le=\"+Inf\"} 1\nh_count 1\n"},
      {"+Inf not the count", "# TYPE h histogram\nh_bucket{le=\"+Inf\"} 2\nh_count 3\n"},
  };
  for (const Case& c : bad) EXPECT_FALSE(ParsePrometheusText(c.text).errors.empty()) << c.what;
}

// Runs a RoomService with two workers in place of the base fixture's server. StartServer is not
// called, so server stays null and ServiceAll reaches the service through extra.
class Metrics : public LoopbackFixture {
 protected:
  void SetUp() override {
    net::RoomServiceOptions options;
    options.lobby.bindAddress = "127.0.0.1";
    options.lobby.port = 0;
    options.workers = 2;
    std::string error;
    service = net::RoomService::Start(options, &error);
    ASSERT_TRUE(service) << error;
    // Both callbacks keep this raw pointer, so the metrics server must be gone before the service
    // is. TearDown resets it first for that reason.
    net::RoomService* s = service.get();
    metrics = net::MetricsServer::Start({"127.0.0.1", 0}, [s] { return net::WriteMetrics(s->Snapshot()); },
                                        [s] { return net::IsHealthy(s->Snapshot()); }, &error);
    ASSERT_TRUE(metrics) << error;
    // ServiceAll calls this once a round, so PumpUntil and PumpFor drive the lobby and the hostile
    // clients too. The metrics server is not in the loop and has to answer without being serviced
    // here.
    extra = [this] {
      service->Service(0);
      for (auto& h : hostiles) h->Service();
    };
  }
  // The HTTP server goes first because its callbacks read the service, then the clients, and the
  // service last. GoogleTest runs TearDown even when an assertion in SetUp failed, so service may
  // still be null.
  void TearDown() override {
    metrics.reset();
    clients.clear();
    hostiles.clear();
    if (service) service->Shutdown();
  }

  // Adds up the samples of that name that carry all the given labels, whatever other labels they
  // have. Empty labels therefore total a figure over all places, while place=lobby picks out the
  // lobby's share. With no matching sample the result is 0.0.
  double Value(const PromParse& p, const std::string& name, const std::map<std::string, std::string>& labels) {
    double sum = 0.0;
    for (const PromSample& s : p.samples) {
      if (s.name != name) continue;
      bool match = true;
      // The count test comes before at(), which would throw for a label the sample lacks.
      for (const auto& [k, v] : labels) match = match && s.labels.count(k) && s.labels.at(k) == v;
      if (match) sum += s.value;
    }
    return sum;
  }

  std::unique_ptr<net::RoomService> service;
  std::unique_ptr<net::MetricsServer> metrics;
  std::vector<std::unique_ptr<HostileClient>> hostiles;
};

TEST_F(Metrics, EveryLineParsesAndTheFiguresFollowTheTraffic) {
  TestClient& ana = AddClient();
  ana.client.SetLocalName("Ana");
  ana.client.Connect("127.0.0.1", service->port());
  ASSERT_TRUE(PumpUntil([&] { return ana.heard.connected == 1; }));
  ana.client.CreateRoom("Court", {true, true, 2});
  ASSERT_TRUE(PumpUntil([&] { return ana.heard.joined == 1; }));
  // A flooder on the lobby, dropped for it.
  hostiles.push_back(std::make_unique<HostileClient>(service->port()));
  HostileClient& flood = *hostiles.back();
  ASSERT_TRUE(PumpUntil([&] { return flood.connected; }));
  flood.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Flood"});
  // Servicing on every hundredth message alone lets them pile up and reach the lobby in bursts.
  // The loop stops early once the client has noticed the drop.
  for (int i = 0; i < 1000 && !flood.dropped; ++i) {
    flood.Send(msg::LeaveLobby{}, false);
    if (i % 100 == 0) ServiceAll();
  }
  // The drop may reach the flooder after its last message was sent, so this goes on servicing
  // until it shows.
  ASSERT_TRUE(PumpUntil([&] { return flood.dropped; }));
  PumpFor(400);  // the figures are copied out every quarter second

  const auto [status, body] = LoopbackHttpGet(metrics->port(), "/metrics");
  ASSERT_EQ(status, 200);
  const PromParse p = ParsePrometheusText(body);
  EXPECT_TRUE(p.errors.empty()) << ::testing::PrintToString(p.errors) << body;
  // The flooder has been dropped and must no longer count, which leaves one client.
  EXPECT_EQ(Value(p, "rallypoint_clients", {}), 1.0) << "Ana, on her worker";
  EXPECT_EQ(Value(p, "rallypoint_rooms", {}), 1.0);
  EXPECT_EQ(Value(p, "rallypoint_clients_dropped_total", {{"reason", "flooding"}, {"place", "lobby"}}), 1.0);
  EXPECT_GT(Value(p, "rallypoint_messages_received_total", {{"place", "lobby"}}), 3.0);
  EXPECT_GT(Value(p, "rallypoint_udp_payload_bytes_sent_total", {}), 0.0);
  EXPECT_GT(Value(p, "rallypoint_round_seconds_count", {{"place", "worker1"}}), 10.0);
  // at() throws when the family has no TYPE line, so a missing declaration fails the test as well.
  EXPECT_EQ(p.types.at("rallypoint_round_seconds"), "histogram");
  EXPECT_EQ(p.types.at("rallypoint_relay_residence_seconds"), "histogram");
  EXPECT_GT(Value(p, "rallypoint_relay_residence_seconds_count", {{"place", "lobby"}}), 0.0) << "the lobby's replies";
  EXPECT_GT(Value(p, "rallypoint_socket_wait_seconds_count", {}), 0.0);
  EXPECT_EQ(Value(p, "rallypoint_directory_up", {}), 0.0);

  EXPECT_EQ(LoopbackHttpGet(metrics->port(), "/healthz").first, 200);
  EXPECT_EQ(LoopbackHttpGet(metrics->port(), "/elsewhere").first, 404);
}

TEST(ServiceHealth, AWorkerThatStoppedFinishingRoundsIsUnhealthy) {
  net::ServiceSnapshot s;
  s.workers.resize(3);
  EXPECT_TRUE(net::IsHealthy(s));
  // Half a second past the limit, and on the middle worker of three: one stuck worker is enough to
  // make the whole service unhealthy.
  s.workers[1].secondsSinceTick = net::kStuckWorkerSeconds + 0.5;
  EXPECT_FALSE(net::IsHealthy(s));
  // The page must stay well formed for an unhealthy service too, and for a snapshot that is filled
  // in by hand and otherwise at its defaults.
  EXPECT_TRUE(ParsePrometheusText(net::WriteMetrics(s)).errors.empty());
}

}  // namespace
}  // namespace rp::test
