/*
 * Passes a request for a local match to the singles or the doubles builder and repacks the result
 * into one shape, so that the caller need not know the mode. Options are copied field by field, so
 * a new shared option must be added in both helpers.
 */
#include "scenes/LocalMatchScene.h"

#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "players/doubles/DoublesPartners.h"
#include "players/doubles/DubP1Move.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/SinglesMatchScene.h"

namespace rp {
namespace {

LocalMatch BuildSingles(Scene& scene, const LocalMatchOptions& options) {
  SinglesMatchOptions o;
  o.autopilot = options.autopilot;
  o.autopilotSeed = options.autopilotSeed;
  o.looks = options.looks;
  o.matchEnd = options.matchEnd;
  const SinglesMatch m = BuildSinglesMatchScene(scene, o);
  LocalMatch out{m.points, m.shuttle, {}, {}};
  // The casts give both slots one common type for the list. Null slots are left out, so a failed
  // build yields an empty player list.
  for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(m.slot1), static_cast<CourtPlayerCore*>(m.slot2)})
    if (p) out.players.push_back(p);
  if (m.autopilot) out.autopilots.push_back(m.autopilot);
  return out;
}

LocalMatch BuildDoubles(Scene& scene, const LocalMatchOptions& options) {
  DoublesMatchOptions o;
  o.autopilot = options.autopilot;
  o.autopilotSeed = options.autopilotSeed;
  o.looks = options.looks;
  o.matchEnd = options.matchEnd;
  // seatStandIns is not set and so stays false.
  const DoublesMatch m = BuildDoublesMatchScene(scene, o);
  LocalMatch out{m.points, m.shuttle, {}, m.autopilots};
  for (DoublesPlayerCore* p : m.bySlot)
    if (p) out.players.push_back(p);
  return out;
}

}  // namespace

LocalMatch BuildLocalMatchScene(Scene& scene, const LocalMatchOptions& options) {
  return options.doubles ? BuildDoubles(scene, options) : BuildSingles(scene, options);
}

}  // namespace rp
