/*
 * Counts live EnetLibrary objects under a mutex, so that ENet starts with the first one and stops
 * with the last.
 */
#include "platform/net/EnetLibrary.h"

#include <enet/enet.h>

#include <mutex>

namespace rp::net {
namespace {
std::mutex gMutex;
int gUsers = 0;
bool gOk = false;
}  // namespace

EnetLibrary::EnetLibrary() {
  std::lock_guard lock(gMutex);
  if (gUsers++ == 0) gOk = enet_initialize() == 0;
  ok_ = gOk;
}

EnetLibrary::~EnetLibrary() {
  std::lock_guard lock(gMutex);
  if (--gUsers == 0 && gOk) {
    enet_deinitialize();
    gOk = false;
  }
}

}  // namespace rp::net
