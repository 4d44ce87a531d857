#pragma once
// One HTTP/1.0 GET to a server on 127.0.0.1, for the tests and benches that read /metrics and
// /healthz: the status code and the body, status 0 when it failed. Each read waits 2 s at
// most and the reads are bounded, so a stuck server cannot hang the caller.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace rp::test {

inline std::pair<int, std::string> LoopbackHttpGet(std::uint16_t port, const std::string& path) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return {0, {}};
  timeval limit{2, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    if (::send(s, request.data(), request.size(), 0) == ssize_t(request.size())) {
      char buffer[16384];
      for (int i = 0; i < 10000; ++i) {  // a server with many workers writes a long /metrics
        const ssize_t got = ::recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, std::size_t(got));
      }
    }
  }
  ::close(s);
  int status = 0;
  if (reply.rfind("HTTP/1.", 0) == 0 && reply.size() > 12) status = std::atoi(reply.c_str() + 9);
  const std::size_t body = reply.find("\r\n\r\n");
  return {status, body == std::string::npos ? std::string() : reply.substr(body + 4)};
}

}  // namespace rp::test
