#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/rewards/DrawingItem.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MenuDrawingBuilder.h"
#include "game/rewards/ScrollRectPanel.h"
#include "game/widgets/CustomScrollRect.h"

// The codex's carousel as the game builds it (MenuDrawingBuilder), alone on a headless canvas of
// 624 x 1344 window pixels (half the reference), filled with `count` named records ("S0", "S1",
// ...). Swipes go through the event system as a finger's would.
class CarouselScene {
public:
    explicit CarouselScene(int count)
    {
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::Screen::Install(engine);
        engine::UISystem::Install(engine, {.screenSize = {624, 1344}, .buildDrawList = false});
        engine::EventSystem::Install(engine);
        engine::GameObject* root = engine.GetScene().CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        MenuWidgets widgets(art);
        menu = MenuDrawingBuilder::Build(*root, widgets);
        carousel = menu->scrollRect.Get();
        ScrollRectPage records;
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<ScrollRectData>();
            record->index = i;
            record->name = "S" + std::to_string(i);
            records.push_back(record);
        }
        pages = MenuDrawing::Paginate(records);
        carousel->Init(count, pages);
        menu->GetGameObject()->SetActive(true);
        Frames(2);
    }
    ~CarouselScene() { engine.Quit(); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    // A horizontal swipe by `canvasUnits` (positive: to the right) from near the carousel's edge on
    // the other side, in `steps` moves of a frame each; the finger lifts after the last one, where
    // it may have left the carousel (and the window).
    void Swipe(float canvasUnits, int steps = 12)
    {
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        const float pixels = canvasUnits * 624.0f / 1248.0f;
        const engine::Rect view = engine::RectTransform::Of(*carousel->GetGameObject())->GetScreenRect();
        const engine::Vector2 start = view.Center() + engine::Vector2{view.width * (pixels > 0 ? -0.45f : 0.45f), 0};
        input.PushPointerDown(engine::MouseFingerId, start);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PushPointerMove(engine::MouseFingerId, start + engine::Vector2{pixels * static_cast<float>(i) / steps, 0});
            Frames(1);
        }
        input.PushPointerUp(engine::MouseFingerId, start + engine::Vector2{pixels, 0});
        Frames(12);  // the snap ends
    }

    // The records shown by the left, middle and right panels, "S0 S1 ..." each.
    std::vector<std::string> Panels() const
    {
        std::vector<std::string> shown;
        for (const engine::Ref<ScrollRectPanel>& panel : carousel->dequeContents) {
            std::string names;
            for (const engine::Ref<DrawingItem>& item : panel->drawingItems)
                if (item->GetGameObject()->IsActiveSelf() && item->datas)
                    names += (names.empty() ? "" : " ") + item->datas->name;
            shown.push_back(names);
        }
        return shown;
    }
    // The page whose dot is marked; -1 when none or several are.
    int MarkedDot() const
    {
        int marked = -1;
        for (std::size_t i = 0; i < carousel->pageShowPoints.size(); ++i) {
            const bool show = carousel->pageShowPoints[i]->IsActiveSelf();
            if (show == carousel->pageHidePoints[i]->IsActiveSelf()) return -1;
            if (show) {
                if (marked != -1) return -1;
                marked = static_cast<int>(i);
            }
        }
        return marked;
    }
    // The strip's position in page widths from where it started.
    float StripPages() const { return carousel->contentNode->anchoredPosition.x / carousel->contentWidth; }

    engine::Engine engine{5};
    MenuArt art;
    MenuDrawing* menu = nullptr;
    CustomScrollRect* carousel = nullptr;
    ScrollRectPages pages;
    double time = 0;
};
