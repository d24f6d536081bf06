#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Counts the device's back key and reads a pref at Start, as a game's component would.
class GameProbe : public Component {
    ENGINE_COMPONENT(GameProbe)
public:
    int backPresses = 0;
    int soundAtStart = -1;

protected:
    void Start() override { soundAtStart = GetScene()->GetContext().Get<PrefStore>()->GetInt("Setting_Sound", -1); }
    void Update() override
    {
        if (GetScene()->GetContext().Get<Input>()->GetKeyDown(Key::Back)) ++backPresses;
    }
};


// Where the fingers were at each frame's Update: the frame a finger came down and lifted, and where.
class TouchLog : public Component {
    ENGINE_COMPONENT(TouchLog)
public:
    int downFrame = 0, upFrame = 0;
    Vector2 downAt{0, 0}, upAt{0, 0};

protected:
    void Update() override
    {
        const Input& input = *GetScene()->GetContext().Get<Input>();
        const int frame = static_cast<int>(GetTime().GetFrameCount());
        for (std::size_t i = 0; i < input.GetTouchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            if (touch.phase == TouchPhase::Began) downFrame = frame, downAt = touch.position;
            if (touch.phase == TouchPhase::Ended) upFrame = frame, upAt = touch.position;
        }
    }
};

// A real engine with input, the UI, the prefs and the clock, stepped headless at 1/30 s in a 624 x
// 1344 window (half the reference canvas). One engine plays one script. Its screen:
//   Canvas/MenuHome: bPlay (a button in the middle; a click counts and retitles tTitle), tTitle (a
//   marked-up text), Locked/bShop (a button under a non-interactable group), bCovered (a button
//   under its later sibling Veil), Popup (inactive, with a Label), NameField (a text field)
struct DriverWorld {
    DriverWorld()
    {
        UISystem::Options uiOptions;
        uiOptions.buildDrawList = false;
        UISystem::Install(engine, uiOptions);
        EventSystem::Install(engine);
        PrefStore::Install(engine, PrefStore::CreateInMemory());
        Clock::Install(engine);
        EngineDriverCommands::Register(commands);

        GameObject* canvas = engine.GetScene().CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* home = Element("MenuHome", canvas, {0, 0}, {1248, 2688});

        play = Element("bPlay", home, {0, 0}, {400, 200})->AddComponent<Button>();  // window 212..412 x 622..722
        play->GetGameObject()->AddComponent<Image>();
        title = Element("tTitle", home, {0, 800}, {800, 120})->AddComponent<Text>();
        title->SetText("<color=#ff0000>第1关</color>");
        play->onClick.AddListener([this] {
            ++clicks;
            title->SetText("<color=red>第2关</color>");
        });

        GameObject* locked = Element("Locked", home, {0, -500}, {400, 200});
        locked->AddComponent<CanvasGroup>()->interactable = false;
        GameObject* shop = Element("bShop", locked, {0, 0}, {400, 200});
        shop->AddComponent<Image>();
        shop->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });

        GameObject* covered = Element("bCovered", home, {0, -900}, {400, 200});
        covered->AddComponent<Image>();
        covered->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Element("Veil", home, {0, -900}, {600, 300})->AddComponent<Image>();

        GameObject* popup = Element("Popup", home, {0, 400}, {600, 200});
        Element("Label", popup, {0, 0}, {600, 200})->AddComponent<Text>()->SetText("确定");
        popup->SetActive(false);

        GameObject* nameObject = Element("NameField", home, {0, 1100}, {600, 120});
        nameObject->AddComponent<Image>();
        field = nameObject->AddComponent<InputField>();
        field->textComponent = Element("Text", nameObject, {0, 0}, {600, 120})->AddComponent<Text>();

        GameObject* probes = engine.GetScene().CreateGameObject("Probes");
        probe = probes->AddComponent<GameProbe>();
        touches = probes->AddComponent<TouchLog>();
    }

    GameObject* Element(const char* name, GameObject* parent, Vector2 position, Vector2 size)
    {
        GameObject* object = parent->CreateChild(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    struct Outcome {
        int status = 0;
        int lastFrame = 0;  // the frame in which the run ended (0: before the first)
        std::vector<std::string> reported;
        std::string First() const { return reported.empty() ? std::string() : reported.front(); }
    };

    // Parses `text` (status 2 and the parser's message when it does not parse), runs its set-up
    // lines, then steps frames until the driver ends the run.
    Outcome Run(std::string_view text, int maxFrames = 300)
    {
        const DriverScriptParse parsed = DriverScript::Parse(text, commands, "flow.txt");
        Outcome outcome;
        if (!parsed.script) {
            outcome.status = DriverContext::ScriptError;
            outcome.reported.push_back(parsed.error);
            return outcome;
        }
        ScriptDriverOptions options;
        options.clockFile = clockFile;
        options.reporter = [&outcome](std::string_view line) { outcome.reported.emplace_back(line); };
        ScriptDriver& driver = ScriptDriver::Install(engine, commands, *parsed.script, options);
        driver.RunSetup();
        for (int frame = 1; frame <= maxFrames && !engine.IsQuitRequested(); ++frame) {
            engine.Frame(1.0f / 30.0f, frame / 30.0);
            outcome.lastFrame = frame;
        }
        EXPECT_TRUE(driver.IsFinished()) << "the script did not end within " << maxFrames << " frames";
        outcome.status = driver.Finish();
        return outcome;
    }

    Engine engine{1};
    Input& input = Input::Install(engine);
    DriverCommandSet commands;
    Button* play = nullptr;
    Text* title = nullptr;
    InputField* field = nullptr;
    GameProbe* probe = nullptr;
    TouchLog* touches = nullptr;
    int clicks = 0;
    std::filesystem::path clockFile;
};

TEST(ScriptDriverTest, AClickPressesTheButtonAndTheNextLineSeesItsEffect)
{
    DriverWorld world;
    const auto outcome = world.Run(R"(
        expect text MenuHome/tTitle 第1关   # markup removed
        click MenuHome/bPlay
        expect text tTitle 第2关
        expect visible MenuHome/bPlay
        expect hidden MenuHome/Popup
        quit
        click MenuHome/bPlay
    )");
    EXPECT_EQ(outcome.status, 0) << outcome.First();
    EXPECT_EQ(world.clicks, 1) << "nothing runs after quit";
    // Frame 1 is the game's own; the press is frame 2, the release frame 3, the next lines frame 4.
    EXPECT_EQ(outcome.lastFrame, 4);
    EXPECT_EQ(world.touches->downFrame, 2);
    EXPECT_EQ(world.touches->upFrame, 3);
    EXPECT_EQ(world.touches->downAt, Vector2(312, 672)) << "the centre of the button";
}

// An expectation that does not hold stops the run with status 3 and names the line and both values.
TEST(ScriptDriverTest, AFailingExpectationExitsThreeWithTheLineAndTheValues)
{
    struct Case {
        std::string_view script;
        std::string_view message;
    };
    const Case cases[] = {
        {"frames 1\nexpect text MenuHome/tTitle 第2关\nclick MenuHome/bPlay",
         "flow.txt:2: expect text MenuHome/tTitle 第2关: expected '第2关', seen '第1关'"},
        {"expect visible Popup", "flow.txt:1: expect visible Popup: expected visible, seen hidden (inactive)"},
        {"expect hidden MenuHome", "flow.txt:1: expect hidden MenuHome: expected hidden, seen visible"},
        {"pref set Setting_Sound int 0\nexpect pref Setting_Sound 1",
         "flow.txt:2: expect pref Setting_Sound 1: expected 1, seen 0 (int)"},
        {"pref set Name string 1\nexpect pref Name none", "expected none, seen 1 (string)"},
        {"expect pref Missing 0", "flow.txt:1: expect pref Missing 0: expected 0, seen none"},
        {"click Locked/bShop", "flow.txt:1: click Locked/bShop: expected an interactable object, seen not interactable"},
        {"click Popup/Label", "expected an active object, seen inactive"},
        {"click bCovered", "expected it under the finger at 624 2244, seen covered by Canvas/MenuHome/Veil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DriverWorld world;
        const auto outcome = world.Run(c.script);
        EXPECT_EQ(outcome.status, DriverContext::Mismatched);
        ASSERT_EQ(outcome.reported.size(), 1u);
        EXPECT_NE(outcome.reported[0].find(c.message), std::string::npos) << outcome.reported[0];
        EXPECT_EQ(world.clicks, 0) << "the run stops at the failure";
    }
}

// A line that cannot run as written exits 2: the parser's errors before anything runs, a missing
// path or a missing part when the line is reached.
TEST(ScriptDriverTest, ScriptErrorsExitTwo)
{
    struct Case {
        std::string_view script;
        std::string_view message;
        int lastFrame;
    };
    const Case cases[] = {
        {"click MenuHome/bPlay\nclik MenuHome/bPlay", "flow.txt:2: unknown command 'clik'", 0},
        {"frames 2\nclick MenuHome/bPlay2", "flow.txt:2: click MenuHome/bPlay2: no UI object at MenuHome/bPlay2", 4},
        {"expect text MenuHome/bPlay 开始", "expect text MenuHome/bPlay 开始: no Text on or under it", 2},
        {"type MenuHome/bPlay 小明", "not a text field", 2},
        {"expect visible Nowhere", "no UI object at Nowhere", 2},
        // The clock stays on the calendar whatever the moves add up to.
        {"clock set 9999-12-31 23:00:00\nclock advance 3600\nframes 1",
         "flow.txt:2: clock advance 3600: the clock would pass 9999/12/31 23:59:59 (it reads 9999/12/31 23:00:00)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DriverWorld world;
        const auto outcome = world.Run(c.script);
        EXPECT_EQ(outcome.status, DriverContext::ScriptError);
        ASSERT_EQ(outcome.reported.size(), 1u);
        EXPECT_NE(outcome.reported[0].find(c.message), std::string::npos) << outcome.reported[0];
        EXPECT_EQ(outcome.lastFrame, c.lastFrame);
        EXPECT_EQ(world.clicks, 0);
    }
}

// Leading set-up lines run before the first frame, so a component's Start reads what they wrote;
// the same line after a frame comes too late for it.
TEST(ScriptDriverTest, LeadingSetUpLinesRunBeforeTheFirstFrame)
{
    {
        DriverWorld world;
        EXPECT_EQ(world.Run("# settings\npref set Setting_Sound int 0\nframes 1\nexpect pref Setting_Sound 0").status, 0);
        EXPECT_EQ(world.probe->soundAtStart, 0);
    }
    {
        DriverWorld world;
        EXPECT_EQ(world.Run("frames 1\npref set Setting_Sound int 0").status, 0);
        EXPECT_EQ(world.probe->soundAtStart, -1);
    }
    {
        DriverWorld world;  // a script of set-up lines only ends before any frame
        const auto outcome = world.Run("pref set A float 0.25\npref set B string 小 明\nclock advance 60");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.lastFrame, 0);
        EXPECT_FLOAT_EQ(world.engine.GetContext().Get<PrefStore>()->GetFloat("A"), 0.25f);
        EXPECT_EQ(world.engine.GetContext().Get<PrefStore>()->GetString("B"), "小 明");
    }
}

// Frame 1 belongs to the game; the first line runs at frame 2. `frames N` holds N frames, `wait S`
// S seconds of unscaled time (30 frames a second headless, also with the game paused).
TEST(ScriptDriverTest, FramesAndWaitHoldTheScript)
{
    struct Case {
        std::string_view script;
        int lastFrame;
    };
    const Case cases[] = {{"quit", 2}, {"frames 0\nquit", 2}, {"frames 5\nquit", 7}, {"frames 1\nframes 1", 4},
                          {"wait 1\nquit", 32}, {"wait 0.5", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DriverWorld world;
        world.engine.GetTime().SetTimeScale(0);
        const auto outcome = world.Run(c.script);
        EXPECT_EQ(outcome.status, 0) << outcome.First();
        EXPECT_EQ(outcome.lastFrame, c.lastFrame);
    }
}

// Screen points are the reference canvas's, half of them in this window.
TEST(ScriptDriverTest, TapDragAndHoldPressAtScreenPointsOverTime)
{
    {
        DriverWorld world;
        EXPECT_EQ(world.Run("tap 624 1344\nexpect text tTitle 第2关").status, 0) << "the tap lands on bPlay";
        EXPECT_EQ(world.clicks, 1);
    }
    {
        DriverWorld world;
        PanGestureRecognizer pan(world.input);
        Vector2 moved{0, 0};
        int moves = 0;
        pan.changed.AddListener([&](const PanGestureEvent& e) { moved += e.delta, ++moves; });
        pan.began.AddListener([&](const PanGestureEvent& e) { moved += e.delta; });
        EXPECT_EQ(world.Run("drag 100 2400 1100 2000 0.5").status, 0);
        EXPECT_EQ(world.touches->downAt, Vector2(50, 1200));
        EXPECT_EQ(world.touches->upAt, Vector2(550, 1000));
        EXPECT_NEAR(moved.x, 500, 1e-3);
        EXPECT_NEAR(moved.y, -200, 1e-3);
        EXPECT_EQ(world.touches->upFrame - world.touches->downFrame, 15) << "half a second";
        EXPECT_EQ(moves, 15) << "one move a frame; the press began the pan";
    }
    {
        DriverWorld world;
        EXPECT_EQ(world.Run("hold 624 1344 1").status, 0);
        EXPECT_EQ(world.touches->upFrame - world.touches->downFrame, 30);
        EXPECT_EQ(world.touches->upAt, Vector2(312, 672));
        EXPECT_EQ(world.clicks, 1) << "a long press on a button is still a click";
    }
}

TEST(ScriptDriverTest, TypeAndBackReachTheFieldAndTheDevice)
{
    DriverWorld world;
    const auto outcome = world.Run("type NameField 小明 1号\nexpect text NameField 小明 1号\nback\nback");
    EXPECT_EQ(outcome.status, 0) << outcome.First();
    EXPECT_EQ(world.field->GetText(), "小明 1号");
    EXPECT_EQ(world.probe->backPresses, 2);
}

// A driven clock starts at the fixed date (or the reading kept from the last run), moves with frame
// time, and is kept for the next run.
TEST(ScriptDriverTest, TheClockIsFixedMovesWithFramesAndIsKeptBetweenRuns)
{
    const std::filesystem::path dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "driver-clock";
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "driver-clock.txt";
    {
        DriverWorld world;
        world.clockFile = file;
        EXPECT_EQ(world.Run("wait 2").status, 0);
        const Clock& clock = *world.engine.GetContext().Get<Clock>();
        EXPECT_EQ(clock.GetMode(), ClockMode::Frames);
        EXPECT_EQ(clock.Now(), DateTime(2026, 12, 22, 10, 0, 2));
    }
    EXPECT_EQ(ScriptDriver::ReadClockFile(file), DateTime(2026, 12, 22, 10, 0, 2));
    {
        // Advanced before the first frame: what the game sees at start-up, as if it had been closed.
        DriverWorld world;
        world.clockFile = file;
        EXPECT_EQ(world.Run("clock advance 86400").status, 0);
        EXPECT_EQ(world.engine.GetContext().Get<Clock>()->Now(), DateTime(2026, 12, 23, 10, 0, 2));
    }
    {
        DriverWorld world;
        world.clockFile = file;
        EXPECT_EQ(world.Run("frames 1\nclock set 2027-02-28 23:59:59\nwait 1").status, 0);
    }
    EXPECT_EQ(ScriptDriver::ReadClockFile(file), DateTime(2027, 3, 1, 0, 0, 0));
    std::filesystem::remove_all(dir);
}

// A clock reading that cannot be written whole (a full disk: here the temporary file is /dev/full)
// leaves the kept reading as it was and fails the run.
TEST(ScriptDriverTest, TheKeptClockSurvivesAFullDisk)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::filesystem::path dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "driver-clock-full";
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "driver-clock.txt";
    ASSERT_TRUE(ScriptDriver::WriteClockFile(file, DateTime(2026, 12, 24, 9, 0, 0)));
    std::filesystem::create_symlink("/dev/full", file.string() + ".tmp");
    {
        DriverWorld world;
        world.clockFile = file;
        EXPECT_EQ(world.Run("clock advance 86400\nframes 1").status, 1);
    }
    ASSERT_FALSE(std::filesystem::is_symlink(file)) << "the temporary file was renamed over the kept one";
    EXPECT_EQ(ScriptDriver::ReadClockFile(file), DateTime(2026, 12, 24, 9, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file.string() + ".tmp")))
        << "the temporary file is removed";
    std::filesystem::remove_all(dir);
}

// Other layers add commands with typed arguments that hold the script, and fields of `dump`.
TEST(ScriptDriverTest, ExtensionCommandsAndDumpFields)
{
    const std::filesystem::path dump = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "driver-dump.json";
    std::filesystem::remove(dump);
    DriverWorld world;
    // "await clicks N": holds until bPlay has been clicked N times, a mismatch after 10 frames.
    world.commands.Add("await clicks", {DriverParameter::Integer("N", 1)},
                       [&world](DriverContext&, const DriverArguments& a) -> DriverTask {
                           return [&world, wanted = a.GetInt(0)](DriverContext& c) {
                               if (world.clicks >= wanted) return true;
                               if (c.GetCommandFrames() < 10) return false;
                               c.Mismatch(std::to_string(wanted) + " clicks", std::to_string(world.clicks));
                               return true;
                           };
                       });
    world.commands.AddDumpField("clicks", [&world](DriverContext&) { return nlohmann::ordered_json(world.clicks); });
    const auto outcome = world.Run("pref set Volume float 0.1\npref set LEVEL1 int 3\npref set Name string 小明\n"
                                   "click bPlay\nawait clicks 1\ndump " +
                                   dump.string() + "\nawait clicks 2\nquit");
    EXPECT_EQ(outcome.status, DriverContext::Mismatched);
    EXPECT_EQ(outcome.First(), "flow.txt:7: await clicks 2: expected 2 clicks, seen 1");

    std::ifstream in(dump);
    ASSERT_TRUE(in) << dump;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(json.dump(), R"({"clicks":1,"prefs":{"LEVEL1":3,"Name":"小明","Volume":0.1}})");
}

// Whatever the store holds, a dump is written: bytes that are not UTF-8 become U+FFFD, and a saved
// JSON text nested too deep for the writer's recursion is shown as its text.
TEST(ScriptDriverTest, ADumpShowsAnySavedText)
{
    const std::filesystem::path dump = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "driver-dump-odd.json";
    std::filesystem::remove(dump);
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string limit = std::string(EngineDriverCommands::MaxDumpDepth, '[') +
                              std::string(EngineDriverCommands::MaxDumpDepth, ']');
    const std::string overLimit = "[" + limit + "]";
    const std::pair<const char*, std::string> saved[] = {
        {"Records", R"([{"Id":1,"Name":"小明"}])"}, {"Deep", deep}, {"AtTheLimit", limit}, {"OverTheLimit", overLimit},
        {"Broken", "[1,"}, {"NotUtf8", "\xff\xfe ok"}, {"NotUtf8Json", "[\"\xc3\"]"},
    };
    DriverWorld world;
    PrefStore& prefs = *world.engine.GetContext().Get<PrefStore>();
    for (const auto& [key, text] : saved) prefs.SetString(key, text);
    prefs.SetString("\xe5\x90", "a key cut inside a character");
    world.commands.AddDumpField("saved", [&saved](DriverContext&) {
        nlohmann::ordered_json field = nlohmann::ordered_json::object();
        for (const auto& [key, text] : saved) field[key] = EngineDriverCommands::SavedJson(text);
        return field;
    });
    const auto outcome = world.Run("dump " + dump.string());
    ASSERT_EQ(outcome.status, 0) << outcome.First();

    std::ifstream in(dump);
    ASSERT_TRUE(in) << dump;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
    const nlohmann::ordered_json& field = json["saved"];
    EXPECT_EQ(field["Records"].dump(), R"([{"Id":1,"Name":"小明"}])");
    EXPECT_EQ(field["Deep"], deep) << "too deep: its text";
    EXPECT_TRUE(field["AtTheLimit"].is_array());
    EXPECT_EQ(field["OverTheLimit"], overLimit);
    EXPECT_EQ(field["Broken"], "[1,") << "no JSON: its text";
    EXPECT_EQ(field["NotUtf8"], "\uFFFD\uFFFD ok");
    EXPECT_EQ(field["NotUtf8Json"], "[\"\uFFFD\"]");
    EXPECT_EQ(json["prefs"]["NotUtf8"], "\uFFFD\uFFFD ok");
    EXPECT_EQ(json["prefs"]["Deep"], deep);
    EXPECT_EQ(json["prefs"]["\uFFFD"], "a key cut inside a character");
}

TEST(ScriptDriverTest, AScreenshotInAHeadlessRunIsSkippedWithANote)
{
    DriverWorld world;
    const auto outcome = world.Run("screenshot home.png\nframes 1");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.reported.empty()) << "a note is not a failure";
    EXPECT_FALSE(std::filesystem::exists("home.png"));
}

TEST(ScriptDriverTest, PrefValuesCompareByTheirStoredType)
{
    struct Case {
        std::optional<PrefValue> value;  // none: absent
        std::string_view expected;
        bool matches;
    };
    const Case cases[] = {
        {std::nullopt, "none", true}, {std::nullopt, "0", false},  {PrefValue(0), "0", true},
        {PrefValue(0), "0.0", false}, {PrefValue(-12), "-12", true}, {PrefValue(1), "none", false},
        {PrefValue(0.1f), "0.1", true}, {PrefValue(0.1f), "0.100000001", true}, {PrefValue(0.1f), "0.11", false},
        {PrefValue(2.0f), "2", true}, {PrefValue(std::string("1")), "1", true},
        {PrefValue(std::string("小 明")), "小 明", true}, {PrefValue(std::string("none")), "none", true},
        {PrefValue(std::string("a")), "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(EngineDriverCommands::PrefMatches(c.value ? &*c.value : nullptr, c.expected), c.matches);
    }
    EXPECT_EQ(EngineDriverCommands::FormatPref(PrefValue(0.1f)), "0.1");
    EXPECT_EQ(EngineDriverCommands::FormatPref(PrefValue(2.0f)), "2");
}

}  // namespace
