#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/InputRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A headless engine at 1/30 s a frame in a 624 x 1344 window (half the reference canvas), recording
// into a file. Its screen, Canvas/MenuHome: bPlay (a button in the middle, window 212..412 x
// 622..722), bCovered (a button at window 212..412 x 1072..1172 whose middle a later sibling, Veil,
// covers).
struct RecorderWorld {
    explicit RecorderWorld(const std::string& name)
    {
        UISystem::Options uiOptions;
        uiOptions.buildDrawList = false;
        UISystem::Install(engine, uiOptions);
        EventSystem::Install(engine);
        prefs = &PrefStore::Install(engine, PrefStore::CreateInMemory());
        Clock& clock = Clock::Install(engine);
        clock.SetMode(ClockMode::Frames);
        clock.Set(DateTime(2026, 12, 24, 8, 5, 9));

        GameObject* canvas = engine.GetScene().CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* home = Element("MenuHome", canvas, {0, 0}, {1248, 2688});
        Element("bPlay", home, {0, 0}, {400, 200})->AddComponent<Button>();
        Element("bCovered", home, {0, -900}, {400, 200})->AddComponent<Button>();
        Element("Veil", home, {0, -900}, {100, 100});

        file = std::filesystem::path(::testing::TempDir()) / ("recorder-" + name + ".txt");
    }

    GameObject* Element(const char* name, GameObject* parent, Vector2 position, Vector2 size)
    {
        GameObject* object = parent->CreateChild(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        object->AddComponent<Image>();
        return object;
    }

    InputRecorder& Start(std::uint32_t seed = 42)
    {
        std::string error;
        std::unique_ptr<InputRecorder> opened = InputRecorder::Open(file, error);
        EXPECT_TRUE(opened) << error;
        return InputRecorder::Install(engine, std::move(opened), seed);
    }

    Engine engine{1};
    Input& input = Input::Install(engine);
    PrefStore* prefs = nullptr;
    std::filesystem::path file;
};

enum class Act { Down, Move, Up, BackDown, BackUp };

struct Pushed {
    int frame;  // pushed before this frame (1 is the first)
    Act act;
    Vector2 at{0, 0};  // window pixels
    FingerId finger = 1;
};

struct RecordCase {
    std::string what;
    std::vector<Pushed> pushed;
    int frames;                       // frames run, then the record is closed
    std::vector<std::string> lines;   // what follows the head
};

// Frame k starts at k/30 s of unscaled time; the replay's lines start at its second frame, and its
// click, tap and back take the frame of the press and the next one before the next line runs.
TEST(InputRecorderTest, EachGestureBecomesTheLineThatReplaysIt)
{
    const Vector2 play{312, 672}, elsewhere{100, 100};
    const std::vector<RecordCase> cases = {
        {"a quick press on a button is a click by its path, with the waits before and after",
         {{3, Act::Down, play}, {5, Act::Up, play}}, 6,
         {"wait 0.0333", "click MenuHome/bPlay", "wait 0.0333"}},
        {"a finger that wobbles within the slop still clicks",
         {{2, Act::Down, play}, {3, Act::Move, play + Vector2(5, 5)}, {4, Act::Up, play + Vector2(5, 5)}}, 4,
         {"click MenuHome/bPlay"}},
        {"a long still press on a button is a hold there",
         {{2, Act::Down, play}, {22, Act::Up, play}}, 23,
         {"hold 624 1344 0.6666"}},
        {"a quick press beside the buttons is a tap at its reference point, a longer one a hold",
         {{2, Act::Down, elsewhere}, {3, Act::Up, elsewhere}, {10, Act::Down, elsewhere}, {16, Act::Up, elsewhere}}, 16,
         {"tap 200 200", "wait 0.2", "hold 200 200 0.2"}},
        {"a press on a button whose middle is covered is a tap: a click would press the cover",
         {{2, Act::Down, {220, 1080}}, {3, Act::Up, {220, 1080}}}, 3,
         {"tap 440 2160"}},
        {"a finger moved past the slop is a drag from its first point to its last",
         {{2, Act::Down, elsewhere}, {3, Act::Move, {150, 100}}, {4, Act::Move, {200, 300}}, {5, Act::Up, {200.5f, 300}}},
         6, {"drag 200 200 401 600 0.1"}},
        {"a press that comes while the replay still plays the last one runs at once",
         {{2, Act::Down, play}, {3, Act::Up, play}, {3, Act::Down, elsewhere, 2}, {4, Act::Up, elsewhere, 2}}, 4,
         {"click MenuHome/bPlay", "tap 200 200"}},
        {"a second finger is left out; the first one's gesture is kept",
         {{2, Act::Down, elsewhere}, {3, Act::Down, play, 2}, {4, Act::Up, play, 2}, {9, Act::Up, {100, 600}}}, 9,
         {"# a second finger at 624 1344 is left out", "drag 200 200 200 1200 0.2333"}},
        {"the back key, its auto-repeat no new press",
         {{4, Act::BackDown}, {5, Act::BackDown}, {6, Act::BackUp}, {8, Act::BackDown}, {9, Act::BackUp}}, 11,
         {"wait 0.0666", "back", "wait 0.0666", "back", "wait 0.0333"}},
        {"a press still down at the end is not written", {{2, Act::Down, elsewhere}}, 5, {}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecorderWorld world(std::to_string(&c - cases.data()));
        InputRecorder& recorder = world.Start();
        for (int frame = 1; frame <= c.frames; ++frame) {
            for (const Pushed& p : c.pushed) {
                if (p.frame != frame) continue;
                switch (p.act) {
                case Act::Down: world.input.PushPointerDown(p.finger, p.at); break;
                case Act::Move: world.input.PushPointerMove(p.finger, p.at); break;
                case Act::Up: world.input.PushPointerUp(p.finger, p.at); break;
                case Act::BackDown: world.input.PushKeyDown(Key::Back); break;
                case Act::BackUp: world.input.PushKeyUp(Key::Back); break;
                }
            }
            world.engine.Frame(1.0f / 30.0f, frame / 30.0);
        }
        recorder.Close();
        std::vector<std::string> lines = Lines(world.file);
        ASSERT_GE(lines.size(), 3u);
        lines.erase(lines.begin(), lines.begin() + 3);  // the head: a comment, the seed, the clock
        EXPECT_EQ(lines, c.lines);
    }
}

// The head replays the start: the seed (the generator starts again from it, as the replay's does),
// the clock to the second, and every pref a script line can hold; the others are named as left out.
TEST(InputRecorderTest, TheHeadHoldsTheSeedTheClockAndThePrefs)
{
    RecorderWorld world("head");
    world.prefs->SetInt("LEVEL1", 3);
    world.prefs->SetFloat("Volume", 0.1f);
    world.prefs->SetFloat("Tiny", 0.00001f);  // numbers of a script have no exponent
    world.prefs->SetFloat("Huge", -3e20f);
    world.prefs->SetString("SignInDate", "2026/12/22 10:00:00");
    world.prefs->SetString("Motto", "捕获#一切");  // a '#' inside a word is no comment
    world.prefs->SetString("Remark", "a #b");
    world.prefs->SetString("Note", "two\nlines");
    world.prefs->SetString("Empty", "");
    world.prefs->SetString("Tag", "#first");
    Random& random = *world.engine.GetContext().Get<Random>();
    random.Range(0, 1000);  // the engine drew before the recording began
    world.Start(42).Close();

    Random fresh(42);
    EXPECT_EQ(random.Range(0, 1000000), fresh.Range(0, 1000000)) << "the generator starts again from the seed";
    const std::vector<std::string> expected = {
        "# A play recorded by --record: replay it with --script on a fresh data directory.",
        "seed 42",
        "clock set 2026-12-24 08:05:09",
        "# the pref Empty is left out: it does not fit a script line",
        "pref set Huge float -300000006012263202816",  // the float nearest -3e20, digit for digit
        "pref set LEVEL1 int 3",
        "pref set Motto string 捕获#一切",
        "# the pref Note is left out: it does not fit a script line",
        "# the pref Remark is left out: it does not fit a script line",
        "pref set SignInDate string 2026/12/22 10:00:00",
        "# the pref Tag is left out: it does not fit a script line",
        "pref set Tiny float 0.00001",
        "pref set Volume float 0.1",
    };
    EXPECT_EQ(Lines(world.file), expected);
}

TEST(InputRecorderTest, AFileThatCannotBeCreatedSaysWhy)
{
    std::string error;
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "no-such-folder" / "play.txt";
    EXPECT_EQ(InputRecorder::Open(file, error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
