#include "launch/ProcessWideValues.h"

#include "ads/LocalAds.h"
#include "online/OnlineService.h"
#include "onlinematch/MatchInbox.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SmallFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchInputState.h"
#include "presentation/MatchDecor.h"
#include "replay/Resimulation.h"
#include "scoring/MatchResult.h"
#include "setup/Register.h"

namespace rp {
namespace {

#define RP_KEEP(owner, field) ProcessWide::Keep(#owner "::" #field, &owner::field)

// Runs while the program starts, before any scene or test writes a value: each value kept
// here is remembered as it is then. Where the owner has its own reset, that reset is listed.
bool ListProcessWideValues() {
  ProcessWide::Add("Time", [] { Time::Reset(); });
  RP_KEEP(Application, targetFrameRate);
  RP_KEEP(Application, qualityLevel);
  RP_KEEP(Application, isHeadless);
  RP_KEEP(Application, quitRequested);
  RP_KEEP(Application, hasFocus);
  RP_KEEP(Application, exitCode);
  RP_KEEP(RenderSettings, ambientColour);
  RP_KEEP(RenderSettings, shadowStrength);
  RP_KEEP(RenderSettings, shadowCentre);
  RP_KEEP(RenderSettings, shadowRadius);
  RP_KEEP(MatchDecorOptions, hallWithoutWindow);
  RP_KEEP(Resimulation, running);
  // Values kept behind a getter and a setter.
  ProcessWide::Add("Canvas::screenSize", [start = Canvas::screenSize()] { Canvas::SetScreenSize(start); });
  ProcessWide::Add("Physics::gravity", [start = Physics::gravity()] { Physics::SetGravity(start); });
  // The stores' failure switches that tests throw.
  ProcessWide::Add("StoreFaults", [] {
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    FailSmallFileReadsForTests(0);
  });
  // The register (Register.h) keeps its own list of every value and their start values.
  ProcessWide::Add("Register", [] { ResetRegisterForTests(); });
  ProcessWide::Add("LastMatch", [] {
    LastMatch::building = MatchResult{};
    LastMatch::toShow.reset();
  });
  ProcessWide::Add("TouchInputState", [] { TouchInputState::instance().Reset(); });
  // The stores are read again from StorePaths (which the tests point at their own folders).
  ProcessWide::Add("SettingsStore", [] { SettingsStore::ResetForTests(); });
  ProcessWide::Add("PreferenceStore", [] { PreferenceStore::ResetForTests(); });
  ProcessWide::Add("LocalAds", [] { LocalAds::ResetForTests(); });
  ProcessWide::Add("OnlineService", [] { OnlineService::Reset(); });
  ProcessWide::Add("MatchInbox", [] { (void)online::SharedMatchInbox().Take(); });
  ProcessWide::Add("Log", [] {
    Log::SetVerbose(false);
    Log::SetQuiet(false);
    Log::Clear();
  });
  return true;
}

#undef RP_KEEP

[[maybe_unused]] const bool kListed = ListProcessWideValues();

}  // namespace

void ResetProcessWideValues() { ProcessWide::ResetAll(); }

}  // namespace rp
