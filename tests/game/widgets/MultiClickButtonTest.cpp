/*
 * Checks a button that fires after a run of ten taps with no pause over a second between them. The
 * first test hands tap times straight to Tap and compares its return values with the number of
 * onClick calls. The second lowers the count to three and lets the clicks of an engine button on a
 * scene object stand for the taps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/widgets/MultiClickButton.h"

namespace {

// Tap times (unscaled seconds) against the taps that fire, with RequiredTapCount 10 and ResetTime 1.
TEST(MultiClickButton, FiresOnTheTenthTapOfAQuickSeries)
{
    struct Case {
        const char* name;
        std::vector<float> taps;
        std::vector<int> fires;  // indices of the taps that fire
    };
    // Each time comes from its index, not from a running sum, so series(1, 1, 10) gives exact
    // whole seconds and the gap that sits on the limit is not blurred by rounding.
    auto series = [](float start, float step, int count) {
        std::vector<float> times;
        for (int i = 0; i < count; ++i) times.push_back(start + step * static_cast<float>(i));
        return times;
    };
    auto join = [](std::vector<float> a, const std::vector<float>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the pause case taps 0 to 4 end at 1.3 s and tap 5 comes at 3 s, a gap of 1.7 s. Tap 5 is
    // therefore the first of a new run, and its tenth is index 14.
    const Case cases[] = {
        {"ten taps 0.5 s apart fire once", series(0.5f, 0.5f, 10), {9}},
        {"nine taps do nothing", series(0.5f, 0.5f, 9), {}},
        {"taps exactly 1 s apart still count", series(1, 1, 10), {9}},
        {"a pause over 1 s starts again", join(series(0.5f, 0.2f, 5), series(3, 0.2f, 10)), {14}},
        {"the count restarts after a fire", series(0.5f, 0.1f, 25), {9, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, since a count or last tap time left by one case would shift
        // the next.
        MultiClickButton button;
        std::vector<int> fired;
        button.onClick.AddListener([&] { fired.push_back(-1); });
        std::vector<int> fires;
        for (std::size_t i = 0; i < c.taps.size(); ++i)
            if (button.Tap(c.taps[i])) fires.push_back(static_cast<int>(i));
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(fired.size(), c.fires.size()) << "onClick raised once per fire";
    }
}

// On a scene object the engine button's clicks are its taps.
TEST(MultiClickButton, CountsTheClicksOfItsButton)
{
    engine::Engine engine;
    engine::GameObject* object = engine.GetScene().CreateGameObject("Secret");
    auto* button = object->AddComponent<engine::Button>();
    auto* multi = object->AddComponent<MultiClickButton>();
    multi->RequiredTapCount = 3;
    int fired = 0;
    multi->onClick.AddListener([&] { ++fired; });
    engine.Frame(1.0f / 30.0f, 0);
    for (int i = 0; i < 3; ++i) {
        button->onClick.Invoke();
        engine.Frame(0.2f, 0.2 * (i + 1));
    }
    EXPECT_EQ(fired, 1);
    engine.Quit();
}

}  // namespace
