#include "menus/SaveSystem.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "menus/PlayerDataFormat.h"
#include "menus/Progression.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolder.h"

namespace rp {
namespace {

// Ours is 226 bytes; anything far larger is not a progression file and is not read whole.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

std::optional<PlayerData> Unreadable(const std::string& path, const std::string& why,
                                     const std::vector<std::uint8_t>* bytes) {
  Log::Error("Progression file " + path + " cannot be read (" + why + "); the progression is left as it is");
  if (bytes != nullptr) {
    // Keep the player's bytes: the next save replaces the file, and this copy is what is
    // left to recover progress from by hand.
    const std::string copy = path + SaveSystem::kUnreadableCopySuffix;
    if (WriteFileAtomically(copy, std::span<const std::uint8_t>(*bytes))) Log::Error("A copy is kept as " + copy);
  }
  return std::nullopt;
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

bool SaveSystem::SavePlayer() {
  PlayerData data;
  if (const auto problem = ProgressionRangeProblem(data)) {
    Log::Error("Saving progression out of range (" + *problem + "); saving the nearest values in range");
    KeepInRange(data);
  }
  return WriteFileAtomically(SavePath(), SerializePlayerData(data));
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const std::string path = SavePath();
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    Log::Error("Save file not found in " + path);
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) return Unreadable(path, "it is not a file", nullptr);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Unreadable(path, error.message(), nullptr);
  if (size > kMaxFileBytes) return Unreadable(path, "it has " + std::to_string(size) + " bytes", nullptr);

  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return Unreadable(path, "reading failed", nullptr);

  std::string why;
  std::optional<PlayerData> data = ParsePlayerData(bytes, &why);
  if (!data) return Unreadable(path, why, &bytes);
  return data;
}

}  // namespace rp
