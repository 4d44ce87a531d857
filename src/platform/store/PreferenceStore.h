#pragma once
// The string preference store (the online name and the like), kept in
// <config folder>/preferences.toml. Values are whatever a player typed: any quotes, newlines
// or markup are stored escaped and come back unchanged. Bytes that are not UTF-8 are
// replaced by U+FFFD, and values are cut to kMaxValueBytes (at a character boundary); both
// are logged. SetString saves at once, so a typed name survives a crash.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace rp {

class PreferenceStore : public ConfigFolderStore<PreferenceStore> {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  static constexpr const char* kFileName = "preferences.toml";
  static constexpr std::size_t kMaxValueBytes = 256;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // Replaces the value and saves; false (logged) when the save failed (the value is kept in
  // memory and saved with the next change or Save()).
  bool SetString(std::string_view key, std::string_view value);
};

}  // namespace rp
