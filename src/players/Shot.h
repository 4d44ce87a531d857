#pragma once
// A shot's launch angles and the five shots a court player owns.
//
// The game tells shots apart by which of the five a hit plays (clear, drive, drop and the
// two serves), never by their angles, so the shot in play is a ShotKind and its angles are
// looked up in the player's ShotSet.
#include <array>
#include <string_view>

namespace rp {

struct Shot {
  float yForce = 45.0f;  // launch elevation of every hit of this shot (degrees above horizontal)
  float xForce = 45.0f;  // elevation of a drop played from the lift zone near the net (degrees)
};

enum class ShotKind { Clear, Drive, Drop, ShortServe, LongServe };

inline constexpr std::array<ShotKind, 5> kAllShotKinds = {ShotKind::Clear, ShotKind::Drive, ShotKind::Drop,
                                                          ShotKind::ShortServe, ShotKind::LongServe};

std::string_view ShotName(ShotKind kind);

// The stroke state a racquet zone gives the shuttle.
enum StrokeState : int { kOverhead = 0, kDriveZone = 1, kLiftZone = 2 };

// One court player's shot set (scene data).
struct ShotSet {
  Shot clear{40.0f, 40.0f};
  Shot drive{10.0f, 10.0f};
  Shot drop{30.0f, 30.0f};
  Shot shortServe{25.0f, 25.0f};
  Shot longServe{50.0f, 50.0f};

  const Shot& Get(ShotKind kind) const;
  Shot& Get(ShotKind kind);
};

}  // namespace rp
