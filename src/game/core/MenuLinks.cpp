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
}  // namespace

bool MenuLinks::IsGiftBagInLimitDate() const { return Ask(isGiftBagInLimitDate); }
