// Feeds arbitrary bytes to the progression file reader. Whatever it accepts must be in range
// and must survive writing and reading again unchanged.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "progression/PlayerDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = rp::ParsePlayerData(std::span<const std::uint8_t>(data, size));
  if (!record) return 0;
  if (rp::ProgressionRangeProblem(*record)) std::abort();
  const auto again = rp::ParsePlayerData(rp::SerializePlayerData(*record));
  if (!again || again->level != record->level ||
      std::bit_cast<std::uint32_t>(again->exp) != std::bit_cast<std::uint32_t>(record->exp) ||
      again->points != record->points || again->spdBST != record->spdBST || again->accBST != record->accBST ||
      again->pwrBST != record->pwrBST || again->nrgBST != record->nrgBST || again->musicBool != record->musicBool ||
      again->firstBool != record->firstBool) {
    std::abort();
  }
  return 0;
}
