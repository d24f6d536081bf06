
// Headless cost of the UI per frame: a 200-element UI (40 texts of 50 glyphs, 2,000 glyphs in
// all, over panels, buttons and a scrolling grid) laid out, its draw list built and hit-tested.
// Budget: 0.2 ms per frame. The atlasUploads counter is the number of glyph-atlas version changes
// during the timed frames: 0 means glyphs are uploaded only when new.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Scene200 {
    explicit Scene200(bool drawList)
    {
        UISystem::Options options;
        options.buildDrawList = drawList;
        ui = &UISystem::Install(engine, options);
        EventSystem::Install(engine);
        input = engine.GetContext().Get<Input>();
        GameObject* canvas = engine.GetScene().CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();

        // 50 glyphs per text, Chinese and Latin mixed, different per text so the atlas holds a few
        // hundred distinct glyphs.
        const std::u32string pool = U"精灵舱捕捉进化天赋等级饥饿好感攻击防御速度生命火水草电冰龙超能格斗毒地面飞行虫岩石幽灵钢妖精";
        int elements = 0;
        const auto element = [&](GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
            ++elements;
            auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
            rt->anchoredPosition = pos;
            rt->sizeDelta = size;
            return rt;
        };
        // 8 menus of 4 panels, each panel a button with an image and a text: 8 + 32 * 3 = 104.
        int textIndex = 0;
        for (int m = 0; m < 8; ++m) {
            RectTransform* menu = element(canvas, "Menu", {0, 1000.0f - m * 280}, {1200, 260});
            menu->GetGameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.3f};
            for (int p = 0; p < 4; ++p) {
                RectTransform* button = element(menu->GetGameObject(), "bItem", {-450.0f + p * 300, 0}, {280, 240});
                button->GetGameObject()->AddComponent<Image>();
                button->GetGameObject()->AddComponent<Button>();
                RectTransform* label = element(button->GetGameObject(), "tName", {0, 0}, {270, 230});
                std::string s;
                for (int g = 0; g < 50; ++g) {
                    const char32_t c = g % 5 == 4 ? char32_t('0' + (g + textIndex) % 10) : pool[(g * 7 + textIndex * 13) % pool.size()];
                    const char32_t cp = c;
                    if (cp < 0x80) s += static_cast<char>(cp);
                    else if (cp < 0x10000) {
                        s += static_cast<char>(0xE0 | (cp >> 12));
                        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        s += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                }
                auto* text = label->GetGameObject()->AddComponent<Text>(textIndex % 4 == 0 ? "<color=red>" + s + "</color>" : s);
                text->fontSize = 26;
                if (textIndex % 8 == 0) label->GetGameObject()->AddComponent<Outline>();
                ++textIndex;
            }
        }
        // 8 more texts in a status bar: 40 texts in all.
        RectTransform* bar = element(canvas, "StatusBar", {0, -1250}, {1248, 180});
        bar->GetGameObject()->AddComponent<Image>();
        for (int t = 0; t < 8; ++t) {
            RectTransform* label = element(bar->GetGameObject(), "tStat", {-546.0f + t * 156, 0}, {150, 170});
            std::string s;
            for (int g = 0; g < 50; ++g) s += static_cast<char>('A' + (g * 3 + t) % 26);
            label->GetGameObject()->AddComponent<Text>(s)->fontSize = 20;
            ++textIndex;
        }
        // A scroll view with a grid of icons fills the rest up to 200 elements.
        RectTransform* view = element(canvas, "Scroll", {0, -900}, {1200, 400});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        RectTransform* content = element(view->GetGameObject(), "Content", {0, 0}, {1200, 800});
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        scroll->content = content;
        auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 200};
        grid->spacing = {20, 20};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;
        while (elements < 200) element(content->GetGameObject(), "Icon", {0, 0}, {1, 1})->GetGameObject()->AddComponent<Image>();
        texts = textIndex;
        engine.Frame(1.0f / 30.0f, 0.0);
    }

    Engine engine{1};
    UISystem* ui = nullptr;
    Input* input = nullptr;
    int texts = 0;
};

// Layout, draw list and 10 hit tests, as a windowed frame's UI work.
void BM_UILayoutDrawAndHitTest(benchmark::State& state)
{
    Scene200 scene(true);
    const auto& atlas = scene.ui->GetFont().GetAtlas();
    const std::uint32_t version = atlas.GetPage(0)->GetVersion();
    const std::size_t pages = atlas.GetPageCount();
    std::size_t hits = 0;
    for (auto _ : state) {
        scene.ui->UpdateLayout();
        for (int i = 0; i < 10; ++i) hits += scene.ui->Raycast({62.0f * i + 10, 134.0f * i + 10}) != nullptr;
        benchmark::DoNotOptimize(scene.ui->GetDrawList().vertices.data());
    }
    std::size_t glyphs = 0;
    for (const auto& c : scene.ui->GetDrawList().commands) glyphs += c.alphaTexture ? c.indexCount / 6 : 0;
    state.counters["texts"] = scene.texts;
    state.counters["glyphQuads"] = static_cast<double>(glyphs);
    state.counters["atlasGlyphs"] = static_cast<double>(atlas.GetGlyphCount());
    state.counters["atlasUploads"] = static_cast<double>(atlas.GetPage(0)->GetVersion() - version + (atlas.GetPageCount() - pages));
    state.counters["hitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UILayoutDrawAndHitTest)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame (input, event system, component updates, layout, no draw list)
// with a finger moving over the UI.
void BM_UIHeadlessFrame(benchmark::State& state)
{
    Scene200 scene(false);
    int i = 0;
    scene.input->PushPointerDown(1, {300, 1200});
    for (auto _ : state) {
        scene.input->PushPointerMove(1, {300, 1200.0f - static_cast<float>(i++ % 100)});
        scene.engine.Frame(1.0f / 30.0f, 0.0);
    }
}
BENCHMARK(BM_UIHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
