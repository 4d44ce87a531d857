#include "scenes/CourtPlayerLook.h"

#include <algorithm>
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animator.h"
#include "platform/render/Figure.h"
#include "players/CourtPlayerCore.h"

namespace rp {
namespace {

// Shirt colours of the four slots: 1 red, 2 blue (singles), 3 and 4 their doubles partners.
glm::vec3 SlotShirtColour(int slot) {
  constexpr std::array<glm::vec3, 4> kSlotShirts = {{{0.86f, 0.13f, 0.12f},
                                                    {0.13f, 0.32f, 0.88f},
                                                    {0.93f, 0.78f, 0.16f},
                                                    {0.16f, 0.70f, 0.30f}}};
  return kSlotShirts[static_cast<std::size_t>(std::clamp(slot, 1, 4) - 1)];
}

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
  FigureColours colours;
  colours.shirt = SlotShirtColour(player.profile().slot);
  look.animator = Figure::Build(scene, &stand, colours).animator;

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
  const CharacterController* c = player->characterController();
  const glm::vec3 v = c ? c->velocity() : glm::vec3(0.0f);
  animator->Play(glm::length(glm::vec2(v.x, v.z)) > kRunningSpeed ? "Run" : "Idle");
}

}  // namespace rp
