/*
 * Joins three sources into the codex's records: the catalogue for names and pictures, the saved
 * flags for what was caught, and the collection for what is owned. Init builds the records once
 * and shares them by pointer between the name map and the pages, so a change made by
 * ChangeDrawingItemInfo reaches both. Displaying the menu hides the channel's mini video, and
 * hiding the menu brings it back.
 */
#include "game/rewards/MenuDrawing.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/rewards/DrawingItem.h"
#include "game/rewards/MonsterDes.h"
#include "game/rewards/ScrollRectPanel.h"
#include "game/widgets/CustomScrollRect.h"

namespace {
// Without a game or a collection panel a species counts as not owned.
bool Owned(const Game* game, const std::string& name)
{
    return game && game->menuAllCaptures && game->menuAllCaptures->HasMonster(name);
}
}  // namespace

void MenuDrawing::Awake()
{
    AMenu::Awake();
    if (btnClose)
        btnClose->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Hide();
        });
    // ClickInvoke belongs to the class and not to one entry, so this single listener hears the
    // taps of all pages.
    DrawingItem::ClickInvoke.AddListener(this, [this](engine::RectTransform* target, const std::string& des, int index) {
        DrawingItem_ClickInvoke(target, des, index);
    });
}

void MenuDrawing::Init()
{
    // Display and ChangeDrawingItemInfo both call Init, so whichever comes first builds the
    // records. Later calls stop here and keep the flags changed since.
    if (_initialized) return;
    _initialized = true;
    if (DataManager* data = dataManager()) DicDrawingItemInfos = data->GetDrawingMonster();
    const ResourcesManager* resources = resourcesManager();
    const Game* owner = game();
    DicTotalScrollRectDatas.clear();
    ScrollRectPage records;
    if (resources)
        for (const engine::Ref<const Monster>& species : resources->GetAllMonster()) {
            // A species whose file did not load has no name or picture: it has no entry.
            if (!species) continue;
            auto record = std::make_shared<ScrollRectData>();
            record->index = species->monsterId;
            record->name = species->monsterCustomization.name;
            record->icon = species->monsterCustomization.spriteMonster;
            // Find gives null for a species the saved map lacks, which reads as never caught.
            const bool* caught = DicDrawingItemInfos.Find(record->name);
            record->HasCaught = caught && *caught;
            record->HasOwned = Owned(owner, record->name);
            // The map copies the pointer before the next line moves it away; in the other order
            // the map would hold null.
            DicTotalScrollRectDatas[record->name] = record;
            records.push_back(std::move(record));
        }
    DicScrollRectDatas = Paginate(records);
    if (scrollRect) {
        scrollRect->Init(static_cast<int>(records.size()), DicScrollRectDatas);
        // Nothing of the codex follows the page; the carousel keeps its dots itself.
        scrollRect->ChangePageHandler.AddListener(this, [](int) {});
    }
}

void MenuDrawing::Display()
{
    Init();
    AMenu::Display();
    if (scrollRect) scrollRect->Show();
    if (txtCollected) {
        int caught = 0;
        // Each flag adds 0 or 1. Counting records rather than saved flags leaves out names the
        // catalogue no longer has.
        for (const auto& [name, record] : DicTotalScrollRectDatas) caught += record->HasCaught;
        txtCollected->SetText(fmt::format("已收集{}/{}", caught, DicTotalScrollRectDatas.size()));
    }
    QvCanvas::HideMiniVideo();
}

void MenuDrawing::Hide()
{
    AMenu::Hide();
    QvCanvas::ShowMiniVideo();
    if (monsterDes) monsterDes->Hide();
}

void MenuDrawing::ChangeDrawingItemInfo(const std::string& name)
{
    Init();
    const auto it = DicTotalScrollRectDatas.find(name);
    bool* saved = DicDrawingItemInfos.Find(name);
    if (it == DicTotalScrollRectDatas.end()) {
        engine::log::Error("error {}", name);
        return;
    }
    ScrollRectData& record = *it->second;
    // A species the saved map lacks (the catalogue grew since it was written) is added with it.
    if (!saved || !*saved) {
        // saved points into DicDrawingItemInfos, so this write changes the map stored below. A
        // species already marked caught skips the whole block and costs no save.
        if (saved) *saved = true;
        else DicDrawingItemInfos.Set(name, true);
        record.HasCaught = true;
        if (DataManager* data = dataManager()) data->SetDrawingMonster(DicDrawingItemInfos);
    }
    record.HasOwned = Owned(game(), name);
}

void MenuDrawing::DrawingItem_ClickInvoke(engine::RectTransform* target, const std::string& des, int index)
{
    if (!target || !monsterDes || !IsDisplayed()) return;
    // The index within the page is reduced to its column, which picks the bubble's picture and
    // offset: with three columns, entry 7 is in column 1, the middle one.
    monsterDes->Show(*target, des, index % ScrollRectPanel::Columns);
}

ScrollRectPages MenuDrawing::Paginate(const ScrollRectPage& records)
{
    ScrollRectPages pages;
    // With nine to a page, 20 records give pages 0 and 1 of nine and page 2 of two; no records
    // give no pages.
    for (std::size_t i = 0; i < records.size(); ++i)
        pages[static_cast<int>(i / ScrollRectPanel::ItemsPerPage)].push_back(records[i]);
    return pages;
}

const ScrollRectData* MenuDrawing::Find(const std::string& name) const
{
    const auto it = DicTotalScrollRectDatas.find(name);
    return it == DicTotalScrollRectDatas.end() ? nullptr : it->second.get();
}

// Each Ref member of the class is passed to remap, so a new one has to be added here as well.
void MenuDrawing::RemapRefs(const engine::RefRemap& remap)
{
    remap(itemNode);
    remap(scrollRect);
    remap(btnClose);
    remap(monsterDes);
    remap(txtCollected);
}
