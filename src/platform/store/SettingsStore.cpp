/*
 * Holds bool and integer settings in a map that the constructor loads. The setters go through Set,
 * which changes memory and marks the store dirty; the file is written only when the caller then
 * calls Save. The getters fall back to the caller's default for a missing or unsuitable value.
 */
#include "platform/store/SettingsStore.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"

namespace rp {
namespace {

struct Shared {
  std::unique_ptr<SettingsStore> store;
  std::uint64_t generation = 0;
};

Shared& GetShared() {
  static Shared shared;
  return shared;
}

void WrongType(const std::filesystem::path& file, std::string_view key, const char* wanted) {
  Log::Error("Setting \"" + std::string(key) + "\" in " + file.string() + " is not " + wanted +
             "; using the default");
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), values_(LoadKeyValueFile(file_, StoredKinds::BoolsAndInts)) {}

SettingsStore& SettingsStore::Instance() {
  Shared& shared = GetShared();
  // The generation is compared, not the path, so even a StorePaths::Set() to the same folder makes
  // the file be read again.
  if (!shared.store || shared.generation != StorePaths::generation()) {
    shared.store = std::make_unique<SettingsStore>(StorePaths::configDir() / kFileName);
    shared.generation = StorePaths::generation();
  }
  return *shared.store;
}

void SettingsStore::ResetForTests() { GetShared().store.reset(); }

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  if (const bool* value = std::get_if<bool>(&found->second)) return *value;
  WrongType(file_, key, "a bool");
  return defaultValue;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const std::int64_t* value = std::get_if<std::int64_t>(&found->second);
  // Stored integers have 64 bits, so the range is checked before narrowing: 3000000000 is above
  // 2147483647 and gives the default instead of a wrapped negative number.
  if (value == nullptr || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    WrongType(file_, key, "a 32-bit integer");
    return defaultValue;
  }
  return int(*value);
}

void SettingsStore::SetBool(std::string_view key, bool value) { Set(key, StoredValue(value)); }
// Widened to std::int64_t, the integer type StoredValue holds, so it can compare equal to a value
// loaded from the file.
void SettingsStore::SetInt(std::string_view key, int value) { Set(key, StoredValue(std::int64_t(value))); }

void SettingsStore::Set(std::string_view key, StoredValue value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    // Variants holding different types are unequal, so setting true over a stored 1 replaces it,
    // type and all.
    found->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

bool SettingsStore::Save() {
  if (!dirty_) return true;
  if (!SaveKeyValueFile(file_, values_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace rp
