#pragma once

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldFollower.h"
#include "game/capture/MonsterNameLayout.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class Scene;
}  // namespace engine

// The screen-space canvas on which the name labels over monsters draw: over the 3D view and under
// every menu (its sorting order is below the menus' canvas), each label placed where the scene's
// camera sees its monster. MonsterName reaches it through the scene's context; without one (a
// scene built without UI) labels keep their text and draw nothing.
//
// Build creates the active root object "MonsterNames" (a RectTransform and a Canvas at the
// 1248 x 2688 reference) and registers the service; the labels are its children, one per enabled
// label. Call it once per engine, after the camera exists; the camera is the one labels follow for
// the life of the scene.
//
// Frame: after the camera rig and just before the UI's layout, the shown labels are arranged:
// - put in draw order by their depth in front of the camera, farthest first, so that a nearer
//   monster's name is drawn over a farther one's (nothing is moved while the order holds);
// - kept apart where they would cover each other (MonsterNameLayout: a farther one rises above a
//   nearer one, or fades), through each label's screen offset and its CanvasGroup's alpha.
// Hidden labels, and labels behind the camera, are skipped.
class MonsterNameCanvas final : public engine::Subsystem {
public:
    static constexpr int SortingOrder = -10;  // the menus' canvas is at 0
    static constexpr int DepthSortOrder = engine::UISystem::LayoutOrder - 1;

    static MonsterNameCanvas& Build(engine::Engine& engine, const engine::Camera& camera);
    // The service of the scene's engine, or null when none was built.
    static MonsterNameCanvas* Find(const engine::Scene* scene);

    // Null once the root has been destroyed.
    engine::GameObject* GetRoot() const { return _root.Get(); }
    // The camera's world-to-window conversion, for the labels' WorldFollower.
    const engine::WorldFollower::Projector& GetProjector() const { return _projector; }

    // The frame's arrangement (see above); public for the tests that step without a full frame.
    void Arrange();

private:
    struct Entry {
        engine::GameObject* label;
        engine::WorldFollower* follower;  // the label's, looked up once a frame
        float depth;
    };

    void SortByDepth();
    void KeepApart();

    engine::Ref<engine::GameObject> _root;
    engine::Ref<const engine::Camera> _camera;
    // Scratch of the arrangement, kept to reuse its storage.
    std::vector<Entry> _order;
    std::vector<engine::GameObject*> _sorted;  // the labels of _order
    std::vector<MonsterNameLayout::Label> _layout;
    std::vector<MonsterNameLayout::Placement> _placements;
    MonsterNameLayout _layoutRule;
    engine::WorldFollower::Projector _projector;
};
