/*
 * Drives the game-utility layer on a headless engine and checks its game counters, its spacing of
 * sounds and haptics, and its saved switches. PlaySound and Vibrate return whether the request was
 * let through, which is how the tests see a limit or a switch at work. The switches live in the
 * preference store and are changed here by setters, by panel clicks or by direct writes. Engine
 * time moves only when a test steps it or clicks, so calls between two steps happen at the same
 * moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../channel_sdk/PlatformFixture.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "platform/game_utility/GameUtilityManager.h"

using namespace platform;

namespace {

// The fixture's engine with muted audio, an in-memory preference store and the game-utility layer.
class GameUtilityTest : public PlatformFixture {
protected:
    // Members are built in declaration order after the base fixture, so audio and preferences
    // exist before the utility layer is installed.
    engine::Audio& audio = engine::Audio::Install(engine, /*mute=*/true);
    engine::PrefStore& prefs = engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
    GameUtilityManager& utility = GameUtilityManager::Install(engine);

    // The button must exist and have a Text child, because the lookups are used without a null
    // check.
    std::string SwitchText(const char* button) const
    {
        return ui.Find(std::string("SettingPanel/") + button + "/Text")->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(GameUtilityTest, GameEndCountsOnlyAfterAStartAndASecondStartIsIgnored)
{
    // Each row holds the totals expected after its report. The name hides the fixture's Step()
    // inside this test, which runs no frames: reports count at once.
    struct Step {
        enum { Start, End } report;
        int starts, ends;
        bool started;
    };
    const Step steps[] = {
        {Step::End, 0, 0, false},   // no game yet
        {Step::Start, 1, 0, true},
        {Step::Start, 1, 0, true},  // before the end: ignored
        {Step::End, 1, 1, false},
        {Step::End, 1, 1, false},   // already ended
        {Step::Start, 2, 1, true},
        {Step::End, 2, 2, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        // The rows build on one another's state, so the index in the trace tells which report in
        // the sequence went wrong.
        SCOPED_TRACE(i++);
        if (s.report == Step::Start) {
            utility.ReportGameStart(3, 2);
        } else {
            utility.ReportGameEnd(true, 0);
        }
        EXPECT_EQ(utility.GetGameStartCount(), s.starts);
        EXPECT_EQ(utility.GetGameEndCount(), s.ends);
        EXPECT_EQ(utility.IsGameStarted(), s.started);
    }
}

TEST_F(GameUtilityTest, SoundRepeatIntervalAndSoundSwitch)
{
    Step();
    EXPECT_TRUE(utility.PlaySound("Launch"));
    EXPECT_FALSE(utility.PlaySound("Launch")) << "same sound within 0.03 s";
    EXPECT_TRUE(utility.PlaySound("Woosh")) << "another sound";
    // One frame lasts about 0.0333 s, just over the 0.03 s limit, so a single step frees the sound
    // again.
    Step();  // 1/30 s later
    EXPECT_TRUE(utility.PlaySound("Launch"));
    EXPECT_TRUE(utility.PlaySound("LaserTouchMonster", 1, 1, 3.0));
    StepSeconds(2.9);
    EXPECT_FALSE(utility.PlaySound("LaserTouchMonster", 1, 1, 3.0)) << "a longer interval asked by the caller";
    // The two waits make 87 + 6 frames, or 3.1 s since the sound last played. The refused call at
    // 2.9 s must not restart the interval, or only 0.2 s would have passed here.
    StepSeconds(0.2);
    EXPECT_TRUE(utility.PlaySound("LaserTouchMonster", 1, 1, 3.0));

    const std::uint64_t played = audio.GetPlayCount();
    utility.SetSoundOn(false);
    Step();
    // Launch last played over 3 s ago, so only the switch can refuse it.
    EXPECT_FALSE(utility.PlaySound("Launch"));
    EXPECT_EQ(audio.GetPlayCount(), played);
    // No frame runs between this write and the next call, so the switch is read when the sound is
    // asked for. The refusal just before must not have started a repeat interval either.
    prefs.SetInt(GameUtilityManager::SoundKey, 1);  // the saved switch is what counts
    EXPECT_TRUE(utility.PlaySound("Launch"));
}

TEST_F(GameUtilityTest, HapticsShareOneMinimumSpacing)
{
    Step();
    EXPECT_TRUE(utility.Vibrate(HapticType::Heavy));
    // Unlike sounds, which are spaced by name, a different haptic type is held back too.
    EXPECT_FALSE(utility.Vibrate(HapticType::Soft)) << "within 0.03 s of the last impulse";
    Step();
    EXPECT_TRUE(utility.Vibrate(HapticType::Soft));
    Step();
    EXPECT_TRUE(utility.Vibrate(HapticType::Light));
    EXPECT_FALSE(utility.Vibrate(HapticType::Light));
    // Refused impulses are not counted: Soft and Light were each asked for twice and count once.
    EXPECT_EQ(utility.GetHapticCount(HapticType::Heavy), 1u);
    EXPECT_EQ(utility.GetHapticCount(HapticType::Soft), 1u);
    EXPECT_EQ(utility.GetHapticCount(HapticType::Light), 1u);

    utility.SetVibrationOn(false);
    // Moves past the minimum spacing, so the refusal below can come only from the switch.
    Step();
    EXPECT_FALSE(utility.Vibrate(HapticType::Heavy));
    EXPECT_EQ(utility.GetHapticCount(HapticType::Heavy), 1u);
}

TEST_F(GameUtilityTest, SettingsPanelSwitchesAreSavedAndHonouredAtOnce)
{
    Step();
    EXPECT_TRUE(audio.IsMusicEnabled()) << "music on by default";
    utility.OpenSettings();
    ASSERT_TRUE(IsShown("SettingPanel"));
    // 开 means on and 关 means off.
    EXPECT_EQ(SwitchText("bSound"), "开");
    EXPECT_EQ(SwitchText("bLanguage"), "中文");

    Click("SettingPanel/bSound");
    // The fallback of -1 stands for a missing key, so reading 0 proves that the click stored an
    // explicit off.
    EXPECT_EQ(prefs.GetInt(GameUtilityManager::SoundKey, -1), 0);
    EXPECT_EQ(SwitchText("bSound"), "关");
    // Launch has not played in this test yet, so the repeat limit cannot be the cause of the
    // refusal.
    EXPECT_FALSE(utility.PlaySound("Launch"));

    Click("SettingPanel/bMusic");
    EXPECT_EQ(prefs.GetInt(GameUtilityManager::MusicKey, -1), 0);
    EXPECT_FALSE(audio.IsMusicEnabled());

    Click("SettingPanel/bVibration");
    EXPECT_EQ(prefs.GetInt(GameUtilityManager::VibrationKey, -1), 0);
    EXPECT_FALSE(utility.Vibrate(HapticType::Heavy));

    // A second click turns a switch back on; vibration is left off.
    Click("SettingPanel/bSound");
    Click("SettingPanel/bMusic");
    EXPECT_EQ(prefs.GetInt(GameUtilityManager::SoundKey, -1), 1);
    EXPECT_EQ(SwitchText("bSound"), "开");
    EXPECT_TRUE(audio.IsMusicEnabled());
    EXPECT_TRUE(utility.PlaySound("Launch"));

    Click("SettingPanel/bPrivacy");
    EXPECT_TRUE(sdk.IsPageOpen(ChannelPage::Privacy));
    // Click fails when another object lies over its target, so the page has to be closed before
    // the next panel button can be pressed.
    Click("ChannelOverlay/Privacy/bClose");  // the page covers the panel, which stays open
    EXPECT_TRUE(utility.IsSettingsOpen());
    Click("SettingPanel/bUserAgreement");
    EXPECT_TRUE(sdk.IsPageOpen(ChannelPage::UserAgreement));
    Click("ChannelOverlay/UserAgreement/bClose");

    Click("SettingPanel/bClose");
    EXPECT_FALSE(utility.IsSettingsOpen());
    EXPECT_FALSE(IsShown("SettingPanel"));
}

// The switches saved by an earlier run are honoured from the first frame, music included.
class SavedSettingsTest : public PlatformFixture {
protected:
    engine::Audio& audio = engine::Audio::Install(engine, /*mute=*/true);
    // The switches are written inside this initializer because the utility layer is installed by
    // the next member; a constructor body would run too late.
    engine::PrefStore& prefs = Saved(engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory()));
    GameUtilityManager& utility = GameUtilityManager::Install(engine);

    // Static, since it runs while the fixture is still being built, and it hands back the same
    // store so that it can wrap Install.
    static engine::PrefStore& Saved(engine::PrefStore& store)
    {
        store.SetInt(GameUtilityManager::MusicKey, 0);
        store.SetInt(GameUtilityManager::VibrationKey, 0);
        return store;
    }
};

TEST_F(SavedSettingsTest, SavedSwitchesApplyAtStartUp)
{
    // No frame has run yet, so the saved value must already have taken effect during installation.
    EXPECT_FALSE(audio.IsMusicEnabled());
    prefs.SetInt(GameUtilityManager::MusicKey, 1);  // written before the first frame, as the driver may
    // A value written straight into the store has to reach the audio within this one frame.
    Step();
    EXPECT_TRUE(audio.IsMusicEnabled());
    EXPECT_FALSE(utility.Vibrate(HapticType::Light));
    // No sound switch was saved, so this also shows that sound is on by default.
    EXPECT_TRUE(utility.PlaySound("Launch"));
    utility.OpenSettings();
    ui.UpdateLayout();
    EXPECT_EQ(ui.Find("SettingPanel/bVibration/Text")->GetComponent<engine::Text>()->GetText(), "关");
}

}  // namespace
