#include "progression/SaveSystem.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeptCopies.h"
#include "platform/store/SmallFile.h"
#include "platform/store/StorePaths.h"
#include "progression/PlayerDataFormat.h"
#include "progression/Progression.h"
#include "setup/Register.h"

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
  bool denied = false;  // there, but not ours to read: not damaged, and never moved aside
  std::optional<PlayerData> record;
  std::string why;
};

// What the main menu tells the player about the saved career ("" when all is well).
std::string careerNotice;

OnDisk Examine(const std::string& path) {
  OnDisk found;
  const SmallFileRead read = ReadSmallFile(path, kMaxFileBytes);
  if (read.status == SmallFileStatus::Missing) {
    found.missing = true;
  } else if (read.status != SmallFileStatus::Read) {
    found.why = read.why;
    found.denied = read.denied;
  } else {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    found.record = ParsePlayerData(std::span<const std::uint8_t>(bytes, read.bytes.size()), &found.why);
  }
  return found;
}

// A kept copy that still reads as a career of a higher level than the current one is the only
// record of that progress: it is never trimmed.
bool HoldsAHigherLevel(const std::filesystem::path& copy) {
  const SmallFileRead read = ReadSmallFile(copy, kMaxFileBytes);
  if (read.status != SmallFileStatus::Read) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
  const auto record = ParsePlayerData(std::span<const std::uint8_t>(bytes, read.bytes.size()), nullptr);
  return record && record->level > PlayerMovementStatics::playerLevel;
}

// Makes room for the new file without losing the one there. False when it must not be
// replaced: it could not be read and could not be kept aside either.
bool MakeRoomFor(const std::string& path) {
  const OnDisk found = Examine(path);
  if (found.missing || found.record) return true;
  if (found.denied) {
    Log::Warning("Progress not saved: " + path + " cannot be read (" + found.why +
                 "), so it is left as it is; give it back to your user to play with it again");
    return false;
  }
  std::string why;
  if (const auto copy = KeepAside(path, &why, HoldsAHigherLevel)) {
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

// The reason a write failed, for the terminal line: the log's own words when there is a log
// file to read them in, else the reason itself, since the person has nowhere else to look.
std::string WhyNotWritten(std::size_t linesBefore) {
  if (!LogFile::Path().empty()) return "the log " + LogFile::Path().string() + " says why";
  const auto& lines = Log::Lines();
  for (std::size_t i = lines.size(); i > linesBefore && i > 0; --i)
    if (lines[i - 1].level == LogLevel::Error) return lines[i - 1].text;
  return "the reason was not recorded";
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
    const std::size_t linesBefore = Log::Lines().size();
    saved = WriteFileAtomically(path, SerializePlayerData(data));
    if (!saved) Log::Warning("Progress not saved to " + path + " (" + WhyNotWritten(linesBefore) + ")");
  }
  lastSaveFailed = !saved;
  return saved;
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  OpenDataFolder();
  const std::string path = SavePath();
  OnDisk found = Examine(path);
  careerNotice.clear();
  if (found.missing) {
    Log::Error("Save file not found in " + path);
    return std::nullopt;
  }
  if (found.record) return found.record;
  if (found.denied) {
    // Not damaged: only not ours. Moving it aside would lose the career to a fresh level 1.
    Log::Warning("Progress cannot be loaded or saved: " + path + " cannot be read (" + found.why +
                 "); playing without saving. Give the file back to your user (sudo chown $USER " + path + ")");
    careerNotice = "PROGRESS CANNOT BE LOADED OR SAVED: NO PERMISSION TO READ " + path;
    return std::nullopt;
  }
  std::string why;
  if (const auto copy = KeepAside(path, &why, HoldsAHigherLevel)) {
    Log::Warning("The saved career " + path + " is damaged (" + found.why + "); it is kept as " + copy->string() +
                 " and the career starts again");
    careerNotice = "SAVED CAREER DAMAGED: A COPY IS KEPT AS " + copy->string();
  } else {
    Log::Warning("The saved career " + path + " is damaged (" + found.why + ") and cannot be kept aside (" + why +
                 "); it is left as it is and progress will not be saved");
    careerNotice = "YOUR SAVED CAREER IS DAMAGED AND PROGRESS CANNOT BE SAVED: " + path;
  }
  return std::nullopt;
}

const std::string& SaveSystem::CareerNotice() { return careerNotice; }

}  // namespace rp
