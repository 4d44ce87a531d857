#pragma once
// Scene data of the court players (data/players.toml): bodies, racquet zones, per class its
// home spot, swing speed, shot set, thirteen aim markers and its rule table, and the stat tables. The built-in
// values are the shipped file itself, compiled in. Every value of a file read at run time is
// checked; a missing one keeps the built-in value and a wrong one is logged and keeps it too,
// so a broken file never stops a match.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "players/CourtPlayerRules.h"
#include "players/CourtPlayerSounds.h"
#include "players/PlayerStats.h"
#include "players/Shot.h"

namespace rp {

// Marker names by target index; online sets append "p" (slot 1) or "b" (slot 2).
inline constexpr std::array<std::string_view, 13> kTargetNames = {
    "Back Forehand",          "Back Middle",           "Back Backhand",         "Middle Forehand",
    "Middle Middle",          "Middle Backhand",       "Front Forehand",        "Front Middle",
    "Front Backhand",         "Short Serve From Right", "Long Serve From Right", "Short Serve From Left",
    "Long Serve From Left",
};

struct ZoneBox {
  glm::vec3 offset{0.0f};  // from the feet: (toward the net, up, across), units
  glm::vec3 size{0.0f};    // full edge lengths, units
};

struct BodyData {
  float height{};     // capsule height including caps (units)
  float radius{};     // capsule radius (units)
  float jumpSpeed{};  // take-off speed (units/s)
  float gravity{};    // body's downward acceleration (units/s²)
  // Offsets from the feet (the body's origin).
  ZoneBox overhead, drive, lift;
};

struct PlayerSlotData {
  glm::vec3 basePosition{0.0f};  // home spot (units)
  float swingSpeed{};            // taken off the 0.5 s swing lock (s), below 0.5
  ShotSet shots;
  std::array<glm::vec3, 13> targets{};
};

struct PlayersData {
  BodyData body;
  PlayerSlotData playerMovement;  // slot 1
  PlayerSlotData botMovement;     // slot 2
  PlayerSlotData playerMovementTrain;  // slot 1 of the training scene
  PlayerSlotData coach;                // slot 2 of the training scene
  // The rally behind the main menu (only aim points 0..8 are used: they never serve).
  PlayerSlotData backgroundBot1;  // slot 1
  PlayerSlotData backgroundBot2;  // slot 2
  // The online match (they find these markers by name: kTargetNames with "p" / "b" appended,
  // and slot 2's home as "Base Position"; the online court is given them from here).
  PlayerSlotData networkPlayer;  // slot 1
  PlayerSlotData networkBot;     // slot 2
  CourtPlayerSounds sounds;       // the two hit clips every court player uses
  // Each class's whole rule table (the shared one with its changes), by class name (every
  // name of kCourtPlayerClasses), and the shared table itself.
  RuleTables rules;
  // The character, racquet, strength and fixed-stat tables (StatTablesData.h).
  StatTables stats;

  // The class's rules; the shared ones for a name that is no class.
  CourtPlayerRules RulesFor(std::string_view className) const;
};

// The shipped data/players.toml as compiled in: the values the game plays with when the file
// is missing, and under every value a file leaves out.
const PlayersData& BuiltInPlayersData();
// Reads the compiled-in file again, logging what is wrong in it (the build's own fault).
PlayersData ReadBuiltInPlayersData();
PlayersData DefaultPlayersData();
// Reads the file over the built-in values. Errors are logged ("players.toml: ...").
PlayersData LoadPlayersData(const std::filesystem::path& file);
PlayersData LoadPlayersDataFromString(std::string_view text, std::string_view sourceName = "players.toml");

}  // namespace rp
