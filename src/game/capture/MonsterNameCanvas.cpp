/*
 * Keeps the name labels over monsters in depth order and clear of each other. Build sets up the
 * root canvas and registers Arrange as a frame handler. Arrange gathers the shown labels that have
 * a target into _order; SortByDepth and KeepApart then work on that list and on the root, so they
 * rely on Arrange having checked and filled both.
 */
#include "game/capture/MonsterNameCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

MonsterNameCanvas& MonsterNameCanvas::Build(engine::Engine& engine, const engine::Camera& camera)
{
    auto& labels = engine.GetContext().Emplace<MonsterNameCanvas>();
    engine::GameObject* root = engine.GetScene().CreateGameObject("MonsterNames");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    labels._root = root;
    labels._camera = &camera;
    labels._projector = engine::WorldFollower::CameraProjector(camera);
    // The handler holds a reference to the service, so the service must stay in the engine's
    // context for as long as the handler can run.
    engine.AddPhaseHandler(engine::FramePhase::AfterLateUpdate, [&labels] { labels.Arrange(); }, DepthSortOrder);
    return labels;
}

void MonsterNameCanvas::Arrange()
{
    engine::GameObject* root = _root.Get();
    const engine::Camera* camera = _camera.Get();
    if (!root || !camera) return;
    const engine::Vector3 eye = camera->GetTransform().GetPosition();
    const engine::Vector3 forward = camera->GetTransform().Forward();
    _order.clear();
    // Gathered in child order, which is the current draw order; SortByDepth relies on this to tell
    // whether anything has to move.
    for (std::size_t i = 0; i < root->GetChildCount(); ++i) {
        engine::GameObject* label = root->GetChild(i);
        if (!label->IsActiveSelf()) continue;
        auto* follower = label->GetComponent<engine::WorldFollower>();
        const engine::GameObject* target = follower ? follower->target.Get() : nullptr;
        if (!target) continue;
        // Depth runs along the view direction and is not a distance: with the eye at the origin
        // looking along (0, 0, 1), a target at (3, 0, 4) has depth 4, not 5.
        _order.push_back({label, follower, glm::dot(target->GetTransform().GetPosition() - eye, forward)});
    }
    SortByDepth();
    KeepApart();
}

void MonsterNameCanvas::SortByDepth()
{
    const auto farther = [](const Entry& a, const Entry& b) { return a.depth > b.depth; };
    if (std::is_sorted(_order.begin(), _order.end(), farther)) return;
    // Stable, so labels at equal depth keep their child order and do not swap from frame to frame.
    std::stable_sort(_order.begin(), _order.end(), farther);
    // Hidden labels end up after the shown ones, where their order does not matter.
    _sorted.clear();
    for (const Entry& entry : _order) _sorted.push_back(entry.label);
    _root->MoveChildrenToFront(_sorted);
}

void MonsterNameCanvas::KeepApart()
{
    const auto* canvas = _root->GetComponent<engine::Canvas>();
    const auto* ui = _root->GetScene()->GetContext().Get<engine::UISystem>();
    const float scale = canvas && ui ? canvas->ComputeScaleFactor(ui->GetScreenSize()) : 1.0f;
    // The scale is a divisor below; at zero or less the last offsets and alphas stay.
    if (scale <= 0) return;
    _layout.clear();
    for (const Entry& entry : _order) {
        const auto* text = entry.label->GetComponent<engine::Text>();
        const std::optional<engine::Vector2> point = entry.follower->Project();
        // Off screen behind the camera: takes no room (the layout hides it).
        const engine::Vector2 size = point && text ? MonsterNameLayout::EstimateSize(text->GetText(), text->fontSize)
                                                   : engine::Vector2(0, 0);
        // Window pixels (y down) to canvas units (y up); only differences matter.
        const engine::Vector2 foot = point ? engine::Vector2(point->x, -point->y) / scale : engine::Vector2(0, 0);
        _layout.push_back({foot, size, entry.depth});
    }
    _placements.resize(_layout.size());
    _layoutRule.Arrange(_layout, _placements);
    // Placements come back in input order, so index i is the same label in both lists. Old values
    // are overwritten, so a label that is free again drops back to lift 0.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        _order[i].follower->screenOffset = {0, _placements[i].lift};
        if (auto* group = _order[i].label->GetComponent<engine::CanvasGroup>()) group->alpha = _placements[i].alpha;
    }
}

MonsterNameCanvas* MonsterNameCanvas::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<MonsterNameCanvas>() : nullptr;
}
