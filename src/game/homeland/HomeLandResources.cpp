/*
 * Fills the rows of a bonus panel once and afterwards rewrites just their counts. Awake keeps each
 * row's widgets in a map by bonus type, and BonusOwnUpdate, called from there and from the change
 * handler, finds the row through it.
 */
#include "game/homeland/HomeLandResources.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"

namespace {
template <class T>
T* ChildComponent(engine::GameObject& row, std::string_view name)
{
    engine::GameObject* child = row.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void HomeLandResources::RemapRefs(const engine::RefRemap& remap)
{
    for (auto& row : node) remap(row);
}

void HomeLandResources::Awake()
{
    NVBehaviour::Awake();
    const Game* g = game();
    // Stops at the shorter list, so a row without a type or a type without a row is skipped.
    for (std::size_t i = 0; i < node.size() && i < bonusType.size(); ++i) {
        engine::GameObject* row = node[i].Get();
        if (!row) continue;
        HomeLandResourceObject object{ChildComponent<engine::Text>(*row, "Title"),
                                      ChildComponent<engine::Image>(*row, "Icon"),
                                      ChildComponent<engine::Text>(*row, "Des"),
                                      ChildComponent<engine::Text>(*row, "Have")};
        if (g) {
            const BonusData& data = g->GetBonusData(bonusType[i]);
            if (object.title) object.title->SetText(data.Name);
            if (object.icon) object.icon->sprite = data.RoundIcon;
            if (object.des) object.des->SetText(data.Des + data.AddDes());
        }
        homeLandResourceObjects[bonusType[i]] = object;
        // Needs the map entry made just above; without it the lookup fails and the count is not
        // written.
        BonusOwnUpdate(bonusType[i]);
    }
    DataManager::BonusChangeHandler.AddListener(this, [this](BonusType type) { BonusOwnUpdate(type); });
}

void HomeLandResources::BonusOwnUpdate(BonusType type)
{
    auto it = homeLandResourceObjects.find(type);
    const Game* g = game();
    // A bonus type that has no row here is ignored.
    if (it == homeLandResourceObjects.end() || !it->second.own || !g) return;
    it->second.own->SetText("拥有：" + std::to_string(g->GetBonusOwnCount(type)));
}
