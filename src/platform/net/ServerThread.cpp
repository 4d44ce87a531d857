#include "platform/net/ServerThread.h"

namespace rp::net {

std::unique_ptr<ServerThread> ServerThread::Start(const RoomServerOptions& options, std::string* error) {
  std::unique_ptr<RoomServer> server = RoomServer::Start(options, error);
  if (!server) return nullptr;
  return std::unique_ptr<ServerThread>(new ServerThread(std::move(server)));
}

ServerThread::ServerThread(std::unique_ptr<RoomServer> server) : server_(std::move(server)), port_(server_->port()) {
  // The server is touched only by this thread from here until the join.
  thread_ = std::thread([this] {
    while (!stop_.load()) {
      server_->Service(5);
      rooms_.store(server_->roomCount());
    }
    server_->Shutdown();
  });
}

ServerThread::~ServerThread() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

}  // namespace rp::net
