#include "progression/SaveSystem.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeptCopies.h"
#include "platform/store/SmallFile.h"
#include "platform/store/StorePaths.h"
#include "progression/PlayerDataFormat.h"
#include "progression/Progression.h"

namespace rp {
namespace {

// Ours is 226 bytes; anything far larger is not a progression file and is not read whole.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// The data folder in use (by StorePaths generation) and whether its latest save failed.
std::optional<std::uint64_t> openedGeneration;
bool lastSaveFailed = false;

// The first use of a data folder clears what interrupted saves left in it.
void OpenDataFolder() {
  if (openedGeneration == StorePaths::generation()) return;
  openedGeneration = StorePaths::generation();
  lastSaveFailed = false;
  RemoveStaleTemporaries(SaveSystem::SavePath());
}

// What is at the save path now: nothing, a record we can read, or something else (why).
struct OnDisk {
  bool missing = false;
  std::optional<PlayerData> record;
  std::string why;
};

OnDisk Examine(const std::string& path) {
  OnDisk found;
  const SmallFileRead read = ReadSmallFile(path, kMaxFileBytes);
  if (read.status == SmallFileStatus::Missing) {
    found.missing = true;
  } else if (read.status != SmallFileStatus::Read) {
    found.why = read.why;
  } else {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    found.record = ParsePlayerData(std::span<const std::uint8_t>(bytes, read.bytes.size()), &found.why);
  }
  return found;
}

// Makes room for the new file without losing the one there. False when it must not be
// replaced: it could not be read and could not be kept aside either.
bool MakeRoomFor(const std::string& path) {
  const OnDisk found = Examine(path);
  if (found.missing || found.record) return true;
  std::string why;
  if (const auto copy = KeepAside(path, &why)) {
    Log::Error("The unreadable progression file " + path + " (" + found.why + ") is kept as " + copy->string());
    return true;
  }
  Log::Warning("Progress not saved: " + path + " cannot be read (" + found.why + ") and cannot be kept aside (" + why +
             "), so it is left as it is");
  return false;
}

// The rules never leave these ranges, so this only runs after a fault elsewhere. Writing the
// values as they are would give a file the next start refuses, dropping all progress; the
// nearest values in range keep nearly all of it.
void KeepInRange(PlayerData& data) {
  const auto clamp = [](int value, int low, int high) { return value < low ? low : value > high ? high : value; };
  data.level = clamp(data.level, kMinPlayerLevel, kMaxPlayerLevel);
  if (!std::isfinite(data.exp) || data.exp < 0.0f) data.exp = 0.0f;
  data.points = data.points < 0 ? 0 : data.points;
  data.spdBST = clamp(data.spdBST, 0, kSpeedBoostCap);
  data.accBST = clamp(data.accBST, 0, kAccuracyBoostCap);
  data.pwrBST = clamp(data.pwrBST, 0, kSmashPowerBoostCap);
  data.nrgBST = clamp(data.nrgBST, 0, kEnergyBoostCap);
}

}  // namespace

std::string SaveSystem::SavePath() { return DataFolderFile(kFileName); }

bool SaveSystem::LastSaveFailed() { return lastSaveFailed && openedGeneration == StorePaths::generation(); }

bool SaveSystem::SavePlayer() {
  OpenDataFolder();
  PlayerData data;
  if (const auto problem = ProgressionRangeProblem(data)) {
    Log::Error("Saving progression out of range (" + *problem + "); saving the nearest values in range");
    KeepInRange(data);
  }
  const std::string path = SavePath();
  bool saved = MakeRoomFor(path);
  if (saved) {
    saved = WriteFileAtomically(path, SerializePlayerData(data));
    if (!saved) Log::Warning("Progress not saved to " + path + " (the log says why)");
  }
  lastSaveFailed = !saved;
  return saved;
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  OpenDataFolder();
  const std::string path = SavePath();
  OnDisk found = Examine(path);
  if (found.missing) {
    Log::Error("Save file not found in " + path);
    return std::nullopt;
  }
  if (!found.record)
    Log::Error("Progression file " + path + " cannot be read (" + found.why +
               "); the progression is left as it is, and the file is kept aside before the next save");
  return found.record;
}

}  // namespace rp
