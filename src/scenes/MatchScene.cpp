/*
 * Builds everything a match has apart from its players: the court, the referee with its followers,
 * and the markers the referee and the doubles players use. The numbers come from match.toml, the
 * court kit supplies the shuttle and the bounds, and the Points component receives pointers to all
 * of these. The referee's lists are filled by index, so the order of the loops is part of their
 * meaning.
 */
#include "scenes/MatchScene.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/DataPath.h"
#include "presentation/CrowdCheer.h"
#include "presentation/MatchDecor.h"
#include "presentation/MenuAfterMatch.h"
#include "presentation/RefereeSignals.h"
#include "presentation/Scoreboard.h"
#include "scenes/CourtKit.h"
#include "scenes/MatchSceneData.h"
#include "scenes/MatchSceneLook.h"
#include "scoring/Points.h"

namespace rp {
namespace {

// Makes an untagged object that serves only as a position; the referee keeps pointers to the
// transforms of many of these.
Object& Marker(Scene& scene, const std::string& name, const glm::vec3& at, Object* parent = nullptr) {
  Object& marker = scene.CreateObject(name, "Untagged", parent);
  marker.transform.SetPosition(at);
  return marker;
}

}  // namespace

std::string RedFormationSpotName(int entry) { return "RedFormation" + std::to_string(entry); }
std::string BlueFormationSpotName(int entry) { return "BlueFormation" + std::to_string(entry); }

// Puts the four followers on the referee's own object and connects each with Follow. A follower's
// sounds and signal objects are set before its Follow call, so it has them from the first event
// on.
RefereeFollowers AddRefereeFollowers(Scene& scene, Points& points, const RefereeLooks& looks) {
  Object& referee = points.object();
  RefereeFollowers f;
  // The scoreboard first: every later follower reads it already up to date.
  f.scoreboard = &referee.AddComponent<Scoreboard>();
  f.scoreboard->Follow(points);
  f.signals = &referee.AddComponent<RefereeSignals>();
  f.signals->refLeft = looks.refLeft;
  f.signals->refRight = looks.refRight;
  f.signals->umpireSound = &scene.CreateObject("UmpireSound").AddComponent<AudioSource>();
  f.signals->umpireSound->clip = looks.umpireCall;
  f.signals->Follow(points);
  f.crowd = &referee.AddComponent<CrowdCheer>();
  f.crowd->audienceSound = &scene.CreateObject("AudienceSound").AddComponent<AudioSource>();
  f.crowd->gameSound = looks.gameStartCheer;
  f.crowd->Follow(points);
  f.menu = &referee.AddComponent<MenuAfterMatch>();
  f.menu->Follow(points);
  return f;
}

void BuildMatchScene(Scene& scene) { BuildMatchSceneEndingWith(scene, MatchEndKind::LocalCareer); }

// The match end policy is the only thing that differs between the kinds of match built here.
void BuildMatchSceneEndingWith(Scene& scene, MatchEndKind matchEnd) {
  const MatchSceneData d = LoadMatchSceneData(DataPath("match.toml"));
  const CourtKit kit = BuildCourtKit(scene, d);
  Object& shuttleObject = *kit.shuttle;
  Object& singlesBounds = *kit.singlesBounds;
  Object& doublesBounds = *kit.doublesBounds;

  Object& refLeft = Marker(scene, "RefLeft", d.refLeft);
  Object& refRight = Marker(scene, "RefRight", d.refRight);
  AddRefereeLook(refLeft, false);
  AddRefereeLook(refRight, true);

  Object& refereeObject = scene.CreateObject("Points");
  auto& points = refereeObject.AddComponent<Points>();
  points.shuttle = &shuttleObject;
  points.singlesBounds = &singlesBounds;
  points.doublesBounds = &doublesBounds;
  points.matchEnd = MakeMatchEndPolicy(matchEnd);
  // The values fill RefereeLooks in the order of its fields. Both clips have the same type, so
  // swapping them would compile and play the wrong sound.
  AddRefereeFollowers(scene, points, {&refLeft, &refRight, ClipLibrary::Shared().Get(d.umpireClip),
                                      ClipLibrary::Shared().Get(d.gameStartClip)});
  Object& markers = scene.CreateObject("ServiceMarkers");
  // The position in the list is the box number: entry 0 is Red singles odd and entry 9 the Blue
  // partner spot.
  for (int i = 0; i < 10; ++i)
    points.serviceBoxes.push_back(&Marker(scene, "ServiceBox" + std::to_string(i), d.serviceBoxes[i], &markers).transform);
  for (int i = 0; i < 2; ++i) {
    points.redServicePoints.push_back(
        &Marker(scene, "RedServicePoint" + std::to_string(i), d.redServicePoints[i], &markers).transform);
    points.blueServicePoints.push_back(
        &Marker(scene, "BlueServicePoint" + std::to_string(i), d.blueServicePoints[i], &markers).transform);
  }
  // Home markers of the doubles computer players; the court players' builder uses these.
  points.doubP2Pos = &Marker(scene, "DoubP2Home", d.blueServicePoints[1]).transform;
  // Each home marker is an object of its own that starts at a service point's position: slot 3 at
  // Red's partner point, slot 2 at Blue's partner point and slot 4 at Blue's serving point. Moving
  // one later does not move the service point.
  points.doubP3Pos = &Marker(scene, "DoubP3Home", d.redServicePoints[1]).transform;
  points.doubP4Pos = &Marker(scene, "DoubP4Home", d.blueServicePoints[0]).transform;

  // The doubles formation spots of each half, shared by both players of the half.
  Object& formation = scene.CreateObject(kFormationSpotsName);
  // The names must come from these two functions, because the doubles builder finds the spots by
  // the same names.
  for (int i = 0; i < 4; ++i) {
    Marker(scene, RedFormationSpotName(i), d.redFormation[i], &formation);
    Marker(scene, BlueFormationSpotName(i), d.blueFormation[i], &formation);
  }

  // Between rallies no referee points.
  refLeft.SetActive(false);
  refRight.SetActive(false);

  DecorateMatchScene(scene);
}

}  // namespace rp
