/*
 * Works out the config, data and state folders and keeps them in one process-wide State. The first
 * query fills in defaults from the environment unless Set came first; ResetToDefaults clears them,
 * so the next query reads the environment again. Both calls raise the generation, which a store
 * compares with the one it was loaded under.
 */
#include "platform/store/StorePaths.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace rp {
namespace {

constexpr const char* kAppFolder = "rallypoint";

struct Paths {
  std::filesystem::path config;
  std::filesystem::path data;
  std::filesystem::path state;
};

std::optional<std::filesystem::path> EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, as the XDG rules ask.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// Absolute, normalised, and without a trailing separator, so "folder/file" joins cleanly
// and log lines show one spelling of each path.
std::filesystem::path Tidy(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(folder, error);
  if (error) full = folder;
  // For example "/srv/a/../b/" becomes "/srv/b/", whose file name is empty, so the next step takes
  // its parent path "/srv/b". The root "/" has no file name either but is kept.
  full = full.lexically_normal();
  if (!full.has_filename() && full.has_parent_path() && full != full.root_path()) full = full.parent_path();
  return full;
}

std::filesystem::path DefaultFolder(const char* xdgVariable, const std::filesystem::path& underHome,
                                    const char* localName) {
  if (auto xdg = EnvFolder(xdgVariable)) return Tidy(*xdg / kAppFolder);
  if (auto home = EnvFolder("HOME")) return Tidy(*home / underHome / kAppFolder);
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  // This happens when, for instance, the current folder has been removed; the fallback may then
  // stay a relative path.
  if (error) here = ".";
  std::filesystem::path fallback = Tidy(here / ".rallypoint" / localName);
  Log::Error(std::string("Neither ") + xdgVariable + " nor HOME is set; using " + fallback.string());
  return fallback;
}

std::filesystem::path DefaultConfigFolder() { return DefaultFolder("XDG_CONFIG_HOME", ".config", "config"); }
std::filesystem::path DefaultDataFolder() {
  return DefaultFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share", "data");
}
std::filesystem::path DefaultStateFolder() {
  return DefaultFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state", "state");
}

struct State {
  std::optional<Paths> paths;  // worked out on first use
  std::uint64_t generation = 1;
};

State& GetState() {
  static State state;
  return state;
}

Paths& Current() {
  State& state = GetState();
  if (!state.paths) state.paths = Paths{DefaultConfigFolder(), DefaultDataFolder(), DefaultStateFolder()};
  return *state.paths;
}

}  // namespace

// An empty dataDir leaves both data and state at their defaults, so Set("/tmp/c", "") moves the
// config folder alone.
void StorePaths::Set(const std::filesystem::path& configDir, const std::filesystem::path& dataDir) {
  State& state = GetState();
  // Defaults are worked out (and a missing HOME logged) only for a folder not given here.
  state.paths = Paths{configDir.empty() ? DefaultConfigFolder() : Tidy(configDir),
                      dataDir.empty() ? DefaultDataFolder() : Tidy(dataDir),
                      dataDir.empty() ? DefaultStateFolder() : Tidy(dataDir)};
  ++state.generation;
  Log::Debug("Config folder " + state.paths->config.string() + ", data folder " + state.paths->data.string());
}

void StorePaths::ResetToDefaults() {
  State& state = GetState();
  state.paths.reset();
  ++state.generation;
}

// These references point into the shared State: Set() changes what they show and ResetToDefaults()
// ends the object they refer to, so copy a path that must outlast either call.
const std::filesystem::path& StorePaths::configDir() { return Current().config; }
const std::filesystem::path& StorePaths::dataDir() { return Current().data; }
const std::filesystem::path& StorePaths::stateDir() { return Current().state; }
std::uint64_t StorePaths::generation() { return GetState().generation; }

bool StorePaths::EnsureFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  // The second check covers a path that gave no error yet is not a folder; error is then empty, so
  // the log supplies its own reason.
  if (error || !std::filesystem::is_directory(folder)) {
    Log::Error("Cannot create folder " + folder.string() + ": " +
               (error ? error.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

}  // namespace rp
