/*
 * Gives access to optional callbacks kept in one object in the engine's context: Install creates
 * it, Find fetches it through a scene, and each wrapper tests its callback before calling, so a
 * caller need not know which ones are set.
 */
#include "game/monsters/MonsterLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

MonsterLinks& MonsterLinks::Install(engine::Engine& engine)
{
    return engine.GetContext().Emplace<MonsterLinks>();
}

MonsterLinks* MonsterLinks::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<MonsterLinks>() : nullptr;
}

const Monster* MonsterLinks::GetMonster(int monsterId) const
{
    return monsterId != -1 && getMonster ? getMonster(monsterId) : nullptr;
}

const engine::GameObject* MonsterLinks::GetPrefab(std::string_view name) const
{
    return getPrefab ? getPrefab(name) : nullptr;
}

const engine::GameObject* MonsterLinks::RageEffect() const
{
    return rageEffect ? rageEffect() : nullptr;
}

const engine::GameObject* MonsterLinks::PotionEclat() const
{
    return potionEclat ? potionEclat() : nullptr;
}

// When unset, onClose is dropped without being called, so the caller must act on the false result.
bool MonsterLinks::ShowFailCapture(int captureId, const std::string& name, std::function<void(bool)> onClose) const
{
    if (!showFailCapture) return false;
    showFailCapture(captureId, name, std::move(onClose));
    return true;
}

