// Every menu of the shipped scene laid out on the screens phones and tablets have: a 9:16 phone, a
// 9:20 phone with a notch and a 3:4 tablet. Each menu is shown alone; every button it shows must lie
// inside the screen's safe area and no two of its buttons may overlap (a button drawn on another one,
// as a tag on a card, is part of it and may).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/channel/QvCanvas.h"
#include "game/core/MainScene.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

// Lays out the menus of the built scene on one screen shape per test run and checks where their
// buttons land. The fixture builds a windowless engine sized to the shape and steps it a few
// frames. The test then switches the menus on one at a time, updates the layout, gathers the
// visible buttons and compares their masked rectangles with the safe area and with each other. The
// free functions only read the object tree, so a layout must be up to date before they are called.
struct ScreenShape {
    const char* name;
    int width, height;
    int safeTop;  // pixels a notch takes at the top
};

const ScreenShape Shapes[] = {
    {"phone 9:16", 720, 1280, 0},
    {"phone 9:20 with a notch", 1080, 2400, 96},
    {"tablet 3:4", 1536, 2048, 0},
};

// Climbs until a parent carries a Canvas and leaves that one out, so a button bPlay in MenuHome
// reads "MenuHome/bPlay".
std::string PathOf(const engine::GameObject& object)
{
    std::string path = object.GetName();
    for (const engine::GameObject* p = object.GetParent(); p && !p->GetComponent<engine::Canvas>(); p = p->GetParent())
        path = p->GetName() + "/" + path;
    return path;
}

// Strict: an object does not count as being under itself.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor)
{
    for (const engine::GameObject* p = object.GetParent(); p; p = p->GetParent())
        if (p == &ancestor) return true;
    return false;
}

// The part of a button its masks let show (a folded panel's mask hides it whole: zero size).
engine::Rect ShownRect(const engine::GameObject& button)
{
    // The caller must pass an object with a RectTransform; CollectButtons checks for one first.
    engine::Rect shown = button.GetComponent<engine::RectTransform>()->GetScreenRect();
    // Starts at the parent, so a mask on the button itself does not cut it.
    for (const engine::GameObject* p = button.GetParent(); p; p = p->GetParent()) {
        const auto* rt = p->GetComponent<engine::RectTransform>();
        if (rt && p->GetComponent<engine::RectMask2D>()) shown = shown.Intersect(rt->GetScreenRect());
    }
    return shown;
}

// The buttons a menu shows, outside scrolled content (which a mask clips and the player scrolls).
void CollectButtons(engine::GameObject& object, std::vector<engine::GameObject*>& buttons)
{
    // Returning here drops the whole subtree, not just this object.
    if (!object.IsActiveInHierarchy() || object.GetComponent<engine::ScrollRect>()) return;
    if (object.GetComponent<engine::Button>() && object.GetComponent<engine::RectTransform>()) {
        const engine::Rect shown = ShownRect(object);
        if (shown.width > 0 && shown.height > 0) buttons.push_back(&object);
    }
    // Goes on below a button too, so a button and one nested in it can both be listed; the overlap
    // check has to skip such pairs.
    for (const auto& child : object.GetChildren()) CollectButtons(*child, buttons);
}

class ScreenShapesTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override
    {
        const ScreenShape& shape = GetParam();
        engine::Screen::Install(engine, shape.width, shape.height).SetSafeInsets(shape.safeTop, 0);
        engine::EngineServicesOptions options;
        options.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
        options.mute = true;
        options.manualClock = true;
        // On failure this leaves SetUp, and GoogleTest skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(services.Install(engine, nullptr, options)) << services.GetError();
        const auto channelFile = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "channel.json";
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(channelFile));
        platform::GameUtilityManager::Install(engine);
        // A static that TearDown does not set back; it has to be true before the frames below run.
        QvCanvas::IsLoadingSceneFinish = true;  // no launch splash over the menus
        MainScene::Build(engine);
        Frames(3);
    }

    void TearDown() override { engine.Quit(); }

    void Frames(int count)
    {
        // Time advances after each frame and carries over between calls: the first three frames
        // get 0, 1/30 and 2/30.
        for (int i = 0; i < count; ++i, _time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, _time);
    }

    // Declared before the services so that it is destroyed after them.
    engine::Engine engine{3};
    engine::EngineServices services;

private:
    double _time = 0;
};

TEST_P(ScreenShapesTest, EveryMenusButtonsAreOnScreenAndApart)
{
    const ScreenShape& shape = GetParam();
    engine::UISystem& ui = *engine.GetContext().Get<engine::UISystem>();
    // For the notched phone this is y 96, height 2304, so the bottom edge stays at 2400.
    const engine::Rect safe{0, static_cast<float>(shape.safeTop), static_cast<float>(shape.width),
                            static_cast<float>(shape.height - shape.safeTop)};
    constexpr float Slack = 1.0f;  // pixels of rounding

    std::vector<engine::GameObject*> menus;
    for (engine::Canvas* canvas : ui.GetCanvases())
        for (const auto& child : canvas->GetGameObject()->GetChildren()) menus.push_back(child.get());
    // Stops an empty or half-built scene from passing because there was nothing to check.
    ASSERT_GT(menus.size(), 20u) << "the shipped scene's menus";

    std::vector<bool> wasActive;
    // Keeps each menu's own flag, in the order of menus, because SetActive below overwrites it.
    for (engine::GameObject* menu : menus) wasActive.push_back(menu->IsActiveSelf());
    int checkedMenus = 0, checkedButtons = 0;
    for (engine::GameObject* menu : menus) {
        for (engine::GameObject* other : menus) other->SetActive(other == menu);
        // Must follow the switching and come before any rectangle is read, since no frame runs in
        // between to lay out the menu just shown.
        ui.UpdateLayout();
        std::vector<engine::GameObject*> buttons;
        CollectButtons(*menu, buttons);
        if (buttons.empty()) continue;
        ++checkedMenus;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            ++checkedButtons;
            const engine::Rect r = ShownRect(*buttons[i]);
            // Non-fatal, so one run reports every misplaced button and still reaches the restore
            // at the end.
            EXPECT_TRUE(r.x >= safe.x - Slack && r.y >= safe.y - Slack && r.x + r.width <= safe.x + safe.width + Slack &&
                        r.y + r.height <= safe.y + safe.height + Slack)
                << PathOf(*buttons[i]) << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height
                << " leaves the safe area of " << shape.name;
            // Starting at i + 1 compares each pair once.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                if (IsUnder(*buttons[j], *buttons[i]) || IsUnder(*buttons[i], *buttons[j])) continue;
                const engine::Rect o = ShownRect(*buttons[j]);
                const engine::Rect both = r.Intersect(o);
                // Both sides must exceed the slack: a shared strip of 0.5 x 40 pixels passes, one
                // of 2 x 40 fails.
                EXPECT_FALSE(both.width > Slack && both.height > Slack)
                    << PathOf(*buttons[i]) << " and " << PathOf(*buttons[j]) << " overlap by " << both.width << "x"
                    << both.height << " on " << shape.name;
            }
        }
    }
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->SetActive(wasActive[i]);
    // Menus without visible buttons were not counted, so these minimums catch a layout or filter
    // that hides nearly everything.
    EXPECT_GT(checkedMenus, 10) << checkedButtons << " buttons in " << checkedMenus << " menus";
    EXPECT_GT(checkedButtons, 50) << checkedButtons << " buttons in " << checkedMenus << " menus";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Test names allow no spaces or colons, so the size is used, as in
                             // "720x1280"; two shapes of equal size would clash.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
