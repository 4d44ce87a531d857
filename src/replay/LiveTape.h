#pragma once
// The recording of a match played in a window (or by the frame loop of a test): it begins
// when the match scene starts being built, takes every frame's input and clock, marks where
// each rally began and where it came down, and keeps the match among the kept replays when
// it is won or left. The instant replay films its rallies from it.
//
//   std::shared_ptr<LiveTape> tape = LiveTape::Begin(input, metadata);  // before the build
//   ... build the scene ...
//   LiveTape::Attach(tape, scene, points, shuttle);                      // after it
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "replay/ReplaySession.h"

namespace rp {

class InputSystem;
class Object;
class Points;
class RecordingLink;
class Scene;

struct RallyMark {
  std::uint32_t fromFrame = 0;     // the first frame an instant replay shows: the serve
  std::uint32_t landingFrame = 0;  // the frame the shuttle came down in (== judgedFrame if unseen)
  std::uint32_t judgedFrame = 0;   // the frame the referee awarded the point in
  std::optional<glm::vec3> landing;  // where it came down, as the live match saw it
};

class LiveTape {
 public:
  // Frames shown before a rally goes live (the serve stance and the serve), and after the
  // point is awarded.
  static constexpr std::uint32_t kFramesBeforeLive = 75;
  static constexpr std::uint32_t kFramesAfterPoint = 45;

  // Starts recording `input` and the running engine's clock with `metadata` (mode, players)
  // and the start values as they are now.
  static std::shared_ptr<LiveTape> Begin(InputSystem& input, Replay metadata);
  // An online match: the room is recorded too, through `link`.
  void RecordRoom(std::shared_ptr<RecordingLink> link) { room_ = std::move(link); }
  // Watches the referee and the shuttle of the built scene.
  static void Attach(const std::shared_ptr<LiveTape>& tape, Scene& scene, Points& points, Object* shuttle);

  // The match so far as a replay.
  Replay SoFar() const;
  // The frame being played now (the last one whose input was read).
  std::uint32_t frame() const;
  const std::vector<RallyMark>& rallies() const { return rallies_; }
  // Keeps the match among the kept replays once (a won match or one left early).
  void Keep();
  bool kept() const { return kept_; }

 private:
  friend class LiveTapeWatch;
  void OnFrame();
  void OnLanding(const glm::vec3& where);
  void OnPointWon();

  Replay replay_;
  ReplayRecording recording_;
  std::shared_ptr<RecordingLink> room_;
  std::vector<RallyMark> rallies_;
  std::uint32_t rallyFrom_ = 0;
  std::optional<std::uint32_t> liveFrame_;
  std::optional<std::uint32_t> landingFrame_;
  std::optional<glm::vec3> landing_;
  bool kept_ = false;
  std::string unfinished_ = "Unfinished 0-0";  // the result of a match left now
};

// The tape's hold on the scene: its frame step and its keeping when the scene goes.
class LiveTapeWatch : public Component {
 public:
  std::shared_ptr<LiveTape> tape;
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace rp
