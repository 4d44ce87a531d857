// The clips the game makes in code: right names, lengths and levels, no clipping, loops that
// join without a click, and each one shaped like the sound it stands for.
#include <gtest/gtest.h>

#include <chrono>
#include <span>

#include "platform/audio/synth/ClipLibrary.h"
#include "platform/audio/synth/Clips.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioTestKit.h"

using namespace rp;
using namespace rp::audiotest;

namespace {

// Built once for the whole suite: the clips are immutable.
ClipLibrary& Library() {
  static ClipLibrary library;
  return library;
}

std::span<const float> Seconds(const AudioClip& clip, double from, double to) {
  const auto begin = std::size_t(from * clip.sampleRate());
  const auto end = std::min(clip.sampleCount(), std::size_t(to * clip.sampleRate()));
  return std::span<const float>(clip.samples()).subspan(begin, end - begin);
}

// Zero crossings per second: a rough measure of brightness for noisy sounds.
double Brightness(std::span<const float> samples, int rate) { return 2.0 * ZeroCrossingHz(samples, rate); }

struct ClipSpec {
  const char* name;
  double minSeconds, maxSeconds;
  float minPeak, maxPeak;
  bool loops;
};

class EveryClip : public ::testing::TestWithParam<ClipSpec> {};

TEST_P(EveryClip, HasItsLengthAndLevelAndNeverClips) {
  const ClipSpec& spec = GetParam();
  const ClipPtr clip = Library().Get(spec.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), spec.name);
  EXPECT_GE(clip->length(), spec.minSeconds);
  EXPECT_LE(clip->length(), spec.maxSeconds);
  EXPECT_GE(clip->peak(), spec.minPeak);
  EXPECT_LE(clip->peak(), spec.maxPeak);
  EXPECT_LT(clip->peak(), 0.99f) << "full scale would clip once mixed";
  EXPECT_GT(Rms(clip->samples()), 0.01f) << "more than a blip of sound";
  for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
  // One-shots end in silence so the mixer never cuts them off on a step.
  if (!spec.loops) {
    EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Library, EveryClip,
    ::testing::Values(ClipSpec{"hit_soft", 0.08, 0.25, 0.3f, 0.7f, false},
                      ClipSpec{"hit_smash", 0.15, 0.4, 0.75f, 0.95f, false},
                      ClipSpec{"net", 0.2, 0.6, 0.15f, 0.5f, false},
                      ClipSpec{"umpire", 0.5, 1.5, 0.5f, 0.9f, false},
                      ClipSpec{"cheer", 2.0, 5.0, 0.5f, 0.9f, false},
                      ClipSpec{"murmur", 3.0, 10.0, 0.2f, 0.6f, true},
                      ClipSpec{"click", 0.02, 0.1, 0.2f, 0.6f, false},
                      ClipSpec{"music_menu", 8.0, 16.0, 0.5f, 0.9f, true},
                      ClipSpec{"music_match", 8.0, 16.0, 0.5f, 0.9f, true}),
    [](const auto& param) { return std::string(param.param.name); });

class LoopingClip : public ::testing::TestWithParam<const char*> {};

TEST_P(LoopingClip, JoinsEndToStartWithoutAClick) {
  const ClipPtr clip = Library().Get(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  // The step across the join is no bigger than the steps the clip makes anyway.
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  const float typicalLargeStep = steps[steps.size() * 99 / 100];
  const float join = std::fabs(s.front() - s.back());
  EXPECT_LT(join, 0.05f);
  EXPECT_LE(join, typicalLargeStep);
  // And the sound carries on across it: no fade out and back in.
  const double tenth = 0.1;
  const float endLevel = Rms(Seconds(*clip, clip->length() - tenth, clip->length()));
  const float startLevel = Rms(Seconds(*clip, 0.0, tenth));
  EXPECT_GT(endLevel, 0.2f * Rms(s));
  EXPECT_GT(startLevel, 0.2f * Rms(s));
}

INSTANTIATE_TEST_SUITE_P(Library, LoopingClip, ::testing::Values("music_menu", "music_match", "murmur"));

TEST(SynthClips, MusicLoopsLastWholeBars) {
  // 4 bars at 96 and 8 bars at 128 beats a minute, to the sample, so a loop never drifts.
  EXPECT_EQ(Library().Get("music_menu")->sampleCount(), std::size_t(10 * synth::kMusicRate));
  EXPECT_EQ(Library().Get("music_match")->sampleCount(), std::size_t(15 * synth::kMusicRate));
}

TEST(SynthClips, SmashIsLouderAndHarderThanALift) {
  const ClipPtr soft = Library().Get("hit_soft"), smash = Library().Get("hit_smash");
  EXPECT_GT(smash->peak(), 1.5f * soft->peak());
  EXPECT_GT(Rms(Seconds(*smash, 0, 0.05)), 2.0f * Rms(Seconds(*soft, 0, 0.05)));
  // Both are transients: most of the energy in the first 50 ms.
  for (const ClipPtr& hit : {soft, smash}) {
    const float head = Rms(Seconds(*hit, 0, 0.05)), tail = Rms(Seconds(*hit, 0.1, hit->length()));
    EXPECT_GT(head, 4.0f * tail) << hit->name();
    EXPECT_GT(Brightness(Seconds(*hit, 0, 0.01), hit->sampleRate()), 3000.0) << hit->name() << " is bright";
  }
}

TEST(SynthClips, NetIsDullerAndSofterThanAHit) {
  const ClipPtr net = Library().Get("net"), soft = Library().Get("hit_soft");
  EXPECT_LT(net->peak(), soft->peak());
  EXPECT_LT(Brightness(net->samples(), net->sampleRate()), 0.5 * Brightness(Seconds(*soft, 0, 0.03), soft->sampleRate()));
}

TEST(SynthClips, UmpireCallIsVoicedAtASpeakingPitch) {
  const ClipPtr call = Library().Get("umpire");
  // Normalised autocorrelation over 60 ms of the held vowel peaks at the period of a man's
  // voice; the search covers 60..400 Hz, and noise would correlate nowhere.
  const auto vowel = Seconds(*call, 0.40, 0.46);
  const int rate = call->sampleRate();
  int bestLag = 0;
  double best = 0.0;
  for (int lag = rate / 400; lag <= rate / 60; ++lag) {
    double sum = 0.0, e1 = 0.0, e2 = 0.0;
    for (std::size_t i = std::size_t(lag); i < vowel.size(); ++i) {
      sum += double(vowel[i]) * vowel[i - lag];
      e1 += double(vowel[i]) * vowel[i];
      e2 += double(vowel[i - lag]) * vowel[i - lag];
    }
    const double r = sum / std::sqrt(e1 * e2);
    if (r > best) best = r, bestLag = lag;
  }
  const double hz = double(rate) / bestLag;
  EXPECT_GT(hz, 100.0);
  EXPECT_LT(hz, 250.0);
  EXPECT_GT(best, 0.8) << "strongly periodic: a voice, not noise";
  // Two syllables: a quiet gap between them.
  EXPECT_LT(Rms(Seconds(*call, 0.235, 0.27)), 0.1f * Rms(vowel));
}

TEST(SynthClips, CheerSwellsAndDiesAway) {
  const ClipPtr cheer = Library().Get("cheer");
  const float start = Rms(Seconds(*cheer, 0, 0.1)), middle = Rms(Seconds(*cheer, 0.8, 1.4)),
              end = Rms(Seconds(*cheer, cheer->length() - 0.3, cheer->length()));
  EXPECT_GT(middle, 3.0f * start);
  EXPECT_GT(middle, 5.0f * end);
}

TEST(SynthClips, MurmurIsLowAndQuieterThanACheer) {
  const ClipPtr murmur = Library().Get("murmur"), cheer = Library().Get("cheer");
  EXPECT_LT(Brightness(murmur->samples(), murmur->sampleRate()),
            0.6 * Brightness(Seconds(*cheer, 0.8, 1.4), cheer->sampleRate()));
  EXPECT_LT(murmur->peak(), cheer->peak());
}

TEST(SynthClips, SameSeedSameSamplesOtherSeedOtherSamples) {
  EXPECT_EQ(synth::MakeCheer(5)->samples(), synth::MakeCheer(5)->samples());
  EXPECT_NE(synth::MakeCheer(5)->samples(), synth::MakeCheer(6)->samples());
  EXPECT_EQ(synth::MakeSmashHit()->samples(), Library().Get("hit_smash")->samples());
}

TEST(ClipLibraryLookup, CachesEachClipAndRejectsUnknownNames) {
  ClipLibrary library;
  EXPECT_FALSE(library.IsBuilt("cheer"));
  const ClipPtr first = library.Get("cheer");
  EXPECT_FALSE(library.IsBuilt("cheer")) << "made when first read, not when handed out";
  EXPECT_EQ(library.Get("cheer"), first) << "one clip shared, not rebuilt";
  EXPECT_EQ(first->samples(), synth::MakeCheer()->samples());
  EXPECT_TRUE(library.IsBuilt("cheer"));
  Log::Clear();
  EXPECT_EQ(library.Get("kazoo"), nullptr);
  EXPECT_EQ(library.Get("kazoo"), nullptr);
  int reports = 0;
  for (const LogLine& line : Log::Lines()) reports += line.text.find("kazoo") != std::string::npos;
  EXPECT_EQ(reports, 1) << "reported once, not on every lookup";
  EXPECT_EQ(ClipLibrary::Names().size(), 9u);
  EXPECT_EQ(&ClipLibrary::Shared(), &ClipLibrary::Shared());
}

TEST(ClipLibraryLookup, BuildsEveryClip) {
  // How long building takes is measured by bench/synth_dump, not here: timing on a shared
  // machine makes a flaky test.
  ClipLibrary library;
  library.BuildAll();
  for (std::string_view name : ClipLibrary::Names()) EXPECT_TRUE(library.IsBuilt(name)) << name;
}

}  // namespace
