#pragma once
// The process-wide values that scenes hand each other: the menus write them, then load a
// scene whose components read them when they start. Each owner class of the game inherits
// its block below, so `PlayerMovement::playerLevel` and `PlayerMovementStatics::playerLevel`
// are the same value. Initial values are those at application start, written here only.
// Each court-player block names itself (kRegisterName) for the register's list of values
// (RegisterValues.h); SlotClasses.h says which blocks fill which slot.
#include <optional>
#include <string>
#include <string_view>

namespace rp {

// The per-slot stroke state that the shuttle writes: which of the slot's racquet zones holds
// the shuttle (0 overhead, 1 drive, 2 lift) and whether one does (1) or not (0).
template <class Owner>
struct StrokeStatics {
  static inline int strokeState = 0;
  static inline int strokePossible = 0;
};

// Energy of the match court players (slots 1..4).
template <class Owner>
struct EnergyStatics {
  static inline float energyMax = 100.0f;
  static inline float energyCurr = 0.0f;  // set to energyMax when the player starts
};

// The point on the opponents' half that the side's last shot aims at.
template <class Owner>
struct AimStatics {
  static inline float xTargetHitTo = 0.0f;
  static inline float zTargetHitTo = 0.0f;
};

// Character and racquet chosen in the line-up lists.
template <class Owner>
struct LineUpStatics {
  static inline int playerType = 0;
  static inline int racquetType = 0;
};

// Level, experience, points to spend and the four bought boosts.
template <class Owner>
struct ProgressionStatics {
  static inline int playerLevel = 1;
  static inline float playerEXP = 0.0f;
  static inline int playerPoints = 0;
  static inline int speedBoost = 0;
  static inline int accuracyBoost = 0;
  static inline int smashPowerBoost = 0;
  static inline int energyBoost = 0;
};

struct PlayerMovementTag {};
struct BotMovementTag {};
struct DubP1MoveTag {};
struct DubP2MoveTag {};
struct DubP3MoveTag {};
struct DubP4MoveTag {};
struct PlayerMovementTrainTag {};
struct CoachTag {};
struct BackgroundBot1Tag {};
struct BackgroundBot2Tag {};
struct NetworkPlayerTag {};
struct NetworkBotTag {};

// Slot 1 in singles. Also the home of the saved progression.
struct PlayerMovementStatics : StrokeStatics<PlayerMovementTag>,
                               EnergyStatics<PlayerMovementTag>,
                               AimStatics<PlayerMovementTag>,
                               LineUpStatics<PlayerMovementTag>,
                               ProgressionStatics<PlayerMovementTag> {  // kept in the progression file
  static constexpr std::string_view kRegisterName = "PlayerMovementStatics";
  static inline float swingSpeedBoost = 0.0f;
  static inline float smashRacquetBonus = 0.0f;
};

// Slot 2 in singles; its flags also choose who plays the Blue side in doubles.
struct BotMovementStatics : StrokeStatics<BotMovementTag>,
                            EnergyStatics<BotMovementTag>,
                            LineUpStatics<BotMovementTag> {
  static constexpr std::string_view kRegisterName = "BotMovementStatics";
  static inline float smashRacquetBonus = 0.0f;
  // True: the Blue side is played by the computer and experience is awarded.
  static inline bool amIABot = false;
  // 0 Easy, 1 Medium, 2 Hard, 3 Very hard, 4 Unbeatable, 6 Secret (5 is never written).
  static inline int difficultyLevel = 0;
};

// Slot 1 in doubles. Its aim point is the Red side's: slot 3 writes it too.
struct DubP1MoveStatics : StrokeStatics<DubP1MoveTag>,
                          EnergyStatics<DubP1MoveTag>,
                          AimStatics<DubP1MoveTag>,
                          LineUpStatics<DubP1MoveTag> {
  static constexpr std::string_view kRegisterName = "DubP1MoveStatics";
  // This match's copy of the saved energy boost (only with a computer partner).
  static inline int energyBoost = 0;
};
// Slot 2 in doubles. Its aim point is the Blue side's: slot 4 writes it too.
struct DubP2MoveStatics : StrokeStatics<DubP2MoveTag>,
                          EnergyStatics<DubP2MoveTag>,
                          AimStatics<DubP2MoveTag>,
                          LineUpStatics<DubP2MoveTag> {
  static constexpr std::string_view kRegisterName = "DubP2MoveStatics";
  // 1 when the Blue side's last hit attacked, 0 after a clear or a long serve.
  static inline int botLastShotType = 0;
};
struct DubP3MoveStatics : StrokeStatics<DubP3MoveTag>, EnergyStatics<DubP3MoveTag>, LineUpStatics<DubP3MoveTag> {
  static constexpr std::string_view kRegisterName = "DubP3MoveStatics";
  // True: slot 3 (the Red partner) is a computer player.
  static inline bool amIABot = false;
  // 1 when the Red side's last hit attacked, 0 after a clear or a long serve.
  static inline int redBotLastShotType = 0;
};
struct DubP4MoveStatics : StrokeStatics<DubP4MoveTag>, EnergyStatics<DubP4MoveTag>, LineUpStatics<DubP4MoveTag> {
  static constexpr std::string_view kRegisterName = "DubP4MoveStatics";
};

struct PlayerMovementTrainStatics : StrokeStatics<PlayerMovementTrainTag> {
  static constexpr std::string_view kRegisterName = "PlayerMovementTrainStatics";
  static inline int points = 0;  // footwork score
};
struct CoachStatics : StrokeStatics<CoachTag> {
  static constexpr std::string_view kRegisterName = "CoachStatics";
  static inline bool enabledClears = false;
  static inline bool enabledSmashes = false;
  static inline bool enabledDrops = false;
};
struct BackgroundBot1Statics : StrokeStatics<BackgroundBot1Tag>, AimStatics<BackgroundBot1Tag> {
  static constexpr std::string_view kRegisterName = "BackgroundBot1Statics";
  static inline std::string lastHitter;
  static inline bool allowMovement = false;
  static inline bool delayStarted = false;
};
struct BackgroundBot2Statics : StrokeStatics<BackgroundBot2Tag>, AimStatics<BackgroundBot2Tag> {
  static constexpr std::string_view kRegisterName = "BackgroundBot2Statics";
  static inline bool allowMovement = false;
  static inline bool delayStarted = false;
};

// The referee's shared values: mode, match length and the live rally state.
// The online match's two players: values of their own, so an online match never changes
// the singles line-up or the saved progression. No menu writes them and they keep no energy.
// Slot 1 online (Red, the room's master client).
struct NetworkPlayerStatics : StrokeStatics<NetworkPlayerTag>,
                              AimStatics<NetworkPlayerTag>,
                              LineUpStatics<NetworkPlayerTag>,
                              ProgressionStatics<NetworkPlayerTag> {  // its own; nothing loads or saves them
  static constexpr std::string_view kRegisterName = "NetworkPlayerStatics";
  static inline float swingSpeedBoost = 0.0f;
  static inline float smashRacquetBonus = 0.0f;
};
// Slot 2 online (Blue, the other device).
struct NetworkBotStatics : StrokeStatics<NetworkBotTag>, LineUpStatics<NetworkBotTag> {
  static constexpr std::string_view kRegisterName = "NetworkBotStatics";
  static inline float smashRacquetBonus = 0.0f;
};
// True while an online match scene runs: the online players then find the shuttle, the
// referee, the home spot and their aim markers by name, and slot 2 reads input player 0.
// The lobby's NetworkController owns it (it derives from this block).
struct NetworkControllerStatics {
  static inline bool networkMode = false;
};

struct PointsStatics {
  static inline bool doublesOn = false;
  static inline int pointsToWin = 0;  // 0 becomes 7 when a match starts
  static inline int gamesToWin = 0;   // 0 becomes 1 when a match starts
  static inline bool gameStart = false;
  static inline bool landedIn = false;   // Red wins the rally
  static inline bool landedIn2 = false;  // Blue wins the rally
  static inline bool landedOut = false;  // the last hitter's side loses the rally
  static inline int server = 0;
  static inline int doublesReceiver = 0;
  static inline int redHits = 0;
  static inline int bluHits = 0;
};

// Where the racquet drill stands, as the landing that ended the last feed or the drill's step.
enum class DrillLanding {
  CoachHalf = 0,     // the coach's half or the coach: a return landed in
  PlayerHalf = 1,    // the player's half or the player
  OutsideCourt = 2,  // outside the court
  ReadyToFeed = 3,   // the next feed may start
  FeedUnderWay = 4,
  Resetting = 5,     // the player is held while the shuttle goes back
};
// The three codes a landing of the shuttle writes (the others are the drill's own steps).
constexpr bool IsShuttleLanding(DrillLanding landed) { return static_cast<int>(landed) <= 2; }

struct TrainingSStatics {
  static inline DrillLanding landed = DrillLanding::CoachHalf;
  static inline bool startTraining = false;
  static inline bool shuttleNotHitYet = true;
  static inline bool pointTaken = false;
  static inline bool timerOn = false;
  // "move" or "racquet"; empty until a training action has run.
  static inline std::optional<std::string> trainingType;
};

struct ResetShuttleStatics {
  static inline bool landed = false;
};

// Settings read from the settings store when the main menu wakes (false / 0 until then).
struct MusicOptionMenuStatics {
  static inline bool menuMusic = false;
  // The OPTIONS screen's volumes, percent 0..100 in steps of 10; music on/off still silences
  // the music whatever its volume.
  static inline int musicVolume = 100;
  static inline int effectsVolume = 100;
};
struct QualityOptionMenuStatics {
  static inline int qualityMenu = 0;
};
struct BackgroundOptionMenuStatics {
  static inline bool staticBackground = false;
};

struct SinglePlayerCameraStatics {
  static inline bool twoPlayerCam = false;
  static inline bool altCamera = false;  // true: side view; false: from behind the baseline
  static inline bool isMobile = false;
};

// Puts every value above back to its application-start value (tests; never the game).
void ResetRegisterForTests();

}  // namespace rp
