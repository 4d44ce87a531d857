#pragma once
// The instant replay: the rally just played, shown again from its serve to its landing.
// While the next serve waits (a REPLAY button on screen, the R key or the pad's Back button)
// and from the in-match menu's REPLAY, it re-simulates the match to that rally (RallyFilm.h)
// and plays the film on stand-in copies of the players and the shuttle: at normal, half or
// quarter speed, from the match camera or a camera circling the court, with the landing spot
// marked and "REPLAY" on screen. Any key, pad button, click or touch (other than on its own
// speed and camera buttons) returns to the match exactly where it stood: the live match is
// paused meanwhile and nothing of it is moved, only its own figures are hidden from view.
//
// Only a match recorded on this device has one (not an online match: there the other
// device's player is not this device's input).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "presentation/RallyFilm.h"

namespace rp {

class Camera;
class InMatchMenu;
class LiveTape;
class MatchPause;
class MeshRenderer;
class Object;
class Scene;
class Text;

struct InstantReplayNames {
  static constexpr const char* kOffer = "ReplayOfferButton";      // between rallies
  static constexpr const char* kCanvas = "InstantReplayCanvas";
  static constexpr const char* kLabel = "InstantReplayLabel";      // "REPLAY"
  static constexpr const char* kNormal = "ReplayNormalSpeed";
  static constexpr const char* kHalf = "ReplayHalfSpeed";
  static constexpr const char* kQuarter = "ReplayQuarterSpeed";
  static constexpr const char* kMatchView = "ReplayMatchCamera";
  static constexpr const char* kFreeView = "ReplayFreeCamera";
  static constexpr const char* kStage = "InstantReplayStage";
  static constexpr const char* kLandingMark = "ReplayLandingMark";
};

class InstantReplay : public Component {
 public:
  enum class View { Match, Free };

  std::shared_ptr<LiveTape> tape;
  SceneRegistration scenes;  // how the match scene was built, for its re-simulation
  int sceneIndex = 1;
  MatchPause* pause = nullptr;
  InMatchMenu* menu = nullptr;

  // Built by AddInstantReplay.
  Object* stage = nullptr;        // stand-ins, landing mark and camera; active while showing
  Object* canvas = nullptr;       // "REPLAY" and the buttons; active while showing
  Object* offer = nullptr;        // the REPLAY button between rallies
  Object* menuButton = nullptr;   // the in-match menu's REPLAY
  Object* controls = nullptr;     // the speed and camera buttons (a press there stays)
  Object* landingMark = nullptr;
  Camera* camera = nullptr;
  Text* speedText = nullptr;
  std::vector<Object*> liveParts;  // FilmParts of the live scene
  std::vector<Object*> standIns;   // one per live part

  // The match plays on while the replay shows (online: the other device never waits for
  // this one): nothing is paused, the in-match menu offers no REPLAY, and the next serve
  // ends the replay.
  void PlayOn();
  bool playsOn() const { return playsOn_; }
  // A rally has been played and the next serve waits.
  bool offered() const;
  bool showing() const { return showing_; }
  // Re-simulates the last rally and shows it; false (and the match goes on) when there is
  // none or it cannot be played back.
  bool Open(bool fromMenu = false);
  // Back to the match as it stood.
  void Close();
  // 1, 0.5 or 0.25 of normal speed.
  void SetSpeed(float speed);
  float speed() const { return speed_; }
  void SetView(View view) { view_ = view; }
  View view() const { return view_; }

  // The film on screen (nullptr when none) and where in it the replay is (film frames).
  const RallyFilm* film() const { return film_ ? &*film_ : nullptr; }
  double position() const { return position_; }
  // The landing the live match saw for the rally on screen.
  std::optional<glm::vec3> liveLanding() const { return liveLanding_; }
  const std::string& problem() const { return problem_; }
  // Closed in this very frame (the key that closed it must not also open the menu).
  bool closedThisFrame() const;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Listen();
  void ShowFrame();
  void PlaceCamera(double realSeconds);
  void Hide(bool hide);

  std::shared_ptr<InstantReplay*> self_ = std::make_shared<InstantReplay*>(this);
  bool listening_ = false;
  bool playsOn_ = false;
  bool showing_ = false;
  bool fromMenu_ = false;
  bool pausedHere_ = false;
  bool openRequested_ = false;
  bool closeRequested_ = false;
  std::uint64_t closedOnFrame_ = ~std::uint64_t{0};
  std::uint64_t openedOnFrame_ = ~std::uint64_t{0};
  std::optional<RallyFilm> film_;
  std::optional<glm::vec3> liveLanding_;
  std::string problem_;
  double position_ = 0.0;
  double lastRealTime_ = 0.0;
  double heldAtEnd_ = 0.0;
  double circle_ = 0.0;
  float speed_ = 1.0f;
  View view_ = View::Match;
  std::vector<bool> hiddenRenderers_;
  std::vector<Camera*> hiddenCameras_;
};

// Adds the instant replay to a built match scene whose recording is `tape`.
InstantReplay& AddInstantReplay(Scene& scene, std::shared_ptr<LiveTape> tape, SceneRegistration scenes,
                                int sceneIndex);

}  // namespace rp
