/*
 * Finds servers on the local network over UDP, with one side that asks and one that answers.
 * DiscoveryScanner sends requests from a port the system picks, and DiscoveryResponder replies to
 * the sender's address, so answers come back to the asking socket. Both work only while their Poll
 * is called regularly: sending, reading and forgetting all happen there. Each encoder and its
 * decoder must keep the same fields in the same order.
 */
#include "platform/net/LanDiscovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/net/NameRules.h"

namespace rp::net {
namespace {

constexpr std::uint8_t kRequestKind = 1;
constexpr std::uint8_t kAnswerKind = 2;
constexpr int kMaxDatagramsPerPoll = 64;
constexpr std::size_t kMaxAddressesKept = 1024;  // per-address limiters, then they start afresh

// Returns a bound, non-blocking IPv4 socket that the caller must close, or -1 with nothing left
// open. The receive loops need the non-blocking mode: they end when recvfrom reports that nothing
// is waiting.
int OpenUdp(const std::string& bindAddress, std::uint16_t port, bool broadcast, std::uint16_t* boundPort,
            std::string* error) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) {
    if (error) *error = std::string("no UDP socket: ") + std::strerror(errno);
    return -1;
  }
  const int yes = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (broadcast) ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  if (bindAddress.empty()) {
    a.sin_addr.s_addr = htonl(INADDR_ANY);
  } else if (::inet_pton(AF_INET, bindAddress.c_str(), &a.sin_addr) != 1) {
    if (error) *error = "\"" + bindAddress + "\" is not an IPv4 address";
    ::close(s);
    return -1;
  }
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    // Built before the close, which may overwrite errno.
    if (error) *error = "cannot use UDP port " + std::to_string(port) + ": " + std::strerror(errno);
    ::close(s);
    return -1;
  }
  ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK);
  // A port of 0 lets the system choose one at bind, so the real number has to be read back.
  socklen_t length = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  if (boundPort) *boundPort = ntohs(a.sin_port);
  return s;
}

}  // namespace

Bytes EncodeDiscovery(const DiscoveryRequest& request) {
  ByteWriter w;
  w.U32(kDiscoveryMagic);
  w.U8(kRequestKind);
  w.U16(request.version);
  return w.Take();
}

Bytes EncodeDiscovery(const DiscoveryAnswer& answer) {
  ByteWriter w;
  w.U32(kDiscoveryMagic);
  w.U8(kAnswerKind);
  w.U16(answer.version);
  w.U16(answer.port);
  w.U16(answer.rooms);
  w.String(answer.hostName);
  return w.Take();
}

std::optional<DiscoveryRequest> DecodeDiscoveryRequest(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U32() != kDiscoveryMagic || r.U8() != kRequestKind) return std::nullopt;
  DiscoveryRequest request;
  // The version is not compared with ours, so a game of another version still gets an answer and
  // can see the server's version in it.
  request.version = r.U16();
  if (!r.DoneWhole()) return std::nullopt;
  return request;
}

std::optional<DiscoveryAnswer> DecodeDiscoveryAnswer(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U32() != kDiscoveryMagic || r.U8() != kAnswerKind) return std::nullopt;
  DiscoveryAnswer answer;
  answer.version = r.U16();
  answer.port = r.U16();
  answer.rooms = r.U16();
  answer.hostName = r.String(kMaxHostNameBytes);
  if (!r.DoneWhole() || answer.port == 0 || !IsCleanText(answer.hostName)) return std::nullopt;
  return answer;
}

DiscoveryAnswer LocalDiscoveryAnswer(std::uint16_t port, std::size_t rooms) {
  DiscoveryAnswer answer;
  answer.version = kProtocolVersion;
  answer.port = port;
  answer.rooms = static_cast<std::uint16_t>(std::min<std::size_t>(rooms, 0xFFFF));
  // One byte less is offered than the array holds, so the text stays terminated even when
  // gethostname cuts a long name.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || !IsCleanText(name)) std::strcpy(name, "a computer");
  answer.hostName = std::string(name).substr(0, 40);
  // The cut counts bytes and can split a multi-byte character, so the shorter name is checked
  // again.
  if (!IsCleanText(answer.hostName)) answer.hostName = "a computer";
  return answer;
}

std::unique_ptr<DiscoveryResponder> DiscoveryResponder::Open(const std::string& bindAddress, std::uint16_t port,
                                                             std::string* error) {
  std::uint16_t bound = 0;
  const int s = OpenUdp(bindAddress, port, false, &bound, error);
  if (s < 0) return nullptr;
  return std::unique_ptr<DiscoveryResponder>(new DiscoveryResponder(s, bound));
}

DiscoveryResponder::~DiscoveryResponder() {
  if (socket_ >= 0) ::close(socket_);
}

void DiscoveryResponder::Poll(double now, const DiscoveryAnswer& answer) {
  const Bytes reply = EncodeDiscovery(answer);
  std::uint8_t buffer[512];
  for (int i = 0; i < kMaxDatagramsPerPoll; ++i) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;  // nothing more (or an error: tried again next poll)
    if (!DecodeDiscoveryRequest({buffer, std::size_t(n)})) {
      ++refused_;
      continue;
    }
    // Clearing gives every address a new limiter, but all_ keeps its state and still bounds the
    // total.
    if (perAddress_.size() >= kMaxAddressesKept) perAddress_.clear();
    const std::uint32_t who = from.sin_addr.s_addr;
    RateLimiter& mine = perAddress_.try_emplace(who, kPerAddressPerSecond, kPerAddressBurst).first->second;
    // The address's own limiter is asked first: when it refuses, all_ is not asked, so the surplus
    // of one busy address takes nothing from the shared budget.
    if (!mine.Take(now) || !all_.Take(now)) {
      ++refused_;
      continue;
    }
    ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    ++answered_;
  }
}

std::unique_ptr<DiscoveryScanner> DiscoveryScanner::Open(std::vector<std::string> targets, std::uint16_t port,
                                                         std::string* error) {
  const int s = OpenUdp("", 0, true, nullptr, error);
  if (s < 0) return nullptr;
  if (targets.empty()) targets.push_back("255.255.255.255");
  return std::unique_ptr<DiscoveryScanner>(new DiscoveryScanner(s, std::move(targets), port));
}

DiscoveryScanner::~DiscoveryScanner() {
  if (socket_ >= 0) ::close(socket_);
}

void DiscoveryScanner::Poll(double now) {
  // askedAt_ starts far in the past, so the first Poll asks at once. After asking at 12.0 s, the
  // next request goes out in the first Poll from 15.0 s on.
  if (now - askedAt_ >= kAskEvery) {
    askedAt_ = now;
    const Bytes request = EncodeDiscovery(DiscoveryRequest{kProtocolVersion});
    for (const std::string& target : targets_) {
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(port_);
      if (::inet_pton(AF_INET, target.c_str(), &to.sin_addr) != 1) continue;
      ::sendto(socket_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
  }
  std::uint8_t buffer[512];
  for (int i = 0; i < kMaxDatagramsPerPoll; ++i) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    // Leaves only the loop, so that old hosts are still forgotten below.
    if (n < 0) break;
    const std::optional<DiscoveryAnswer> answer = DecodeDiscoveryAnswer({buffer, std::size_t(n)});
    if (!answer) continue;
    char ip[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
    // One server answers once per address asked (the broadcast and this computer): the same
    // name and port is the same server.
    const auto same = std::find_if(hosts_.begin(), hosts_.end(), [&](const FoundHost& h) {
      return (h.address == ip || h.answer.hostName == answer->hostName) && h.answer.port == answer->port;
    });
    if (same != hosts_.end()) {
      // The entry keeps the address it was first heard from; only the answer and the time are
      // renewed.
      same->answer = *answer;
      same->heardAt = now;
    } else if (hosts_.size() < kMaxHosts) {
      hosts_.push_back({ip, *answer, now});
    }
  }
  // Runs after the reading, so an answer that has just arrived saves its host. A host heard at 0 s
  // and silent when asked at 3, 6 and 9 s goes once more than 10 s have passed.
  std::erase_if(hosts_, [&](const FoundHost& h) { return now - h.heardAt > kForgetAfter; });
}

}  // namespace rp::net
