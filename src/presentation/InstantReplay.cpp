#include "presentation/InstantReplay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "presentation/InMatchMenu.h"
#include "presentation/MatchHud.h"
#include "presentation/MatchPause.h"
#include "replay/LiveTape.h"
#include "setup/Register.h"

namespace rp {
namespace {

// The R key (its place on the keyboard, as the bindings name keys) and the pad's Back button.
constexpr KeyCode kReplayKey = 21;
constexpr int kPadBack = 4;

// Film frames per second of the match (one frame a fixed step).
constexpr double kFilmRate = 60.0;
// The last picture stays this long before the rally plays again (real seconds).
constexpr double kHoldAtEnd = 1.5;
// The circling camera: distance from the court's centre and height (world units), turn rate.
constexpr float kCircleRadius = 15.0f;
constexpr float kCircleHeight = 7.5f;
// A full circle takes about 18 seconds (2 pi / 0.35).
constexpr double kCircleRadiansPerSecond = 0.35;

// An object counts as inside itself. A null object or a null root gives false, because the walk up
// the parents ends before null is compared.
bool IsInside(const Object* object, const Object* root) {
  for (const Object* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Uses the same thresholds as SetSpeed, so the caption always fits the speed in force.
const char* SpeedName(float speed) {
  if (speed >= 1.0f) return "Normal speed";
  if (speed >= 0.5f) return "Half speed";
  return "Quarter speed";
}

}  // namespace

// For a match that runs on behind the replay. Dropping `pause` means Open and Close no longer
// touch the match's clock. The menu button is hidden before its pointer is cleared, and the
// cleared pointer keeps OnFrame from showing it again.
void InstantReplay::PlayOn() {
  playsOn_ = true;
  pause = nullptr;
  if (menuButton) menuButton->SetActive(false);
  menuButton = nullptr;
}

// True only between rallies, with at least one rally on the tape and the match not paused. The
// offer button's visibility and the replay key both depend on it.
bool InstantReplay::offered() const {
  if (showing_ || !tape || tape->rallies().empty() || PointsStatics::gameStart) return false;
  return !(pause && pause->paused());
}

// Called at the start and again every frame, so it registers as soon as an event system exists;
// `listening_` keeps it to one registration. The listeners hold a weak link and do nothing once
// this component is gone.
void InstantReplay::Listen() {
  EventSystem* events = EventSystem::current();
  if (listening_ || !events) return;
  listening_ = true;
  std::weak_ptr<InstantReplay*> link = self_;
  events->onAnyPress.AddListener(self_, [link](const CapturedPress& press) {
    auto self = link.lock();
    if (!self) return;
    InstantReplay& r = **self;
    // While the replay shows, every press asks to close it, the replay key included. Otherwise
    // only the replay key or the pad's Back asks to open it.
    if (r.showing_) r.closeRequested_ = true;
    else if ((!press.pad && press.key == kReplayKey) || (press.pad && !press.button.trigger && press.button.code == kPadBack))
      r.openRequested_ = true;
  });
  events->onPointerPress.AddListener(self_, [link](glm::vec2 pixel) {
    auto self = link.lock();
    if (!self) return;
    InstantReplay& r = **self;
    if (!r.showing_) return;
    const EventSystem* ui = EventSystem::current();
    const auto hit = ui ? ui->Raycast(pixel) : std::nullopt;
    // A press on the controls has to reach its button without also ending the replay.
    if (hit && IsInside(hit->object, r.controls)) return;  // a speed or camera button
    r.closeRequested_ = true;
  });
}

// Returns false and leaves the match untouched when there is nothing to show or filming fails:
// pausing and hiding start only once a film is ready. The paused menu could never pass offered(),
// which refuses a paused match, so a call from the menu skips that test unless the match plays on.
bool InstantReplay::Open(bool fromMenu) {
  if (showing_ || !tape || tape->rallies().empty()) return false;
  if ((!fromMenu || playsOn_) && !offered()) return false;
  const RallyMark mark = tape->rallies().back();
  const Replay soFar = tape->SoFar();
  FilmRequest request;
  // The request only points at `soFar`, so this local copy must stay alive through FilmRally.
  request.replay = &soFar;
  request.scenes = scenes;
  request.sceneIndex = sceneIndex;
  request.fromFrame = mark.fromFrame;
  // The film runs a little past the judged point, but never beyond what is recorded: with 1000
  // frames on the tape and the point judged at 990, it ends at 1000 or sooner.
  request.toFrame = std::min(mark.judgedFrame + LiveTape::kFramesAfterPoint, soFar.frames);
  film_ = FilmRally(request, &problem_);
  if (film_ && (film_->frames.empty() || film_->partCount() != liveParts.size())) {
    problem_ = "its re-simulation does not match the match on screen";
    film_.reset();
  }
  if (!film_) {
    Log::Error("instant replay: the last rally cannot be shown: " + problem_);
    return false;
  }
  liveLanding_ = mark.landing;
  fromMenu_ = fromMenu;
  pausedHere_ = false;
  if (fromMenu) {
    // Only the panel is hidden. Calling the menu's Close here would resume the match under the
    // replay.
    if (menu && menu->panel) menu->panel->SetActive(false);  // the match stays paused behind it
  } else if (pause && !pause->paused()) {
    pause->Pause();
    // Remembers that the replay asked for this pause, so Close does not lift one that was there
    // before.
    pausedHere_ = true;
  }
  Hide(true);
  if (stage) stage->SetActive(true);
  if (canvas) canvas->SetActive(true);
  if (offer) offer->SetActive(false);
  if (landingMark) {
    landingMark->SetActive(film_->landing.has_value());
    // The mark takes x and z from the film's landing; its height is fixed at 0.03.
    if (film_->landing) landingMark->transform.SetPosition({film_->landing->x, 0.03f, film_->landing->z});
  }
  showing_ = true;
  closeRequested_ = false;
  openedOnFrame_ = Time::frameCount;
  position_ = 0.0;
  heldAtEnd_ = 0.0;
  // Starts the clock here, so the first step does not count the time since an earlier replay.
  lastRealTime_ = Time::unscaledTime;
  ShowFrame();
  PlaceCamera(0.0);
  return true;
}

// Gives the match back by the way the replay was entered: from the menu, through the menu's own
// Close; after a pause made by Open, at once without a count-in; otherwise the pause state is left
// alone. A second call does nothing.
void InstantReplay::Close() {
  if (!showing_) return;
  showing_ = false;
  closeRequested_ = false;
  Hide(false);
  if (stage) stage->SetActive(false);
  if (canvas) canvas->SetActive(false);
  closedOnFrame_ = Time::frameCount;
  if (fromMenu_) {
    if (menu) menu->Close();  // counts the match back in, as RESUME does
  } else if (pausedHere_ && pause) {
    pause->ResumeAtOnce();
  }
  pausedHere_ = false;
  fromMenu_ = false;
}

void InstantReplay::SetSpeed(float speed) {
  // Snaps down to one of three speeds: 0.7 becomes 0.5, and anything below 0.5 becomes 0.25.
  speed_ = speed >= 1.0f ? 1.0f : (speed >= 0.5f ? 0.5f : 0.25f);
  if (speedText) speedText->text = SpeedName(speed_);
}

// Hide(true) records what was enabled and Hide(false) restores exactly that. Two Hide(true) calls
// in a row would record everything as already off and lose the real state; Open's `showing_` check
// prevents this.
void InstantReplay::Hide(bool hide) {
  if (hide) {
    hiddenRenderers_.clear();
    for (Object* part : liveParts) {
      MeshRenderer* m = part->GetComponent<MeshRenderer>();
      // Adds an entry even for a part without a renderer, which keeps this list in step with
      // `liveParts`.
      hiddenRenderers_.push_back(m && m->enabled());
      if (m) m->SetEnabled(false);
    }
    hiddenCameras_.clear();
    for (const auto& o : object().scene().objects())
      if (Camera* c = o->GetComponent<Camera>(); c && c != camera && c->enabled()) {
        c->SetEnabled(false);
        // Only cameras that were on are listed, so one the match had switched off stays off
        // afterwards.
        hiddenCameras_.push_back(c);
      }
    return;
  }
  for (std::size_t i = 0; i < liveParts.size() && i < hiddenRenderers_.size(); ++i)
    if (MeshRenderer* m = liveParts[i]->GetComponent<MeshRenderer>()) m->SetEnabled(hiddenRenderers_[i]);
  for (Camera* c : hiddenCameras_) c->SetEnabled(true);
  hiddenRenderers_.clear();
  hiddenCameras_.clear();
}

// `position_` counts film frames with a fraction: 12.25 shows frame 12 blended a quarter of the
// way to frame 13. At the last frame both indices are equal and the picture stands still.
void InstantReplay::ShowFrame() {
  if (!film_ || film_->frames.empty()) return;
  const std::size_t last = film_->frames.size() - 1;
  const std::size_t i0 = std::min(static_cast<std::size_t>(std::floor(position_)), last);
  const std::size_t i1 = std::min(i0 + 1, last);
  const float a = static_cast<float>(std::clamp(position_ - double(i0), 0.0, 1.0));
  const FilmFrame& f0 = film_->frames[i0];
  const FilmFrame& f1 = film_->frames[i1];
  for (std::size_t k = 0; k < standIns.size() && k < f0.parts.size(); ++k) {
    const FilmPose& p0 = f0.parts[k];
    const FilmPose& p1 = f1.parts[k];
    Object& s = *standIns[k];
    // A piece that appears or vanishes between two frames (the shuttle at a serve) jumps.
    const bool blend = p0.shown && p1.shown;
    s.transform.SetPosition(blend ? glm::mix(p0.position, p1.position, a) : p0.position);
    s.transform.SetRotation(blend ? glm::slerp(p0.rotation, p1.rotation, a) : p0.rotation);
    s.transform.SetLocalScale(blend ? glm::mix(p0.scale, p1.scale, a) : p0.scale);
    // Visibility cannot be blended, so it follows the earlier frame.
    if (MeshRenderer* m = s.GetComponent<MeshRenderer>()) m->SetEnabled(p0.shown);
  }
}

// The circling angle advances in real time whatever the film speed, and in the match view too, so
// switching to the free view does not resume from the old angle.
void InstantReplay::PlaceCamera(double realSeconds) {
  if (!camera || !film_ || film_->frames.empty()) return;
  circle_ += realSeconds * kCircleRadiansPerSecond;
  Transform& t = camera->transform();
  const std::size_t last = film_->frames.size() - 1;
  const std::size_t i0 = std::min(static_cast<std::size_t>(std::floor(position_)), last);
  const FilmCamera& c0 = film_->frames[i0].camera;
  const FilmCamera& c1 = film_->frames[std::min(i0 + 1, last)].camera;
  // When the film has no match camera for this frame, the circling view below takes over.
  if (view_ == View::Match && c0.found) {
    const float a = static_cast<float>(std::clamp(position_ - double(i0), 0.0, 1.0));
    t.SetPosition(c1.found ? glm::mix(c0.position, c1.position, a) : c0.position);
    t.SetRotation(c1.found ? glm::slerp(c0.rotation, c1.rotation, a) : c0.rotation);
    camera->fieldOfView = c0.fieldOfView;
    return;
  }
  // At angle 0 the camera stands at (15, 7.5, 0) and looks at a point 0.8 above the court's
  // centre.
  const float angle = static_cast<float>(circle_);
  t.SetPosition({kCircleRadius * std::cos(angle), kCircleHeight, kCircleRadius * std::sin(angle)});
  t.LookAt({0.0f, 0.8f, 0.0f});
  camera->fieldOfView = 50.0f;
}

bool InstantReplay::closedThisFrame() const { return closedOnFrame_ == Time::frameCount; }

void InstantReplay::OnStart() { Listen(); }

void InstantReplay::OnFrame() {
  Listen();
  if (menuButton) menuButton->SetActive(tape && !tape->rallies().empty());
  if (!showing_) {
    if (offer) offer->SetActive(offered());
    if (openRequested_) {
      openRequested_ = false;
      if (offered()) Open(false);
    }
    return;
  }
  // Drops a request left from before the replay opened, so it cannot open again right after
  // closing.
  openRequested_ = false;
  if (playsOn_ && PointsStatics::gameStart) {
    Close();  // a serve: back to the match at once
    return;
  }
  if (closeRequested_) {
    closeRequested_ = false;
    // The press that opened the replay, such as a click on the offer button, can also raise a
    // close request in the same frame; that one is ignored.
    if (Time::frameCount != openedOnFrame_) {
      Close();
      return;
    }
  }
  // Unscaled time keeps the film independent of the match's time scale. The limit of 0.1 s means a
  // long hitch skips at most 6 film frames at normal speed (0.1 * 60).
  const double real = std::clamp(Time::unscaledTime - lastRealTime_, 0.0, 0.1);
  lastRealTime_ = Time::unscaledTime;
  const double last = film_ ? double(film_->frames.size() - 1) : 0.0;
  // At half speed a screen frame of 1/60 s moves the film by half a frame, which ShowFrame blends.
  position_ += real * kFilmRate * speed_;
  if (position_ >= last) {
    position_ = last;
    heldAtEnd_ += real;
    if (heldAtEnd_ > kHoldAtEnd) {
      position_ = 0.0;
      heldAtEnd_ = 0.0;
    }
  }
  ShowFrame();
  PlaceCamera(real);
}

// Switches the live renderers and cameras back on if the component is disabled during a replay;
// the pause and the menu are not touched.
void InstantReplay::OnDisable() {
  if (!showing_) return;
  showing_ = false;
  Hide(false);
}

// Call it once the live players, the shuttle, the pause and the menu exist, because they are
// looked up here a single time. The pause, the menu and its replay button may be absent.
InstantReplay& AddInstantReplay(Scene& scene, std::shared_ptr<LiveTape> tape, SceneRegistration scenes,
                                int sceneIndex) {
  Object& root = scene.CreateObject("InstantReplay");
  auto& r = root.AddComponent<InstantReplay>();
  r.tape = std::move(tape);
  r.scenes = std::move(scenes);
  r.sceneIndex = sceneIndex;
  r.pause = scene.FindComponent<MatchPause>();
  r.menu = scene.FindComponent<InMatchMenu>();

  // The stand-ins: one mesh for each drawn piece of the live players and shuttle.
  Object& stage = scene.CreateObject(InstantReplayNames::kStage);
  r.stage = &stage;
  r.liveParts = FilmParts(scene);
  for (Object* part : r.liveParts) {
    const MeshRenderer* source = part->GetComponent<MeshRenderer>();
    Object& standIn = scene.CreateObject(part->name + " (replay)", "Untagged", &stage);
    auto& m = standIn.AddComponent<MeshRenderer>(source->mesh, source->colour, source->castsShadow);
    m.receivesShadow = source->receivesShadow;
    m.unlit = source->unlit;
    m.doubleSided = source->doubleSided;
    // Added in the order of `liveParts`, which is what lets ShowFrame pair them with the film by
    // index.
    r.standIns.push_back(&standIn);
  }
  Object& mark = scene.CreateObject(InstantReplayNames::kLandingMark, "Untagged", &stage);
  auto& markMesh = mark.AddComponent<MeshRenderer>(Mesh::Ring(0.28f, 0.5f, 40), glm::vec3(1.0f, 0.85f, 0.1f));
  markMesh.unlit = true;
  markMesh.doubleSided = true;
  r.landingMark = &mark;
  Object& eye = scene.CreateObject("ReplayCamera", "Untagged", &stage);
  r.camera = &eye.AddComponent<Camera>();
  r.camera->depth = 100.0f;  // over every match camera
  stage.SetActive(false);

  // On screen while it plays.
  Object& canvas = ui::CreateCanvas(scene, InstantReplayNames::kCanvas, 60);
  r.canvas = &canvas;
  ui::CreateText(scene, canvas, InstantReplayNames::kLabel, UiPlace::At({0.0f, 1.0f}, {28.0f, -90.0f}, {320.0f, 70.0f}),
                 "REPLAY", 60.0f, FontStyle::Bold, TextAlignment::MiddleLeft);
  r.speedText = &ui::CreateText(scene, canvas, "ReplaySpeed",
                                UiPlace::At({0.0f, 1.0f}, {30.0f, -150.0f}, {420.0f, 40.0f}), SpeedName(1.0f), 28.0f,
                                FontStyle::Regular, TextAlignment::MiddleLeft);
  Text& hint = ui::CreateText(scene, canvas, "ReplayHint", UiPlace::At({0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 36.0f}),
                              "Any key or touch returns to the match", 26.0f);
  hint.color = theme::kTextDim;
  Object& controls = ui::CreateElement(scene, canvas, "ReplayControls",
                                       UiPlace::At({0.5f, 0.0f}, {0.0f, 56.0f}, {1180.0f, 64.0f}));
  r.controls = &controls;
  struct Choice {
    const char* name;
    const char* caption;
    float x, width;
  };
  // x is a button's centre in the 1180-wide strip: NORMAL spans -555 to -385 and HALF begins at
  // -375, leaving a gap of 10.
  const Choice choices[] = {{InstantReplayNames::kNormal, "NORMAL", -470.0f, 170.0f},
                            {InstantReplayNames::kHalf, "HALF", -290.0f, 170.0f},
                            {InstantReplayNames::kQuarter, "QUARTER", -110.0f, 170.0f},
                            {InstantReplayNames::kMatchView, "MATCH CAMERA", 120.0f, 250.0f},
                            {InstantReplayNames::kFreeView, "FREE CAMERA", 390.0f, 250.0f}};
  InstantReplay* self = &r;
  for (const Choice& c : choices) {
    Button& b = ui::CreateButton(scene, controls, c.name, UiPlace::At({0.5f, 0.5f}, {c.x, 0.0f}, {c.width, 60.0f}),
                                 c.caption, 26.0f);
    const std::string name = c.name;
    // The button's name picks the action, and any name not tested falls through to the free view,
    // so a new button needs its own branch.
    b.onClick.AddListener([self, name] {
      if (name == InstantReplayNames::kNormal) self->SetSpeed(1.0f);
      else if (name == InstantReplayNames::kHalf) self->SetSpeed(0.5f);
      else if (name == InstantReplayNames::kQuarter) self->SetSpeed(0.25f);
      else if (name == InstantReplayNames::kMatchView) self->SetView(InstantReplay::View::Match);
      else self->SetView(InstantReplay::View::Free);
    });
  }
  canvas.SetActive(false);

  // Between rallies: the way in, under the message line and clear of the phone's controls at
  // the screen's edges.
  Object& offerCanvas = ui::CreateCanvas(scene, "ReplayOfferCanvas", 5);
  Button& offer = ui::CreateButton(scene, offerCanvas, InstantReplayNames::kOffer,
                                   UiPlace::At({0.5f, 1.0f}, {0.0f, -250.0f}, {200.0f, 60.0f}),
                                   "REPLAY", 28.0f);
  offer.navigable = false;  // the arrows and the d-pad stay with the players
  offer.onClick.AddListener([self] { self->Open(false); });
  r.offer = &offer.object();
  offer.object().SetActive(false);
  if (Object* inMenu = scene.FindAny(MatchHudNames::kMenuReplay))
    if (Button* b = inMenu->GetComponent<Button>()) {
      b->onClick.AddListener([self] { self->Open(true); });
      r.menuButton = inMenu;
    }
  // The menu ignores its keys during the replay and for the rest of the frame that closes it;
  // otherwise the Escape that ends a replay could also open the menu.
  if (r.menu)
    r.menu->holdToggles = [self] { return self->showing() || self->closedThisFrame(); };
  return r;
}

}  // namespace rp
