/*
 * Gives typed access to the booleans and integers that KeyValueStore holds. The getters check the
 * stored type at each call and fall back to the caller's default, while the setters change memory
 * only, so a change reaches the disk when Save is called.
 */
#include "platform/store/SettingsStore.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace rp {
namespace {

void WrongType(const std::filesystem::path& file, std::string_view key, const char* wanted) {
  Log::Error("Setting \"" + std::string(key) + "\" in " + file.string() + " is not " + wanted +
             "; using the default");
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : ConfigFolderStore(std::move(file), StoredKinds::BoolsAndInts) {}

bool SettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  const StoredValue* found = Find(key);
  if (!found) return defaultValue;
  // An integer is not converted: a stored 1 is logged and reads as the default.
  if (const bool* value = std::get_if<bool>(found)) return *value;
  WrongType(file(), key, "a bool");
  return defaultValue;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const StoredValue* found = Find(key);
  if (!found) return defaultValue;
  const std::int64_t* value = std::get_if<std::int64_t>(found);
  // The range is checked before narrowing, so 2147483648 gives the default rather than a wrapped
  // negative number.
  if (value == nullptr || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    WrongType(file(), key, "a 32-bit integer");
    return defaultValue;
  }
  return int(*value);
}

void SettingsStore::SetBool(std::string_view key, bool value) { Set(key, StoredValue(value)); }
void SettingsStore::SetInt(std::string_view key, int value) { Set(key, StoredValue(std::int64_t(value))); }

}  // namespace rp
