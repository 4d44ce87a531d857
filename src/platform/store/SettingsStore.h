#pragma once
// The game's key/value settings store: bool and int values by key, kept in
// <config folder>/settings.toml. The option buttons set a value and save at each press, so
// a set replaces the value in memory and Save() writes the whole small file atomically
// (nothing is written when nothing changed).
//
// Reading never fails the game: a missing key, or a key holding the other type, reads as the
// caller's default (the second case is logged); a damaged file is moved aside and read as
// empty (see KeyValueFile.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/KeyValueFile.h"

namespace rp {

class SettingsStore {
 public:
  // Reads the file at once; a missing file is an empty store.
  explicit SettingsStore(std::filesystem::path file);

  // The process-wide store for StorePaths::configDir(), read on first use and read again
  // after StorePaths changes (unsaved values of the old store are dropped then).
  static SettingsStore& Instance();
  // Drops the process-wide store; the next Instance() reads the file again.
  static void ResetForTests();
  static constexpr const char* kFileName = "settings.toml";

  bool HasKey(std::string_view key) const;
  bool GetBool(std::string_view key, bool defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  void SetBool(std::string_view key, bool value);
  void SetInt(std::string_view key, int value);

  // Writes the values when any changed since the last save. False (logged) when the write
  // failed; the values stay in memory and the next Save() tries again.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Set(std::string_view key, StoredValue value);

  std::filesystem::path file_;
  StoredValues values_;
  bool dirty_ = false;
};

}  // namespace rp
