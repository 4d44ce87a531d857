#pragma once
// Finding rooms servers on the same network. A game looking for one sends a request as one
// UDP datagram to the discovery port (broadcast); a server that announces itself answers
// the sender with its host name, its rooms port, its protocol version and how many rooms it
// holds, and nothing more. The responder answers only whole requests of this format, at most
// a few a second to any one address and a bounded number a second in all; anything else is
// dropped unanswered.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/RateLimiter.h"
#include "platform/net/WireFormat.h"

namespace rp::net {

inline constexpr std::uint16_t kDiscoveryPort = 7351;
inline constexpr std::uint32_t kDiscoveryMagic = 0x52504C44;  // "RPLD"
inline constexpr std::size_t kMaxHostNameBytes = 64;

struct DiscoveryRequest {
  std::uint16_t version = 0;  // the asker's protocol version
};
struct DiscoveryAnswer {
  std::uint16_t version = 0;  // the server's protocol version
  std::uint16_t port = 0;     // its rooms port
  std::uint16_t rooms = 0;
  std::string hostName;
};

Bytes EncodeDiscovery(const DiscoveryRequest& request);
Bytes EncodeDiscovery(const DiscoveryAnswer& answer);
std::optional<DiscoveryRequest> DecodeDiscoveryRequest(std::span<const std::uint8_t> bytes);
std::optional<DiscoveryAnswer> DecodeDiscoveryAnswer(std::span<const std::uint8_t> bytes);

// What this computer says about a server on `port`: its host name, our version, the rooms.
DiscoveryAnswer LocalDiscoveryAnswer(std::uint16_t port, std::size_t rooms);

// Answers discovery requests on a UDP port, from Poll (never blocks).
class DiscoveryResponder {
 public:
  static constexpr double kPerAddressPerSecond = 2.0;
  static constexpr double kPerAddressBurst = 4.0;
  static constexpr double kAllPerSecond = 50.0;
  static constexpr double kAllBurst = 100.0;

  // Nothing (and `error` says why) when the port cannot be opened.
  static std::unique_ptr<DiscoveryResponder> Open(const std::string& bindAddress, std::uint16_t port, std::string* error);
  ~DiscoveryResponder();
  DiscoveryResponder(const DiscoveryResponder&) = delete;
  DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

  std::uint16_t port() const { return port_; }
  // Handles what has arrived (at most a bounded number of datagrams); `now` in seconds on a
  // steady clock; `answer` is what is said about this server.
  void Poll(double now, const DiscoveryAnswer& answer);
  std::size_t answered() const { return answered_; }
  std::size_t refused() const { return refused_; }

 private:
  DiscoveryResponder(int socket, std::uint16_t port) : socket_(socket), port_(port) {}
  int socket_ = -1;
  std::uint16_t port_ = 0;
  RateLimiter all_{kAllPerSecond, kAllBurst};
  std::map<std::uint32_t, RateLimiter> perAddress_;
  std::size_t answered_ = 0, refused_ = 0;
};

// A host that answered, as the JOIN screen lists it.
struct FoundHost {
  std::string address;  // IPv4 address it answered from
  DiscoveryAnswer answer;
  double heardAt = 0.0;
};

// Asks the network for servers every few seconds and keeps those that answered lately.
class DiscoveryScanner {
 public:
  static constexpr double kAskEvery = 3.0;   // s
  static constexpr double kForgetAfter = 10.0;  // s without an answer
  static constexpr std::size_t kMaxHosts = 16;

  // Asks on `port` of every address in `targets` (the broadcast address by default).
  static std::unique_ptr<DiscoveryScanner> Open(std::vector<std::string> targets, std::uint16_t port, std::string* error);
  ~DiscoveryScanner();
  DiscoveryScanner(const DiscoveryScanner&) = delete;
  DiscoveryScanner& operator=(const DiscoveryScanner&) = delete;

  void Poll(double now);
  const std::vector<FoundHost>& hosts() const { return hosts_; }

 private:
  DiscoveryScanner(int socket, std::vector<std::string> targets, std::uint16_t port)
      : socket_(socket), targets_(std::move(targets)), port_(port) {}
  int socket_ = -1;
  std::vector<std::string> targets_;
  std::uint16_t port_ = 0;
  double askedAt_ = -1.0e9;
  std::vector<FoundHost> hosts_;
};

}  // namespace rp::net
