/*
 * Tests the mixer without an audio device by asking it for blocks of frames and comparing the
 * samples. A play is only queued until the next Mix, which starts it, adds the voices together and
 * drops those that have ended. Time passes only through Mix, so the frame counts in each test
 * decide which sounds are still running. Sounds share the mixer's rate, so at pitch 1 one sample
 * is used per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

constexpr int Rate = 48000;

SoundBuffer Constant(float value, std::size_t length)
{
    return SoundBuffer{std::vector<float>(length, value), Rate};
}

class MixerFixture : public ::testing::Test {
protected:
    // Mixes `frames` stereo frames and returns the left channel (checking it equals the right).
    std::vector<float> Mix(int frames)
    {
        // 99 lies far outside the clamped output range, so a sample the mixer failed to write
        // would show up in the comparisons.
        std::vector<float> stereo(std::size_t(frames) * 2, 99.0f);  // garbage the mix must overwrite
        mixer.Mix(stereo.data(), frames, 2);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            left[std::size_t(f)] = stereo[std::size_t(f) * 2];
            EXPECT_EQ(stereo[std::size_t(f) * 2], stereo[std::size_t(f) * 2 + 1]);
        }
        return left;
    }

    AudioMixer mixer{Rate};
};

}  // namespace

TEST_F(MixerFixture, APlayIsHeardFromTheNextMixAtItsGainUntilItsEnd)
{
    const SoundBuffer sound = Constant(0.5f, 100);
    EXPECT_EQ(Mix(10), std::vector<float>(10, 0.0f));  // silence before any play
    ASSERT_TRUE(mixer.Play(sound, 0.5f, 1.0f));
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);  // queued, not yet mixed

    const std::vector<float> out = Mix(150);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);  // it ended within this mix
    for (int f = 0; f < 100; ++f) EXPECT_FLOAT_EQ(out[std::size_t(f)], 0.25f) << f;
    for (int f = 100; f < 150; ++f) EXPECT_EQ(out[std::size_t(f)], 0.0f) << f;

    ASSERT_TRUE(mixer.Play(sound, 1.0f, 1.0f));
    // The sound is 100 frames long: 40 and 80 frames leave it running, and it ends 20 frames into
    // the third block.
    Mix(40);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 1);  // still playing across mixes
    Mix(40);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 1);
    Mix(40);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);
}

TEST_F(MixerFixture, PitchChangesSpeedAndInterpolatesBetweenSamples)
{
    SoundBuffer ramp{std::vector<float>(100), Rate};
    for (std::size_t i = 0; i < ramp.samples.size(); ++i) ramp.samples[i] = float(i) / 200.0f;

    // At pitch 2 frame 10 reads sample 20, and the 100 samples are used up after 50 frames. At
    // pitch 0.5 frame 21 falls at position 10.5, halfway between samples 10 and 11. The first play
    // has ended before the second starts, so they do not add up.
    mixer.Play(ramp, 1.0f, 2.0f);
    std::vector<float> out = Mix(60);
    EXPECT_FLOAT_EQ(out[10], ramp.samples[20]);
    EXPECT_EQ(out[50], 0.0f);  // an octave up lasts half as long

    mixer.Play(ramp, 1.0f, 0.5f);
    out = Mix(100);
    EXPECT_FLOAT_EQ(out[21], (ramp.samples[10] + ramp.samples[11]) / 2);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 1);  // half speed: 200 frames long
}

TEST_F(MixerFixture, VoicesAddUpAndTheOldestIsStolenWhenAllAreBusy)
{
    // Distinct levels, small enough that their sum does not clip: the mix tells which are playing.
    std::vector<SoundBuffer> sounds;
    // The inclusive bound makes one sound more than there are voices, and the last is kept back to
    // force the steal. Levels differ by at least 0.001, far above the 1e-6 tolerance below, so
    // losing any sound but the first would fail. At 1000 samples none ends by itself.
    for (int i = 0; i <= AudioMixer::VoiceCount; ++i) sounds.push_back(Constant(0.001f * float(i + 1), 1000));
    float all = 0;
    for (const SoundBuffer& s : sounds) all += s.samples[0];

    for (int i = 0; i < AudioMixer::VoiceCount; ++i) mixer.Play(sounds[std::size_t(i)], 1.0f, 1.0f);
    Mix(10);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), AudioMixer::VoiceCount);
    EXPECT_EQ(mixer.GetStolenCount(), 0u);

    mixer.Play(sounds.back(), 1.0f, 1.0f);
    const std::vector<float> out = Mix(10);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), AudioMixer::VoiceCount);
    EXPECT_EQ(mixer.GetStolenCount(), 1u);
    EXPECT_NEAR(out[0], all - sounds.front().samples[0], 1e-6f);  // the first one started went
}

TEST_F(MixerFixture, MasterVolumeScalesAndTheOutputIsClamped)
{
    const SoundBuffer loud = Constant(0.8f, 100);
    mixer.Play(loud, 1.0f, 1.0f);
    mixer.Play(loud, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Mix(4)[0], 1.0f);  // 1.6 clamped
    // The volume must apply before the clamp: 1.6 x 0.25 = 0.4, whereas clamping first would give
    // 0.25. Both sounds are still playing, with 4 of their 100 frames used.
    mixer.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(Mix(4)[0], 0.4f);
}

TEST_F(MixerFixture, MusicLoopsUntilSwitchedOffAndStopAllSilencesEverything)
{
    SoundBuffer loop{std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, Rate};
    mixer.SetMusic(&loop, 1.0f);
    // Ten frames over a four-sample loop make two full passes and a half, so the wrap is crossed
    // twice.
    std::vector<float> out = Mix(10);
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);  // the music voice is not an effect voice

    mixer.SetMusic(nullptr, 0.0f);
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));

    // Long enough to outlast both mixes, so the silence after StopAll cannot come from the effect
    // running out.
    const SoundBuffer effect = Constant(0.5f, 1000);
    mixer.SetMusic(&loop, 1.0f);
    mixer.Play(effect, 1.0f, 1.0f);
    Mix(4);
    mixer.StopAll();
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
    EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);
}
