/*
 * Renders sound recipes into sample buffers and measures them, so the catalogue, the monster cries
 * and the synthesiser are tested without a sound card or reference recordings. Named sounds go
 * from a name to a recipe and on to a buffer, which is judged by its peak, length, end samples and
 * sign changes, the last standing in for pitch. The oscillator and filter tests build their layers
 * by hand, so the expected numbers follow from the settings alone. No test depends on another's
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MonsterCry.h"
#include "engine/audio/SoundCatalog.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

constexpr int Rate = 48000;

// An unknown name is recorded as a failure and yields a default buffer, so the empty optional is
// never dereferenced.
SoundBuffer RenderNamed(const std::string& name)
{
    const auto recipe = SoundCatalog::Find(name);
    EXPECT_TRUE(recipe.has_value()) << name;
    return recipe ? SoundSynth::Render(*recipe, Rate) : SoundBuffer{};
}

float Peak(const SoundBuffer& b)
{
    float peak = 0;
    for (float s : b.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Sign changes of a signal: twice its frequency times its duration for a plain tone.
int ZeroCrossings(const std::vector<float>& samples)
{
    int crossings = 0;
    // A sample of exactly zero counts as positive, so -0.5, 0, 0.5 is one crossing and 0.5, 0, 0.5
    // is none. Starting at 1 gives 0 for an empty or one-sample signal.
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

}  // namespace

// Every name the game's code plays, as it spells them; the sound service passes them through.
TEST(SoundCatalog, KnowsEverySoundTheGamePlaysAndNothingElse)
{
    const char* gameNames[] = {
        "Win", "Lose", "Launch", "CallMonster", "LaserSummon", "LaserTouchWall", "LaserTouchMonster",
        "ComeBack", "Gotcha !", "PotionBreak", "Shock", "HealPop", "FireBoom", "Iceboom",
        "EvolutionMoment", "ExplosionEvolution", "EvolutionSuccess", "Woosh", "TrainerBattleMan",
        "TrainerBattleWoman", "BattleIntro", "PublicEnjoy", "PublicEnjoyLittle", "Egglosion", "EggAlive",
        "TradeConfirmed", "TradeVoice", "Punch1", "Punch2", "Punch3", "ManDefeat1", "ManDefeat2",
        "ManDefeat3", "WomanDefeat1", "WomanDefeat2", "WomanDefeat3", "TrainerLaunchMan1",
        "TrainerLaunchMan2", "TrainerLaunchWoman1", "TrainerLaunchWoman2", "Monster0", "Monster12",
        "Monster75",
    };
    for (const char* name : gameNames) EXPECT_TRUE(SoundCatalog::Find(name).has_value()) << name;

    // Near misses: wrong case, a missing space, numbers just outside a family's range, a leading
    // zero, signs, trailing characters, and an id too large for a 32-bit int. The lookup must
    // match the whole name.
    const char* unknown[] = {"", "win", "Gotcha!", "Gotcha", "Punch0", "Punch4", "Punch", "Punch12",
                             "ManDefeat4", "TrainerLaunchMan3", "Monster", "Monster01", "Monster-1",
                             "Monster+1", "Monster1x", "Monster9999999999"};
    for (const char* name : unknown) EXPECT_FALSE(SoundCatalog::Find(name).has_value()) << '"' << name << '"';
}

TEST(SoundCatalog, EveryEffectRendersItsOwnCleanShortSoundTheSameEveryTime)
{
    const std::vector<std::string> names = SoundCatalog::GetEffectNames();
    // Stops here if the list is short, since the loops below would pass on an empty one. The list
    // of game names above holds 40 that are not monster cries.
    ASSERT_GE(names.size(), 40u);
    std::vector<SoundBuffer> buffers;
    for (const std::string& name : names) {
        SoundBuffer b = RenderNamed(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(b.sampleRate, Rate);
        EXPECT_GT(b.GetDuration(), 0.02);
        EXPECT_LT(b.GetDuration(), 2.5);
        // Normalised to the recipe's peak, so no effect clips and none is too faint.
        EXPECT_NEAR(Peak(b), SoundCatalog::Find(name)->peak, 1e-4f);
        // Envelopes close every layer: no click at the end.
        EXPECT_LT(std::abs(b.samples.back()), 0.01f);
        // Compares whole buffers from two separate renders, so any noise in a recipe must repeat
        // sample for sample.
        EXPECT_EQ(b, RenderNamed(name)) << "rendering is not deterministic";
        buffers.push_back(std::move(b));
    }
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a sound with itself.
        for (std::size_t j = i + 1; j < buffers.size(); ++j) {
            EXPECT_NE(buffers[i], buffers[j]) << names[i] << " sounds exactly like " << names[j];
        }
    }
}

TEST(MonsterCry, EachSpeciesHasItsOwnCryAndKeepsIt)
{
    constexpr int Species = 76;  // the catalogue's ids 0..75
    // A two-number fingerprint of a cry, kept instead of its samples for the pairwise comparison
    // below.
    struct Print {
        std::size_t length;
        int crossings;  // stands for the pitch content
    };
    std::vector<Print> prints;
    for (int id = 0; id < Species; ++id) {
        const std::string name = MonsterCry::Name(id);
        EXPECT_EQ(MonsterCry::ParseName(name), id);
        const SoundBuffer cry = RenderNamed(name);
        // Renders straight from the id as well, so the catalogue's route by name must end at the
        // same recipe.
        EXPECT_EQ(cry, SoundSynth::Render(MonsterCry::Recipe(id), Rate)) << name;
        EXPECT_GT(Peak(cry), 0.5f) << name;
        EXPECT_LT(cry.GetDuration(), 1.5) << name;
        prints.push_back({cry.samples.size(), ZeroCrossings(cry.samples)});
    }
    // Different ids differ in more than a few samples: in their length or their pitch content.
    for (int a = 0; a < Species; ++a) {
        for (int b = a + 1; b < Species; ++b) {
            // Only a match in both numbers counts as the same: equal lengths with 900 and 901
            // crossings still pass.
            const bool same = prints[a].length == prints[b].length && prints[a].crossings == prints[b].crossings;
            EXPECT_FALSE(same) << "Monster" << a << " and Monster" << b;
        }
    }
}

TEST(SoundSynth, OscillatorsHoldTheirPitchAndSweepsMoveIt)
{
    struct Case {
        Waveform wave;
        float fromHz, toHz;
        int expectedCrossings;  // over 0.5 s
    };
    // An exponential sweep from f0 to f1 over T averages (f1 - f0) / ln(f1 / f0).
    const float sweepMean = (1600.0f - 400.0f) / std::log(4.0f);
    // Over half a second, two crossings per cycle make the count equal the frequency in hertz. The
    // sweep expects 1200 / ln 4, about 865.6, cut to 865; a linear sweep would average 1000 and
    // fall outside the tolerance of about 19.
    const Case cases[] = {
        {Waveform::Sine, 1000, 1000, 1000},
        {Waveform::Square, 440, 440, 440},
        {Waveform::Triangle, 250, 250, 250},
        {Waveform::Saw, 300, 300, 300},
        {Waveform::Sine, 400, 1600, int(sweepMean)},
    };
    for (const Case& c : cases) {
        SoundRecipe recipe;
        SoundLayer layer;
        layer.wave = c.wave;
        layer.duration = 0.5f;
        layer.freqStart = c.fromHz;
        layer.freqEnd = c.toHz;
        recipe.layers = {layer};
        const SoundBuffer b = SoundSynth::Render(recipe, Rate);
        // Must hold before the samples are read, because front() needs a buffer that is not empty.
        ASSERT_EQ(b.samples.size(), std::size_t(Rate / 2));
        EXPECT_NEAR(ZeroCrossings(b.samples), c.expectedCrossings, c.expectedCrossings * 0.02 + 2)
            << int(c.wave) << " " << c.fromHz << "->" << c.toHz;
        EXPECT_NEAR(b.samples.front(), 0.0f, 0.01f);  // the attack starts from silence
    }
}

TEST(SoundSynth, LayersStartOnTimeAndTheLowPassDarkensNoise)
{
    SoundLayer late;
    late.start = 0.25f;
    late.duration = 0.1f;
    SoundRecipe recipe;
    recipe.layers = {late};
    const SoundBuffer b = SoundSynth::Render(recipe, Rate);
    // The buffer reaches to the end of the late layer: 0.35 s is 16800 samples. Adding 0.5 rounds
    // to the nearest sample, so a float just below the whole number does not lose one.
    ASSERT_EQ(b.samples.size(), std::size_t(Rate * 0.35f + 0.5f));
    const auto firstSound = std::find_if(b.samples.begin(), b.samples.end(), [](float s) { return s != 0.0f; });
    // Sound is due at sample 12000. The two samples of slack allow for an attack whose first value
    // is exactly zero; a silent buffer would give 16800 and fail.
    EXPECT_NEAR(double(firstSound - b.samples.begin()), Rate * 0.25, 2.0);

    SoundLayer noise;
    noise.wave = Waveform::Noise;
    noise.freqStart = noise.freqEnd = float(Rate);
    noise.duration = 0.3f;
    SoundRecipe bright;
    bright.layers = {noise};
    // The bright recipe already holds its own copy of the layer, so the low-pass reaches only the
    // dark one.
    noise.lowPassHz = 500;
    SoundRecipe dark;
    dark.layers = {noise};
    // Filtering keeps far fewer sign changes than white noise has (about one every two samples).
    EXPECT_GT(ZeroCrossings(SoundSynth::Render(bright, Rate).samples), Rate * 0.3 * 0.4);
    // 0.3 s is 14400 samples, so white noise crosses about 7200 times; the bright limit is 5760
    // and the dark one 2880.
    EXPECT_LT(ZeroCrossings(SoundSynth::Render(dark, Rate).samples), Rate * 0.3 * 0.2);
}

TEST(SoundCatalog, MusicLoopJoinsItsEndToItsStart)
{
    const SoundBuffer music = SoundSynth::Render(SoundCatalog::MusicLoop(), Rate);
    EXPECT_NEAR(music.GetDuration(), 8.0, 0.01);
    // When the loop repeats, the last sample is followed by the first, so both must be near zero
    // to avoid a click at the join.
    EXPECT_LT(std::abs(music.samples.front()), 0.01f);
    EXPECT_LT(std::abs(music.samples.back()), 0.01f);
    // Keeps a silent buffer from passing the two checks above.
    EXPECT_GT(Peak(music), 0.4f);
}
