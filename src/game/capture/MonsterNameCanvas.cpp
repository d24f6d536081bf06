#include "game/capture/MonsterNameCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

MonsterNameCanvas& MonsterNameCanvas::Build(engine::Engine& engine, const engine::Camera& camera)
{
    auto& labels = engine.GetContext().Emplace<MonsterNameCanvas>();
    engine::GameObject* root = engine.GetScene().CreateGameObject("MonsterNames");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    labels._root = root;
    labels._camera = &camera;
    labels._projector = engine::WorldFollower::CameraProjector(camera);
    engine.AddPhaseHandler(engine::FramePhase::AfterLateUpdate, [&labels] { labels.SortByDepth(); }, DepthSortOrder);
    return labels;
}

void MonsterNameCanvas::SortByDepth()
{
    engine::GameObject* root = _root.Get();
    const engine::Camera* camera = _camera.Get();
    if (!root || !camera || root->GetChildCount() < 2) return;
    const engine::Vector3 eye = camera->GetTransform().GetPosition();
    const engine::Vector3 forward = camera->GetTransform().Forward();
    _order.clear();
    for (std::size_t i = 0; i < root->GetChildCount(); ++i) {
        engine::GameObject* label = root->GetChild(i);
        if (!label->IsActiveSelf()) continue;
        const auto* follower = label->GetComponent<engine::WorldFollower>();
        const engine::GameObject* target = follower ? follower->target.Get() : nullptr;
        if (!target) continue;
        _order.push_back({label, glm::dot(target->GetTransform().GetPosition() - eye, forward)});
    }
    const auto farther = [](const Entry& a, const Entry& b) { return a.depth > b.depth; };
    if (std::is_sorted(_order.begin(), _order.end(), farther)) return;
    std::stable_sort(_order.begin(), _order.end(), farther);
    // Hidden labels end up after the shown ones, where their order does not matter.
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i].label->SetSiblingIndex(i);
}

MonsterNameCanvas* MonsterNameCanvas::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<MonsterNameCanvas>() : nullptr;
}
