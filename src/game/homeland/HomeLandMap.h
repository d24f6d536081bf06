#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/core/Map.h"

namespace engine {
class VirtualCamera;
}
class Producer;

// The home land's valley: the three producer buildings, up to spwanMonsterCount of the player's
// monsters wandering between the spawn points (with their names, without health bars), and the
// camera that turns about the valley when a finger drags sideways and stops at the valley's edges.
//
// Camera: its angle about the vertical axis is the yaw of `camPivot`, around which the virtual
// camera sits at a fixed offset. Each frame, unless a drag is under way (and the map is free), the
// angle eases back toward camOriAngleY (a plain linear interpolation of the angle by frame time x
// camAutoMoveSpeed). A touch that starts over the 3D view (not on a menu) and the map is free begins
// a drag; each physics step of a drag sets the angle to the angle at touch-down plus the pixels
// dragged x the step length x camManualMoveSpeed, clamped to [camMinAngleY, camMaxAngleY]. A touch
// lifted within 0.5 s after moving less than 5 pixels sideways is a tap: a ray from the game camera
// through the finger, up to 500 units, that hits an object tagged "Producer" selects that
// building's producer (HomeLandProducer.Select), whose answer refreshes the building.
//
// IsFree is false while the menu shows a producer. BornPoint holds the live map's spawn points
// for the roaming monsters.
//
// Lifecycle: Awake (the map's creation), after the Map's own: becomes the game's current map, the
// spawn points published, the trainer removed (Player.Destroy), the scene camera given to
// virtualCamera (Cam.SetCam), the slot bar hidden, hasVideo asked once (Vi_HomeLandUnlock), each
// building set up from its producer (camera, bubble icon and title, its lock state, its bubbles when
// it has a worker), the monsters spawned. The map lives until the menu's back button destroys it.
class HomeLandMap : public Map {
    ENGINE_COMPONENT(HomeLandMap)
public:
    static constexpr float TapSeconds = 0.5f;   // a touch shorter than this...
    static constexpr float TapPixels = 5.0f;    // ...that moved less than this sideways is a tap
    static constexpr float TapRayLength = 500.0f;
    static constexpr float SpawnScale = 4.0f;   // the monsters' size in the valley
    static constexpr const char* ProducerTag = "Producer";

    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::GameObject> camPivot;  // turned about Y by the camera angle
    std::vector<engine::Ref<Producer>> producers;
    engine::Ref<engine::GameObject> monsterNode;
    std::vector<engine::Ref<engine::GameObject>> bornPoint;
    float camMinAngleY = 196;
    float camMaxAngleY = 268;
    float camAutoMoveSpeed = 3;
    float camManualMoveSpeed = 5;
    int spwanMonsterCount = 20;
    bool hasVideo = false;
    float camOriAngleY = 232;

    static inline bool IsFree = true;
    static inline std::vector<engine::Ref<engine::GameObject>> BornPoint;

    // Drag state.
    bool isDrag = false;
    engine::Vector2 downPos{0, 0};  // window pixels where the touch began
    float axisY = 0;                // the camera angle then
    float duration = 0;             // seconds of the drag
    float offsetX = 0;              // pixels dragged sideways

    void ShowBubbles(int index);
    void HideBubbles(int index);
    void SetUnlockState(int index, bool state, bool hasVideoReady, const std::string& lockTips);
    // None without spawn points; else one at a uniform index from 0 to count - 2 (the last is never
    // a roam point; with one point, that point).
    static engine::GameObject* GetRoamPoint();
    void SpawnMonsters();

    float GetCameraAngle() const { return _angleY; }
    void SetCameraAngle(float degrees);
    Producer* GetProducer(int index) const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetUpBuildings();
    // The finger this map follows: the first touch, unless it began on a menu.
    const engine::Touch* FirstTouch() const;
    void Tap(const engine::Vector2& screenPoint);

    float _angleY = 232;
};
