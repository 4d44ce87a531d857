/*
 * Turns a match scene into a doubles match: it creates four player bodies at their half's
 * formation spots, then gives each one its partner, its home marker and its link to the referee.
 * The builder runs in a fixed order, because the players need the markers already in the scene,
 * the HUD needs the players, and each autopilot needs its own player and that player's partner.
 * All four players share the shuttle and the referee's last-hitter field by pointer. An empty slot
 * 1 in the result tells the builder that no players were added, and it stops there.
 */
#include "scenes/DoublesMatchScene.h"

#include "menus/MainMenu.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/ui/Text.h"
#include "players/Autopilot.h"
#include "players/doubles/SeatStandIn.h"
#include "scenes/CourtPlayerLook.h"
#include "players/SinglesPlayersBuilder.h"
#include "players/doubles/DubP1Move.h"
#include "players/doubles/DoublesPartners.h"
#include "presentation/MatchHud.h"
#include "presentation/PhoneControls.h"
#include "scenes/MatchScene.h"
#include "scenes/PhoneBanner.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {
namespace {

// |z| of the doubles side lines (units): the autopilot lets shuttles go beyond them.
constexpr float kDoublesSideLine = 4.07f;

// Creates the object, gives it the player component and hands both to BuildCourtPlayerBody. The
// slot data is taken by value, so setting its start position leaves the caller's PlayersData
// unchanged; slots 1 and 3 both start from the same playerMovement entry.
template <class Player>
Player& AddBody(Scene& scene, const CourtPlayerProfile& profile, const PlayersData& data, PlayerSlotData slot,
                const glm::vec3& start, const SinglesPlayersWiring& wiring) {
  // The body carries the landing tag the shuttle reads: touching it scores for the other side.
  Object& object = scene.CreateObject(std::string(profile.className), std::string(profile.bodyTag));
  auto& player = object.AddComponent<Player>();
  slot.basePosition = start;
  BuildCourtPlayerBody(scene, object, player, data, slot, data.RulesFor(profile.className), wiring);
  return player;
}

// Returns the half's four spots by entry number. A missing spot is logged and stays null at its
// own index, so the others keep their meaning and callers must check before using one.
std::array<Transform*, 4> FormationSpots(Scene& scene, Side side) {
  std::array<Transform*, 4> spots{};
  for (int i = 0; i < 4; ++i) {
    Object* spot = scene.FindAny(side == Side::Red ? RedFormationSpotName(i) : BlueFormationSpotName(i));
    spots[static_cast<size_t>(i)] = spot ? &spot->transform : nullptr;
    if (!spot) Log::Error("doubles players: formation spot " + std::to_string(i) + " is missing");
  }
  return spots;
}

glm::vec3 SpotOr(const Transform* spot, const glm::vec3& fallback) { return spot ? spot->position() : fallback; }

// Every seat a person plays after slot 1 (whose keys are always there) may lack its device.
void AddSeatStandIns(Scene& scene, DoublesMatch& match, MatchHud hud) {
  auto& standIns = scene.CreateObject("SeatStandIns").AddComponent<SeatStandIns>();
  const MatchConfig config = CurrentMatchConfig();
  // Slot n sits at index n - 1, so slot 3 is bySlot[2]. The pointers are used unchecked: this may
  // run only after all four players were added.
  for (int slot = 2; slot <= 4; ++slot)
    if (!config.ComputerPlays(slot)) standIns.seats.push_back(SeatStandIns::Take(*match.bySlot[static_cast<size_t>(slot - 1)]));
  // On a phone the on-screen controls are the devices of the first two input players.
  standIns.hasDevice = [](int inputPlayer) {
    // The devices are looked up again at every call, so the answer can change during the match.
    // Input players count from 0 here, so "below 2" means 0 and 1.
    return PlaysOnPad(inputPlayer) || PlaysOnKeyboard(inputPlayer) ||
           (SinglePlayerCameraStatics::isMobile && inputPlayer < 2);
  };
  Text* line = &AddSeatLine(scene, hud);
  standIns.show = [line](const std::string& text) { ShowSeatLine(*line, text); };
}

}  // namespace

DoublesMatch AddDoublesPlayers(Scene& scene, const PlayersData& data, bool looks) {
  DoublesMatch match = FindDoublesMatch(scene);
  Points* points = match.points;
  if (!points || !match.shuttle) {
    Log::Error("doubles players: the scene has no referee or shuttle; players not added");
    return match;
  }
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = match.shuttle;
  // All four bodies get the address of the one field inside the referee, not a copy, so the
  // referee must outlive them.
  wiring.lastHitter = &points->lastHitter;
  const auto red = FormationSpots(scene, Side::Red);
  const auto blue = FormationSpots(scene, Side::Blue);

  // Red aims at the Blue half with slot 1's markers and shots, Blue with slot 2's. The
  // referee places everybody before the first serve; these are only the spots they are made at.
  match.slot1 = &AddBody<DubP1Move>(scene, kDubP1MoveProfile, data, data.playerMovement,
                                    SpotOr(red[2], {-4.9f, 0.05f, -1.9f}), wiring);
  match.slot2 = &AddBody<DubP2Move>(scene, kDubP2MoveProfile, data, data.botMovement,
                                    SpotOr(blue[2], {4.9f, 0.05f, 1.9f}), wiring);
  match.slot3 = &AddBody<DubP3Move>(scene, kDubP3MoveProfile, data, data.playerMovement,
                                    SpotOr(red[3], {-4.9f, 0.05f, 1.9f}), wiring);
  match.slot4 = &AddBody<DubP4Move>(scene, kDubP4MoveProfile, data, data.botMovement,
                                    SpotOr(blue[3], {4.9f, 0.05f, -1.9f}), wiring);
  // The array was filled before the players existed, so it has to be set again here; the loop
  // below reads the players through it.
  match.bySlot = {match.slot1, match.slot2, match.slot3, match.slot4};

  // Home markers: the referee's for slots 2 to 4. Slot 1 has none; its home spot (for the
  // autopilot only) stays in the middle of the side-by-side pair.
  Transform* home[4] = {nullptr, points->doubP2Pos, points->doubP3Pos, points->doubP4Pos};
  // With the built-in spots (-6.0, 0.05, -2.2) and (-6.0, 0.05, 2.2) the middle is (-6.0, 0.05,
  // 0). If either spot is missing, the home spot stays where it was.
  if (match.slot1->basePosition && red[2] && red[3])
    match.slot1->basePosition->SetPosition(0.5f * (red[2]->position() + red[3]->position()));
  // A second pass is needed because every player points at its partner, so all four bodies must
  // exist first.
  for (int slot = 1; slot <= 4; ++slot) {
    DoublesPlayerCore& p = *match.bySlot[static_cast<size_t>(slot - 1)];
    const int partner = p.doubles().partnerSlot;
    DoublesPlayerCore& mate = *match.bySlot[static_cast<size_t>(partner - 1)];
    p.doublesPosition = home[slot - 1];
    // Slots 2 to 4 switch to the referee's marker. Slot 1 has a null entry and keeps the base
    // position it already has; its partner likewise gets a null partnerDoublesPosition.
    if (home[slot - 1]) p.basePosition = home[slot - 1];
    p.partnerPosition = &mate.transform();
    p.partnerDoublesPosition = home[partner - 1];
    p.formationSpots = p.doubles().side == Side::Red ? red : blue;
    // Reads the camera setting at each call, so a change of view during the match is noticed.
    p.sideView = [] { return SinglePlayerCameraStatics::altCamera; };
    if (looks) CourtPlayerLook::Attach(p, data.sounds);
    LinkDoublesPlayer(*points, slot, p.object());
  }
  return match;
}

DoublesMatch BuildDoublesMatchScene(Scene& scene, const DoublesMatchOptions& options) {
  BuildMatchSceneEndingWith(scene, options.matchEnd);
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  DoublesMatch match = AddDoublesPlayers(scene, data, options.looks);
  // Past this point the referee, the shuttle and all four slots are set, which the code below
  // relies on when it dereferences them.
  if (!match.slot1) return match;
  const MatchHud hud = AddMatchHud(scene, match.points, match.slot1, match.slot2, match.slot3, match.slot4);
  if (hud.gameMenu && hud.gameMenu->adObject) FillInMatchAdvert(scene, *hud.gameMenu->adObject);
  if (hud.canvas) AddPhoneControls(scene, *hud.canvas, hud.menu, hud.menuButton);
  if (options.seatStandIns && hud.canvas) AddSeatStandIns(scene, match, hud);
  if (!options.autopilot) return match;
  // The computer-played slots are decided by the same value the players read when they start.
  const MatchConfig config = CurrentMatchConfig();
  for (int slot = 1; slot <= 4; ++slot) {
    if (config.ComputerPlays(slot)) continue;
    DoublesPlayerCore& p = *match.bySlot[static_cast<size_t>(slot - 1)];
    const DoublesPlayerCore& mate = *match.bySlot[static_cast<size_t>(p.doubles().partnerSlot - 1)];
    // Each seat gets its own seed, and the same options give the same seeds again: with
    // autopilotSeed 1, slot 1 gets 104730 and slot 3 gets 314188.
    Autopilot& pilot = AttachAutopilot(scene, p, match.shuttle, &match.points->lastHitter, data.body,
                                       options.autopilotSeed + static_cast<std::uint64_t>(slot) * 104729u);
    pilot.sideLine = kDoublesSideLine;
    pilot.partner = &mate.transform();
    const bool red = p.doubles().side == Side::Red;
    pilot.partnerSlot = p.doubles().partnerSlot;
    // These are addresses of the opposing half's shared aim values, so the pilot reads the current
    // target and not the one from when the scene was built.
    pilot.opponentAimX = red ? &DubP2MoveStatics::xTargetHitTo : &DubP1MoveStatics::xTargetHitTo;
    pilot.opponentAimZ = red ? &DubP2MoveStatics::zTargetHitTo : &DubP1MoveStatics::zTargetHitTo;
    match.autopilots.push_back(&pilot);
  }
  return match;
}

// Whatever the scene lacks stays null, so this also works before the players are added. The
// autopilots come in the order of the scene's objects.
DoublesMatch FindDoublesMatch(Scene& scene) {
  DoublesMatch match;
  match.points = scene.FindComponent<Points>();
  match.shuttle = scene.FindAny("Shuttle");
  match.slot1 = scene.FindComponent<DubP1Move>();
  match.slot2 = scene.FindComponent<DubP2Move>();
  match.slot3 = scene.FindComponent<DubP3Move>();
  match.slot4 = scene.FindComponent<DubP4Move>();
  match.bySlot = {match.slot1, match.slot2, match.slot3, match.slot4};
  for (const auto& object : scene.objects())
    if (auto* pilot = object->GetComponent<Autopilot>()) match.autopilots.push_back(pilot);
  return match;
}

}  // namespace rp
