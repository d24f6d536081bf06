/*
 * Dresses one codex entry from a shared record and reports taps on owned ones. Init keeps the
 * record, loads the lock picture and calls ChangeState, which clears the old look through
 * StateClean before applying one of three. Click tests the record's current flags, so ChangeState
 * must run again after they change for the look to follow.
 */
#include "game/rewards/DrawingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ReadDataManager.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void DrawingItem::Awake()
{
    NVBehaviour::Awake();
    if (_btn) _btn->onClick.AddListener(this, [this] { Click(); });
}

void DrawingItem::Init(std::shared_ptr<const ScrollRectData> data, int position)
{
    datas = std::move(data);
    index = position;
    // Without a record the old look stays, and Click ignores the entry because datas is null.
    if (!datas) return;
    if (_txtName) _txtName->SetText(datas->name);
    if (_imgIcon) _imgIcon->sprite = datas->icon;
    // The pictures are decoded once and cached by the resources: showing a page again loads nothing.
    engine::Resources* resources = GetScene() ? GetScene()->GetContext().Get<engine::Resources>() : nullptr;
    // Index 7 loads "MonsterLockIcon/locket7".
    lockIcon = resources ? resources->LoadSprite(LockIconPath + std::to_string(datas->index)) : nullptr;
    ChangeState();
}

void DrawingItem::StateClean()
{
    SetShown(_objLockBanner, false);
    SetShown(_unownedBanner, false);
    if (_txtName) _txtName->GetGameObject()->SetActive(false);
    if (_imgIcon) _imgIcon->color = DEFAULTCOLOR;
}

void DrawingItem::ChangeState()
{
    // An entry is reused for other records, so a silhouette's dark tint or an old banner would
    // carry over without this. The background is not reset here; the branches below set it.
    StateClean();
    if (!datas) return;
    if (datas->HasCaught && datas->HasOwned) {
        if (_imgIcon) _imgIcon->sprite = datas->icon;
        if (_txtName) _txtName->GetGameObject()->SetActive(true);
        if (_imgBg) {
            _imgBg->sprite = _spUnlock;
            _imgBg->color = UNLOCKBGCOLOR;
        }
        return;
    }
    // The lock picture keeps the default tint set by StateClean. A record that is owned but not
    // caught takes the other branch and shows as never caught.
    if (datas->HasCaught) {
        if (_imgIcon) _imgIcon->sprite = lockIcon;
        SetShown(_unownedBanner, true);
    } else {
        SetShown(_objLockBanner, true);
        if (_imgIcon) {
            _imgIcon->sprite = datas->icon;
            _imgIcon->color = LOCKCOLOR;
        }
    }
    if (_imgBg) {
        _imgBg->sprite = _spLock;
        _imgBg->color = LOCKBGCOLOR;
    }
}

void DrawingItem::Click()
{
    if (!datas || !datas->HasCaught || !datas->HasOwned) return;
    // A scene without the monster table (no content) has no descriptions: the bubble shows none.
    const ReadDataManager* table = ReadDataManager::HasInstance() ? ReadDataManager::Instance() : nullptr;
    const std::string des = table ? table->GetMonsterDes(datas->index) : std::string();
    // The event is static and shared by all entries, so listeners can tell the tapped one only
    // from these arguments.
    ClickInvoke.Invoke(engine::RectTransform::Of(*GetGameObject()), des, index);
}

void DrawingItem::RemapRefs(const engine::RefRemap& remap)
{
    remap(_objLockBanner);
    remap(_unownedBanner);
    remap(_txtName);
    remap(_imgIcon);
    remap(_imgBg);
    remap(_btn);
}
