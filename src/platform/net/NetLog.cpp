/*
 * Debug and error lines meet in one function that picks the sink, and one mutex covers both using
 * and replacing it.
 */
#include "platform/net/NetLog.h"

#include <cstdio>
#include <mutex>

namespace rp::net {
namespace {
std::mutex gMutex;  // the hosting thread logs too
NetLogSink gSink;

void Emit(NetLogLevel level, const std::string& line) {
  // The sink runs with this lock held, and the mutex is not recursive, so a sink must not log
  // through here or set a sink.
  std::lock_guard lock(gMutex);
  if (gSink)
    gSink(level, line);
  else if (level == NetLogLevel::Error)
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void SetNetLogSink(NetLogSink sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}
void NetLogDebug(const std::string& line) { Emit(NetLogLevel::Debug, line); }
void NetLogError(const std::string& line) { Emit(NetLogLevel::Error, line); }

}  // namespace rp::net
