#pragma once
// The game's key/value settings store: bool and int values by key, kept in
// <config folder>/settings.toml. The option buttons set a value and save at each press, so
// a set replaces the value in memory and Save() writes the whole small file atomically
// (nothing is written when nothing changed).
//
// Reading never fails the game: a missing key, or a key holding the other type, reads as the
// caller's default (the second case is logged); a damaged file is moved aside and read as
// empty (see KeyValueFile.h).
#include <filesystem>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace rp {

class SettingsStore : public ConfigFolderStore<SettingsStore> {
 public:
  // Reads the file at once; a missing file is an empty store.
  explicit SettingsStore(std::filesystem::path file);

  static constexpr const char* kFileName = "settings.toml";

  bool GetBool(std::string_view key, bool defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  void SetBool(std::string_view key, bool value);
  void SetInt(std::string_view key, int value);
};

}  // namespace rp
