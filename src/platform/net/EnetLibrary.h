#pragma once
// Keeps the ENet library initialised while any host of ours is alive. Internal to the
// network library; nothing outside src/platform/net includes ENet.
namespace rp::net {

class EnetLibrary {
 public:
  EnetLibrary();
  ~EnetLibrary();
  EnetLibrary(const EnetLibrary&) = delete;
  EnetLibrary& operator=(const EnetLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace rp::net
