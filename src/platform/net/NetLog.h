#pragma once
// Where the network library's diagnostics go. The game points it at its own log; the
// server prints. Until set, errors go to stderr and debug lines nowhere.
#include <functional>
#include <string>

namespace rp::net {

enum class NetLogLevel { Debug, Error };
using NetLogSink = std::function<void(NetLogLevel, const std::string&)>;

void SetNetLogSink(NetLogSink sink);
void NetLogDebug(const std::string& line);
void NetLogError(const std::string& line);

}  // namespace rp::net
