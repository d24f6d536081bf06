#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

// One mesh renderer of a building and how it looks unlocked. A locked building shows every part in
// one stone colour: the renderer then draws `lockMesh` (the same shape, uncoloured) with the
// building's lockMat; unlocked it draws `unlockMesh` (coloured) with `unlockMat`.
struct MatAdapt {
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> unlockMat;
    std::shared_ptr<engine::Mesh> unlockMesh;
    std::shared_ptr<engine::Mesh> lockMesh;
};

// A producer building of the home land map: its look while locked or unlocked, the label over it
// (the title, and while locked the lock badge with the video counter, when a video was ready) and
// the production bubbles that pop over it while it has a worker.
//
// The label is an element of the monster label canvas (MonsterNameCanvas), kept over `canvas` (the
// label's point in the building) by a WorldFollower, so it always faces the camera and keeps its
// size on screen; `canvas` itself takes the camera's rotation every frame.
//
// Lifecycle: Init (from the map's creation) stores the camera and the bubble icon and makes the
// label; the bubble loop is a routine of this component (it dies with the map); OnDestroy (not
// while quitting) removes the label.
class Producer : public NVBehaviour {
    ENGINE_COMPONENT(Producer)
public:
    static constexpr const char* BubblePath = "Bubble";
    static constexpr float BubbleLife = 3.0f;      // seconds of game time before a bubble goes back
    static constexpr float MinBubblePause = 0.5f;  // seconds of game time between two bubbles
    static constexpr float MaxBubblePause = 2.5f;

    int Index = 0;  // the producer index it shows
    std::vector<MatAdapt> matAdapt;
    std::shared_ptr<engine::Material> lockMat;
    engine::Ref<engine::GameObject> canvas;      // the label's point above the building
    engine::Ref<engine::GameObject> objLock;     // the lock badge (on the label canvas)
    engine::Ref<engine::Text> txtVideoCount;     // "1/3"
    engine::Ref<engine::Text> txtTitle;          // the work place's name over the building
    engine::Ref<engine::GameObject> bubbleRect;  // bubbles pop within it, in its x-y plane
    engine::Vector2 bubbleSize{6, 3};            // the rectangle's width and height, metres
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Sprite> sprite;      // the bubbles' picture: the bonus's round icon
    std::shared_ptr<engine::Sprite> lockIcon;    // the padlock of the badge

    void Init(engine::Camera* camera, std::shared_ptr<engine::Sprite> icon);
    void SetTitle(const std::string& title);
    void Unlock();
    void Lock(bool hasVideo, const std::string& lockTips);
    void StartShowBubbles();
    void StopShowBubbles();
    bool IsShowingBubbles() const;
    void ShowBubbles();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void LateUpdate() override;
    void OnDestroyNotQuitting() override;

private:
    void BuildLabel();
    engine::Routine BubbleLoop();

    engine::Ref<engine::RectTransform> _label;  // the label's element on the label canvas
    engine::RoutineHandle _bubbles;
};
