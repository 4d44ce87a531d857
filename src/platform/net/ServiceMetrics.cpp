/*
 * Turns one snapshot of the service into a page of Prometheus text, and judges from such a
 * snapshot whether the workers are still turning. WriteMetrics lines up the lobby and the workers
 * as places, then writes one family after another through a single Writer, whose string grows
 * until Take hands it over. A family's help and type lines have to come before its samples, so
 * Family is called before the Samples that belong to it.
 */
#include "platform/net/ServiceMetrics.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace rp::net {
namespace {

// These words become label values, and a changed label starts a new time series. With no default
// case a compiler can warn about a forgotten enumerator; a value outside the list gets "other".
const char* ReasonLabel(std::size_t reason) {
  switch (DisconnectReason(reason)) {
    case DisconnectReason::None: return "none";
    case DisconnectReason::VersionMismatch: return "version";
    case DisconnectReason::ServerFull: return "full";
    case DisconnectReason::Flooding: return "flooding";
    case DisconnectReason::Garbage: return "garbage";
    case DisconnectReason::ShuttingDown: return "shutdown";
    case DisconnectReason::HandshakeTimeout: return "no_hello";
    case DisconnectReason::InvalidName: return "name";
    case DisconnectReason::Idle: return "idle";
  }
  return "other";
}

std::string Number(double v) {
  // printf would write these as inf, while the text format spells them +Inf and -Inf.
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  char text[40];
  // Nine significant digits print 0.1 as 0.1, not as its long binary expansion. The longest finite
  // result, such as -1.23456789e-308, has 16 characters.
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

class Writer {
 public:
  // One family: its help and type lines, then a sample per place (the lobby and each worker).
  void Family(const std::string& name, const char* type, const std::string& help) {
    out_ += "# HELP " + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
  }
  // Labels arrive ready made, as key="value" pairs joined by commas, and go out unchanged; with
  // none, the braces are left off too.
  void Sample(const std::string& name, const std::string& labels, double value) {
    out_ += name + (labels.empty() ? "" : "{" + labels + "}") + " " + Number(value) + "\n";
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Index 0 is the lobby, so workers[0] has index 1 and shows as worker1.
std::string Place(std::size_t index) { return index == 0 ? "place=\"lobby\"" : "place=\"worker" + std::to_string(index) + "\""; }

}  // namespace

std::string WriteMetrics(const ServiceSnapshot& s) {
  // The lobby goes first because Place derives the label from the index. The pointers refer into
  // s, so nothing is copied.
  std::vector<const WorkerStatus*> places{&s.lobby};
  for (const WorkerStatus& w : s.workers) places.push_back(&w);
  Writer w;
  const auto perPlace = [&](const std::string& name, const char* type, const char* help,
                            const std::function<double(const WorkerStatus&)>& value) {
    w.Family(name, type, help);
    for (std::size_t i = 0; i < places.size(); ++i) w.Sample(name, Place(i), value(*places[i]));
  };
  perPlace("rallypoint_clients", "gauge", "Clients connected now.", [](const WorkerStatus& p) { return double(p.clients); });
  perPlace("rallypoint_rooms", "gauge", "Rooms held now.", [](const WorkerStatus& p) { return double(p.rooms); });
  perPlace("rallypoint_clients_served_total", "counter", "Connections accepted.",
           [](const WorkerStatus& p) { return double(p.stats.clientsServed); });
  perPlace("rallypoint_rooms_created_total", "counter", "Rooms made (counted by the lobby that placed them).",
           [](const WorkerStatus& p) { return double(p.stats.roomsCreated); });
  perPlace("rallypoint_messages_received_total", "counter", "Messages received from clients.",
           [](const WorkerStatus& p) { return double(p.traffic.total.messagesReceived); });
  perPlace("rallypoint_messages_sent_total", "counter", "Messages sent to clients.",
           [](const WorkerStatus& p) { return double(p.traffic.total.messagesSent); });
  perPlace("rallypoint_message_bytes_received_total", "counter", "Message bytes received from clients.",
           [](const WorkerStatus& p) { return double(p.traffic.total.bytesReceived); });
  perPlace("rallypoint_message_bytes_sent_total", "counter", "Message bytes sent to clients.",
           [](const WorkerStatus& p) { return double(p.traffic.total.bytesSent); });
  perPlace("rallypoint_udp_payload_bytes_received_total", "counter", "UDP payload bytes received, transport included.",
           [](const WorkerStatus& p) { return double(p.traffic.total.wireBytesReceived); });
  perPlace("rallypoint_udp_payload_bytes_sent_total", "counter", "UDP payload bytes sent, transport included.",
           [](const WorkerStatus& p) { return double(p.traffic.total.wireBytesSent); });
  perPlace("rallypoint_messages_relayed_total", "counter", "Room messages and scene loads relayed, one per receiver.",
           [](const WorkerStatus& p) { return double(p.stats.messagesRelayed); });
  perPlace("rallypoint_connects_refused_total", "counter", "Connects refused: too many from one address.",
           [](const WorkerStatus& p) { return double(p.guard.connectsRefused); });
  perPlace("rallypoint_half_open_reset_total", "counter", "Handshakes reset for not finishing in time.",
           [](const WorkerStatus& p) { return double(p.guard.halfOpenReset); });
  perPlace("rallypoint_log_lines_skipped_total", "counter", "Log lines left out by the rate limit.",
           [](const WorkerStatus& p) { return double(p.guard.logLinesSkipped); });
  perPlace("rallypoint_relay_faults_dropped_total", "counter", "Relayed messages dropped by made-up faults (tests only).",
           [](const WorkerStatus& p) { return double(p.faults.lost + p.faults.overflow); });

  w.Family("rallypoint_clients_dropped_total", "counter", "Clients the server dropped, by reason.");
  // Zeros are written too, so a reason's series exists before its first drop. Counting starts at 1
  // and leaves out slot 0: nine reasons give eight samples a place.
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t r = 1; r < kDisconnectReasons; ++r)
      w.Sample("rallypoint_clients_dropped_total", Place(i) + ",reason=\"" + ReasonLabel(r) + "\"",
               double(places[i]->stats.droppedFor[r]));

  const auto histogram = [&](const std::string& name, const std::string& help, const auto& of) {
    w.Family(name, "histogram", help);
    for (std::size_t i = 0; i < places.size(); ++i) {
      const auto& h = of(*places[i]);
      std::uint64_t cumulative = 0;
      for (std::size_t b = 0; b < h.bounds.size(); ++b) {
        // A Prometheus bucket includes all the smaller ones, while counts holds each bucket alone:
        // counts of 3, 2 and 1 go out as 3, 5 and 6.
        cumulative += h.counts[b];
        w.Sample(name + "_bucket", Place(i) + ",le=\"" + Number(h.bounds[b]) + "\"", double(cumulative));
      }
      // The format wants the +Inf bucket equal to _count, so both come from h.count; the running
      // sum stops at the last bound.
      w.Sample(name + "_bucket", Place(i) + ",le=\"+Inf\"", double(h.count));
      w.Sample(name + "_sum", Place(i), h.sum);
      w.Sample(name + "_count", Place(i), double(h.count));
    }
  };
  // The written-out reference return type matters: plain deduction would copy the whole histogram
  // for each place.
  histogram("rallypoint_round_seconds", "Work time of one service round, after its wait for traffic.",
            [](const WorkerStatus& p) -> const TickHistogram& { return p.ticks; });
  histogram("rallypoint_relay_residence_seconds",
            "From a client's datagram read off the socket to each message it caused handed to the kernel.",
            [](const WorkerStatus& p) -> const RelayTimeHistogram& { return p.relay.residence; });
  histogram("rallypoint_socket_wait_seconds",
            "From a datagram's arrival at the server's socket to its read (one datagram in " +
                std::to_string(kSocketWaitSampling) + " measured).",
            [](const WorkerStatus& p) -> const RelayTimeHistogram& { return p.relay.socketWait; });

  w.Family("rallypoint_worker_seconds_since_round", "gauge", "Seconds since each worker last finished a round.");
  // Only workers are listed, hence i + 1: it gives workers[0] the same worker1 label as in the
  // other families.
  for (std::size_t i = 0; i < s.workers.size(); ++i)
    w.Sample("rallypoint_worker_seconds_since_round", Place(i + 1), s.workers[i].secondsSinceTick);

  // From here on the figures describe the server as a whole, so they carry no place label.
  w.Family("rallypoint_directory_up", "gauge", "1 when this server shares a region directory.");
  w.Sample("rallypoint_directory_up", "", s.hasDirectory ? 1.0 : 0.0);
  w.Family("rallypoint_directory_errors_total", "counter", "Failed or unreadable directory calls.");
  w.Sample("rallypoint_directory_errors_total", "", double(s.directoryErrors));
  w.Family("rallypoint_directory_rooms", "gauge", "Rooms of other servers in this lobby's list.");
  w.Sample("rallypoint_directory_rooms", "", double(s.otherServersRooms));
  return w.Take();
}

// Each worker's last round must be less than kStuckWorkerSeconds old: 1.9 passes, 2.0 does not.
// The negated less-than also makes a NaN count as stuck, since it compares false. With no workers
// the answer is true, and the lobby's own age is not looked at.
bool IsHealthy(const ServiceSnapshot& s) {
  for (const WorkerStatus& w : s.workers)
    if (!(w.secondsSinceTick < kStuckWorkerSeconds)) return false;
  return true;
}

}  // namespace rp::net
