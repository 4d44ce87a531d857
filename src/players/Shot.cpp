/*
 * Maps each ShotKind to its display name and to its angles in a ShotSet; a value outside the enum
 * falls back to clear in both lookups.
 */
#include "players/Shot.h"

namespace rp {

std::string_view ShotName(ShotKind kind) {
  switch (kind) {
    case ShotKind::Clear: return "clear";
    case ShotKind::Drive: return "drive";
    case ShotKind::Drop: return "drop";
    case ShotKind::ShortServe: return "shortServe";
    case ShotKind::LongServe: return "longServe";
  }
  return "clear";
}

const Shot& ShotSet::Get(ShotKind kind) const {
  switch (kind) {
    case ShotKind::Clear: return clear;
    case ShotKind::Drive: return drive;
    case ShotKind::Drop: return drop;
    case ShotKind::ShortServe: return shortServe;
    case ShotKind::LongServe: return longServe;
  }
  return clear;
}

// Reuses the const lookup; the cast is allowed because this overload is called on a non-const
// ShotSet.
Shot& ShotSet::Get(ShotKind kind) { return const_cast<Shot&>(static_cast<const ShotSet&>(*this).Get(kind)); }

}  // namespace rp
