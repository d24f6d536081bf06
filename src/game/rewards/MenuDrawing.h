#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/DataManager.h"
#include "game/core/MenuActionGate.h"
#include "game/data/OrderedDictionary.h"
#include "game/rewards/ScrollRectData.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class CustomScrollRect;
class MonsterDes;

// The monster codex: every species of the catalogue in catalogue order, nine to a page in the
// carousel (CustomScrollRect), each entry never caught, caught but not owned, or owned (DrawingItem).
// Whether a species was ever caught is saved (DataManager's DRAWING1, a map of every species name to
// its flag); whether it is owned now is asked of the collection (MenuAllCaptures.HasMonster).
//
// ChangeDrawingItemInfo(name) is told whenever a monster of that species enters or leaves a slot (a
// catch, a gift or store monster, an evolution, a trade, a let-go): the first time it saves the
// species as caught; every time it recomputes whether the species is owned. Entries already on
// screen keep their look until their page is shown again.
//
// A saved map that does not match the catalogue (content grew or shrank between versions): a
// species missing from it reads as never caught and is added, caught, when it is first obtained;
// names the catalogue no longer has stay in the map untouched. A name that is no species of the
// catalogue is logged ("error " and the name) and ignored.
//
// Lifecycle: Awake (first display) wires the close button and the entries' taps; Init runs once, on
// the Game's first frame, after the capture slots and the collection panel exist. The back key
// closes the bubble first, then the codex.
class MenuDrawing final : public AMenu {
    ENGINE_COMPONENT(MenuDrawing)
public:
    DataManager::MonsterFlags DicDrawingItemInfos;  // the saved caught flags
    ScrollRectPages DicScrollRectDatas;             // the pages, from 0
    std::map<std::string, std::shared_ptr<ScrollRectData>> DicTotalScrollRectDatas;  // every record by name
    engine::Ref<engine::GameObject> itemNode;
    engine::Ref<CustomScrollRect> scrollRect;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<MonsterDes> monsterDes;
    engine::Ref<engine::Text> txtCollected;  // "已收集{0}/{1}": species caught of the catalogue

    void Init();
    void Display() override;
    void Hide() override;
    void ChangeDrawingItemInfo(const std::string& name);
    void DrawingItem_ClickInvoke(engine::RectTransform* target, const std::string& des, int index);

    // The records in catalogue order cut into pages: page k holds records 9k to 9k + 8.
    static ScrollRectPages Paginate(const ScrollRectPage& records);
    // The record of a species, or null.
    const ScrollRectData* Find(const std::string& name) const;
    bool IsInitialized() const { return _initialized; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
    bool _initialized = false;
};
