#include "players/CourtPlayerLook.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animator.h"
#include "platform/render/Figure.h"
#include "scenes/MatchVisuals.h"
#include "players/CourtPlayerCore.h"

namespace rp {
namespace {

// Horizontal speed above which the figure runs (units/s).
constexpr float kRunningSpeed = 0.4f;

}  // namespace

CourtPlayerLook& CourtPlayerLook::Attach(CourtPlayerCore& player, const CourtPlayerSounds& sounds) {
  Object& body = player.object();
  Scene& scene = body.scene();
  auto& look = body.AddComponent<CourtPlayerLook>();
  look.player = &player;

  // The figure faces its parent's +z; the player faces the net (+x on Red's half).
  Object& stand = scene.CreateObject(body.name + " Figure", "Untagged", &body);
  stand.transform.SetLocalEulerAngles({0.0f, player.profile().mirror > 0.0f ? 90.0f : 270.0f, 0.0f});
  look.animator = AddCourtPlayerFigure(scene, stand, player.profile().slot).animator;

  look.racquetSound = &body.AddComponent<AudioSource>();
  look.liftSound = ClipLibrary::Shared().Get(sounds.liftSound);
  look.smashSound = ClipLibrary::Shared().Get(sounds.smashSound);

  CourtPlayerLook* self = &look;
  player.playAnimation = [self](std::string_view state) {
    if (self->animator) self->animator->Play(std::string(state));
  };
  player.playSound = [self](const HitSound& sound) {
    if (!self->racquetSound) return;
    self->racquetSound->clip = sound.clip == HitClip::Smash ? self->smashSound : self->liftSound;
    self->racquetSound->volume = sound.volume;
    self->racquetSound->pitch = sound.pitch;
    self->racquetSound->Play();
  };
  return look;
}

void CourtPlayerLook::OnFrame() {
  // Between the requested states the figure runs or stands; swings and the serve stance keep
  // their own state until they are over.
  if (!animator || !player || animator->oneShotPlaying()) return;
  if (player->lastAnimation == "Serve Ready" && animator->currentState() == "Serve Ready") return;
  const CharacterController* c = player->controller();
  const glm::vec3 v = c ? c->velocity() : glm::vec3(0.0f);
  animator->Play(glm::length(glm::vec2(v.x, v.z)) > kRunningSpeed ? "Run" : "Idle");
}

}  // namespace rp
