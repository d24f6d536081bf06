/*
 * Checks that a grid takes its square cell size from its parent's width, for several column
 * counts, paddings and spacings. Each case builds its own headless engine with a canvas, a parent
 * of fixed width and a grid stretched over it, then runs two frames and shuts the engine down. The
 * size is read after each frame, because it may change only in the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/widgets/CustomGridLayout.h"

namespace {

// The cells fill the width of the parent rectangle, square, one frame after the grid starts:
// (width - left - right - spacing x (columns - 1)) / columns.
TEST(CustomGridLayout, SquareCellsFillTheParentsWidth)
{
    struct Case {
        float width;
        int columns;
        float left, right, spacing;
        float cell;
    };
    // With 4 columns, 1000 - 30 - 50 - 3 x 20 leaves 860, so 215 a cell. A single column has no
    // gap, so its spacing of 99 takes nothing from 600 - 20.
    for (const Case& c : {Case{1000, 5, 0, 0, 0, 200}, Case{1120, 3, 0, 0, 22, 358.666f}, Case{1000, 4, 30, 50, 20, 215},
                          Case{600, 1, 10, 10, 99, 580}}) {
        SCOPED_TRACE(c.width);
        engine::Engine engine;
        engine::RoutineScheduler::Install(engine);
        engine::Screen::Install(engine);
        engine::UISystem::Install(engine, {.screenSize = {624, 1344}, .buildDrawList = false});
        engine::GameObject* root = engine.GetScene().CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        engine::GameObject* parent = root->CreateChild("Parent");
        auto* parentRect = parent->AddComponent<engine::RectTransform>();
        parentRect->sizeDelta = {c.width, 800};
        engine::GameObject* gridObject = parent->CreateChild("Grid");
        gridObject->AddComponent<engine::RectTransform>()->Stretch();
        auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
        grid->padding.left = c.left;
        grid->padding.right = c.right;
        // The vertical spacing differs from the horizontal one, so with several columns a width
        // worked out from the wrong axis misses the expected cell.
        grid->spacing = {c.spacing, 7};
        auto* sizing = gridObject->AddComponent<CustomGridLayout>();
        sizing->columnCount = c.columns;
        sizing->parentRect = parentRect;

        engine.Frame(1.0f / 30.0f, 0);
        EXPECT_EQ(grid->cellSize, (engine::Vector2{100, 100})) << "not before the parent is laid out";
        engine.Frame(1.0f / 30.0f, 1.0 / 30);
        EXPECT_NEAR(grid->cellSize.x, c.cell, 0.01f);
        EXPECT_NEAR(grid->cellSize.y, c.cell, 0.01f);
        engine.Quit();
    }
}

}  // namespace
