/*
 * Keeps string values on top of KeyValueStore. SetString cleans the text, stores it and saves in
 * one call, while GetString reads from memory.
 */
#include "platform/store/PreferenceStore.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/store/Utf8.h"

namespace rp {

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : ConfigFolderStore(std::move(file), StoredKinds::Strings) {}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const StoredValue* found = Find(key);
  if (!found) return std::string(defaultValue);
  // The file holds only strings (anything else is a damaged file), so this always holds.
  return std::get<std::string>(*found);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // The limit applies after replacement: 100 stray bytes would become 300, so 85 replacements (255
  // bytes) are kept.
  std::string safe = SafeUtf8(value, kMaxValueBytes);
  if (safe != value) {
    Log::Error("Preference \"" + std::string(key) + "\": the value (" + std::to_string(value.size()) +
               " bytes) was cut to " + std::to_string(kMaxValueBytes) + " bytes or had bytes that are not UTF-8");
  }
  // Set comes first, so Save sees the change.
  Set(key, StoredValue(std::move(safe)));
  return Save();
}

}  // namespace rp
