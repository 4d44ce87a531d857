/*
 * Lets a test read the register as text, alter its values and list what differs between two
 * readings. All of this goes through one list built once from RegisterValues(), where each entry
 * holds a reader and a scrambler working on the live value. Text and Scramble are chosen by type,
 * so a new value type needs an overload of both to compile.
 */
#include "setup/RegisterSnapshot.h"

#include <sstream>
#include <variant>

#include "setup/RegisterValues.h"

namespace rp::testing {
namespace {

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
std::string Text(const std::string& v) { return "\"" + v + "\""; }
// Strings are quoted, so the text "null" stays different from an empty optional.
std::string Text(const std::optional<std::string>& v) { return v ? Text(*v) : "null"; }
std::string Text(DrillLanding v) { return "landing " + std::to_string(static_cast<int>(v)); }

void Scramble(bool& v) { v = !v; }
// Added rather than assigned, so 77 itself changes too.
void Scramble(int& v) { v += 77; }
void Scramble(float& v) { v += 77.5f; }
void Scramble(std::string& v) { v += "#scrambled"; }
void Scramble(std::optional<std::string>& v) { v = v ? std::nullopt : std::optional<std::string>("#scrambled"); }
// A value no drill step or landing writes.
void Scramble(DrillLanding& v) { v = static_cast<DrillLanding>(77); }

}  // namespace

const std::vector<RegisterEntry>& RegisterEntries() {
  // Every value of the register's own list, so a class added to a slot list is snapshotted too.
  static const std::vector<RegisterEntry> entries = [] {
    std::vector<RegisterEntry> out;
    for (const RegisterValue& v : RegisterValues()) {
      out.push_back({v.name, [p = v.value] { return std::visit([](auto* value) { return Text(*value); }, p); },
                     [p = v.value] { std::visit([](auto* value) { Scramble(*value); }, p); }});
    }
    return out;
  }();
  return entries;
}

RegisterSnapshot TakeRegisterSnapshot() {
  RegisterSnapshot snapshot;
  for (const RegisterEntry& entry : RegisterEntries()) snapshot[entry.name] = entry.read();
  return snapshot;
}

void ScrambleRegister() {
  for (const RegisterEntry& entry : RegisterEntries()) entry.scramble();
}

RegisterSnapshot ChangedValues(const RegisterSnapshot& before, const RegisterSnapshot& after) {
  RegisterSnapshot changed;
  // Both snapshots need the same names, as at() throws for a name that before lacks.
  for (const auto& [name, value] : after)
    if (before.at(name) != value) changed[name] = value;
  return changed;
}

}  // namespace rp::testing
