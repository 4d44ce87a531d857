/*
 * Copies the game's register through the typed pointers that RegisterValues() lists, and writes a
 * copy back through the same pointers. Entries are matched by position, so a snapshot keeps the
 * register's order.
 */
#include "replay/RegisterSnapshot.h"

#include <type_traits>

#include "setup/RegisterValues.h"

namespace rp {

RegisterSnapshot CaptureRegister() {
  RegisterSnapshot out;
  for (const RegisterValue& v : RegisterValues())
    out.push_back({v.name, std::visit([](auto* p) -> RegisterCopy { return *p; }, v.value)});
  return out;
}

bool RestoreRegister(const RegisterSnapshot& snapshot, std::string* why) {
  const std::vector<RegisterValue>& values = RegisterValues();
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (snapshot.size() != values.size()) return refuse("it holds another set of match values");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (snapshot[i].name != values[i].name) return refuse("it holds another match value: " + snapshot[i].name);
    // Equal indexes mean equal types only while both variants list their types in the same order;
    // std::get below depends on it.
    if (snapshot[i].value.index() != values[i].value.index())
      return refuse("its match value " + snapshot[i].name + " is of another kind");
  }
  // Writing waits until every entry has passed, so a refusal leaves no half-restored register.
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          *p = std::get<T>(snapshot[i].value);
        },
        values[i].value);
  }
  return true;
}

// The pointer leads into the snapshot and lasts only as long as that entry does.
const RegisterCopy* FindRegisterValue(const RegisterSnapshot& snapshot, const std::string& name) {
  for (const RegisterEntry& e : snapshot)
    if (e.name == name) return &e.value;
  return nullptr;
}

}  // namespace rp
