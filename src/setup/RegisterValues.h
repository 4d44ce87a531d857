#pragma once
// Every value of the register (Register.h) by name, so code that must visit all of them (the
// tests' reset and snapshot) loops over one list. The court-player classes' values come from
// the slot lists (SlotClasses.h); each initial value is the one written in Register.h,
// read once when the program starts.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "setup/Register.h"

namespace rp {

using RegisterValuePointer =
    std::variant<bool*, int*, float*, std::string*, std::optional<std::string>*, DrillLanding*>;

struct RegisterValue {
  std::string name;  // "PlayerMovementStatics::playerLevel"
  RegisterValuePointer value;
};

// In the register's order: the court-player classes slot by slot, then the other owners.
const std::vector<RegisterValue>& RegisterValues();

}  // namespace rp
