#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sets an environment variable for the scope of a test; SDL reads its driver choice from there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name)
    {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Counts the log lines of each level written during its life.
class LogDelta {
public:
    std::size_t Warnings() const { return log::GetCount(log::Level::Warn) - _warn; }
    std::size_t Errors() const { return log::GetCount(log::Level::Error) - _error; }

private:
    std::size_t _warn = log::GetCount(log::Level::Warn);
    std::size_t _error = log::GetCount(log::Level::Error);
};

std::filesystem::path TempFile(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("spiritpod-audio-" + std::to_string(::getpid()) + "-" + name);
}

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// One engine with its audio, muted or on SDL's dummy driver, whose real time the test sets.
class AudioFixture : public ::testing::TestWithParam<bool> {
protected:
    bool Muted() const { return GetParam(); }
    void At(double realtime) { engine.Frame(1.0f / 30.0f, realtime); }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    Engine engine;
    Audio& audio = Audio::Install(engine, Muted());
};

}  // namespace

TEST_P(AudioFixture, TheSameSoundIsNotRestartedWithinItsInterval)
{
    EXPECT_EQ(audio.IsMuted(), Muted());
    EXPECT_EQ(audio.HasOutput(), !Muted());
    At(1.0);
    EXPECT_TRUE(audio.Play("Launch"));
    EXPECT_FALSE(audio.Play("Launch"));          // same instant
    EXPECT_TRUE(audio.Play("Win"));              // the interval is per name
    At(1.02);
    EXPECT_FALSE(audio.Play("Launch", 1, 1.2f));  // volume and pitch do not matter
    EXPECT_EQ(audio.GetPlayCount(), 2u);
    At(1.03);
    EXPECT_TRUE(audio.Play("Launch"));           // 0.03 s after the first: taken
    At(1.05);
    EXPECT_FALSE(audio.Play("Launch"));          // counted from the last taken play
    At(1.07);
    EXPECT_TRUE(audio.Play("Launch"));
    EXPECT_EQ(audio.GetPlayCount(), 4u);

    // A longer interval of the caller's choosing (the beam's wall sound waits 3 s).
    EXPECT_TRUE(audio.Play("LaserTouchWall", 1, 1, 3.0));
    At(3.5);
    EXPECT_FALSE(audio.Play("LaserTouchWall", 1, 1, 3.0));
    EXPECT_TRUE(audio.Play("LaserTouchWall"));  // the default interval has long passed
    At(7.0);
    EXPECT_TRUE(audio.Play("LaserTouchWall", 1, 1, 3.0));
}

TEST_P(AudioFixture, CriesAreKeptApartBySpecies)
{
    At(0.5);
    EXPECT_TRUE(audio.PlayCry(12));
    EXPECT_TRUE(audio.PlayCry(13));
    EXPECT_FALSE(audio.PlayCry(12, 1, 0.6f));
    EXPECT_FALSE(audio.Play("Monster12"));  // a cry is its name
    At(0.6);
    EXPECT_TRUE(audio.Play("Monster12", 1, 1.5f));
    EXPECT_EQ(audio.GetPlayCount(), 3u);
}

TEST_P(AudioFixture, AnUnknownNameIsReportedOnceAndStaysSilent)
{
    LogDelta logged;
    At(0.5);
    EXPECT_FALSE(audio.Play("NoSuchSound"));
    At(1.0);
    EXPECT_FALSE(audio.Play("NoSuchSound"));
    EXPECT_FALSE(audio.Play("AlsoMissing"));
    EXPECT_EQ(logged.Warnings(), 2u);
    EXPECT_EQ(audio.GetPlayCount(), 0u);
    EXPECT_TRUE(audio.Play("Gotcha !"));
}

TEST_P(AudioFixture, VolumeAndMusicSettingsHoldWithOrWithoutOutput)
{
    LogDelta logged;
    audio.SetMasterVolume(1.5f);
    EXPECT_EQ(audio.GetMasterVolume(), 1.0f);
    audio.SetMasterVolume(0.3f);
    EXPECT_EQ(audio.GetMasterVolume(), 0.3f);
    audio.SetMusicEnabled(true);
    EXPECT_TRUE(audio.IsMusicEnabled());
    At(0.1);
    EXPECT_TRUE(audio.Play("CallMonster", 0.5f, 3.0f));
    Sleep(30);  // a few callbacks of the dummy driver mix the music and the effect
    audio.SetMusicEnabled(false);
    EXPECT_FALSE(audio.IsMusicEnabled());
    EXPECT_EQ(logged.Warnings() + logged.Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MutedAndDummy, AudioFixture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Muted" : "DummyDriver"; });

// A machine without a usable output: the driver cannot start, or it starts and the device cannot be
// opened (the disk driver with an unwritable file stands for a missing sound card).
TEST(AudioFallback, NoOutputMeansTheSilentDummyDriverAndOneLogLine)
{
    struct Case {
        const char* driver;
        std::string file;
    };
    const Case cases[] = {
        {"no-such-driver", ""},
        {"disk", "/nonexistent-directory/out.raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv file("SDL_DISKAUDIOFILE", c.file);
        LogDelta logged;
        {
            Engine engine;
            Audio& audio = Audio::Install(engine, false);
            ASSERT_TRUE(audio.HasOutput());
            EXPECT_TRUE(audio.GetDevice().IsFallback());
            EXPECT_EQ(audio.GetDevice().GetDriverName(), "dummy");
            engine.Frame(1.0f / 30.0f, 0.1);
            EXPECT_TRUE(audio.Play("Launch"));
            engine.Frame(1.0f / 30.0f, 0.2);
            EXPECT_TRUE(audio.Play("Launch"));
            Sleep(30);
        }
        EXPECT_EQ(logged.Warnings(), 1u);
        EXPECT_EQ(logged.Errors(), 0u);
    }

    // The fallback's forced driver does not outlive it: the next output takes the driver asked for.
    const std::filesystem::path out = TempFile("after-fallback.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    {
        Engine engine;
        Audio& audio = Audio::Install(engine, false);
        EXPECT_EQ(audio.GetDevice().GetDriverName(), "disk");
        EXPECT_FALSE(audio.GetDevice().IsFallback());
    }
    std::filesystem::remove(out);
}

// SDL's disk driver writes the mixed output to a file: a played sound must come out of the mixer.
TEST(AudioOutput, APlayedSoundReachesTheOutput)
{
    const std::filesystem::path out = TempFile("disk.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    int channels = 0;
    int rate = 0;
    {
        Engine engine;
        Audio& audio = Audio::Install(engine, false);
        ASSERT_EQ(audio.GetDevice().GetDriverName(), "disk");
        channels = audio.GetDevice().GetChannels();
        rate = audio.GetDevice().GetSampleRate();
        Sleep(120);  // silence first: what comes after is the play's doing
        engine.Frame(1.0f / 30.0f, 0.2);
        ASSERT_TRUE(audio.Play("Gotcha !"));
        Sleep(350);
    }
    // The file holds the device's interleaved float samples.
    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(out);
    ASSERT_GT(channels, 0);
    std::vector<float> pcm(bytes.size() / sizeof(float));
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));

    const std::size_t leading = std::size_t(rate / 20) * std::size_t(channels);  // the first 50 ms
    ASSERT_GT(pcm.size(), leading * 4);
    for (std::size_t i = 0; i < leading; ++i) ASSERT_EQ(pcm[i], 0.0f) << "sound before any play at " << i;
    float peak = 0;
    std::size_t audible = 0;
    for (float s : pcm) {
        peak = std::max(peak, std::abs(s));
        audible += std::abs(s) > 0.01f;
    }
    EXPECT_GT(peak, 0.5f);  // the effect's designed peak is 0.6 at volume 1
    EXPECT_GT(audible, std::size_t(rate / 10) * std::size_t(channels));  // well over 0.1 s of it
}
