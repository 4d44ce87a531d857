#pragma once
// A copy of every value of the register (Register.h) by name: the match configuration, the
// line-up and the career values a match started with. A replay keeps one and puts it back
// before it re-plays; a replay watched inside a running game puts the game's own back after.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "setup/Register.h"

namespace rp {

using RegisterCopy = std::variant<bool, int, float, std::string, std::optional<std::string>, DrillLanding>;

struct RegisterEntry {
  std::string name;  // "PointsStatics::pointsToWin"
  RegisterCopy value;
};

using RegisterSnapshot = std::vector<RegisterEntry>;

RegisterSnapshot CaptureRegister();
// Writes every entry back. Refuses (writing nothing, with the reason) a snapshot whose names
// or kinds are not exactly this game's register.
bool RestoreRegister(const RegisterSnapshot& snapshot, std::string* why = nullptr);
// The value of one entry, or nullptr.
const RegisterCopy* FindRegisterValue(const RegisterSnapshot& snapshot, const std::string& name);

}  // namespace rp
