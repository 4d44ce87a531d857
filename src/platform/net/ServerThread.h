#pragma once
// A rooms server running on a thread of its own, for the game's "host on this computer":
// it keeps serving the friend who joined while this computer's frames are busy.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/RoomServer.h"

namespace rp::net {

class ServerThread {
 public:
  // Nothing (with the reason in *error) when the server cannot start.
  static std::unique_ptr<ServerThread> Start(const RoomServerOptions& options, std::string* error = nullptr);
  // Shuts the server down and joins the thread.
  ~ServerThread();
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  std::uint16_t port() const { return port_; }
  // The rooms open now, as the server thread last counted them (safe from any thread).
  std::size_t roomCount() const { return rooms_.load(); }

 private:
  explicit ServerThread(std::unique_ptr<RoomServer> server);
  std::unique_ptr<RoomServer> server_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> rooms_{0};
  std::thread thread_;
};

}  // namespace rp::net
