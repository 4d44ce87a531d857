#pragma once
// Every process-wide value of the register, readable as text and changeable to a value no
// game action writes, so a test can tell exactly which values an action wrote.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "setup/Register.h"

namespace rp::testing {

struct RegisterEntry {
  std::string name;
  std::function<std::string()> read;
  std::function<void()> scramble;  // moves the value away from anything the game writes
};

const std::vector<RegisterEntry>& RegisterEntries();

using RegisterSnapshot = std::map<std::string, std::string>;
RegisterSnapshot TakeRegisterSnapshot();
void ScrambleRegister();
// name -> value after, for every value that differs.
RegisterSnapshot ChangedValues(const RegisterSnapshot& before, const RegisterSnapshot& after);

}  // namespace rp::testing
