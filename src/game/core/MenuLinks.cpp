/*
 * Lets the menus call the tutorial through optional callbacks kept in the engine's context. Each
 * forwarding call passes through a helper that tests the std::function first, because invoking an
 * empty one throws std::bad_function_call.
 */
#include "game/core/MenuLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

MenuLinks& MenuLinks::Install(engine::Engine& engine)
{
    return engine.GetContext().Emplace<MenuLinks>();
}

MenuLinks* MenuLinks::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<MenuLinks>() : nullptr;
}

namespace {
bool Ask(const std::function<bool()>& query)
{
    return query && query();
}
void Run(const std::function<void()>& action)
{
    if (action) action();
}
// With no step set, the caller's action keeps whatever it held before.
void Start(const std::function<void(std::function<void()>&)>& step, std::function<void()>& action)
{
    if (step) step(action);
}
}  // namespace

bool MenuLinks::IsTutoing() const { return Ask(isTutoing); }
void MenuLinks::FirstSelect(std::function<void()>& action) const { Start(firstSelect, action); }
void MenuLinks::MonsterCapture(std::function<void()>& action) const { Start(monsterCapture, action); }
