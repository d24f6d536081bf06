#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine
class Monster;

// The monsters' and throwables' calls on services of other folders that are not reachable from
// here yet: the resource manager's templates (ResourcesManager), the failed-capture dialog
// (MenuFailCapture). The scene builder (or a test) installs the link and points each call at
// its service; once a service exists in the tree its call moves to the service itself. The calls
// shared with the slot buttons (the monster table, the codex and the achievements) go through
// CaptureLinks.
//
// An unset query answers "none" or "no"; an unset action is skipped, except the failed-capture
// dialog, whose absence counts as a declined capture (the cross is shown).
class MonsterLinks final : public engine::Subsystem {
public:
    static MonsterLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static MonsterLinks* Find(const engine::Scene* scene);

    // ResourcesManager.GetMonster(id): the species template (ids wrap by modulo; -1 is none).
    std::function<const Monster*(int monsterId)> getMonster;
    // ResourcesManager.GetPrefab(name) ("FXKnock"), rageEffect and potionEclat.
    std::function<const engine::GameObject*(std::string_view name)> getPrefab;
    std::function<const engine::GameObject*()> rageEffect;
    std::function<const engine::GameObject*()> potionEclat;
    // MenuFailCapture.Show(slot id, monster name, close handler); the handler receives true when
    // the player forced the capture with a video.
    std::function<void(int captureId, const std::string& name, std::function<void(bool)> onClose)> showFailCapture;

    const Monster* GetMonster(int monsterId) const;
    const engine::GameObject* GetPrefab(std::string_view name) const;
    const engine::GameObject* RageEffect() const;
    const engine::GameObject* PotionEclat() const;
    // False when no dialog is linked: the caller then treats the capture as declined.
    bool ShowFailCapture(int captureId, const std::string& name, std::function<void(bool)> onClose) const;
};
