/*
 * Keeps an entry's selected and working states as the active flags of two child objects, so the
 * queries read exactly what the setters wrote and no separate flag can drift from it. Init stores
 * the slot and the callback and hooks up the click; the other changes come from the owner of the
 * list.
 */
#include "game/homeland/WorkerItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void WorkerItem::RemapRefs(const engine::RefRemap& remap)
{
    remap(objSelect);
    remap(objWorking);
    remap(imgIcon);
    remap(btn);
}

// Meant to run once per entry, since each call adds a click listener without removing an earlier
// one.
void WorkerItem::Init(std::shared_ptr<Capture> slot, SelectCallback selectCallback)
{
    capture = std::move(slot);
    _selectCallback = std::move(selectCallback);
    if (engine::Button* button = btn.Get())
        button->onClick.AddListener(this, [this] {
            // The callback runs before Select, so it can clear the selection of all entries, this
            // one included, and the clicked one still ends up marked.
            if (_selectCallback) _selectCallback(*this);
            Select();
        });
}

void WorkerItem::Show(std::shared_ptr<engine::Sprite> sprite)
{
    GetGameObject()->SetActive(true);
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = std::move(sprite);
}

void WorkerItem::Hide()
{
    GetGameObject()->SetActive(false);
}

void WorkerItem::Working()
{
    SetShown(objWorking, true);
}

void WorkerItem::Resign()
{
    SetShown(objWorking, false);
}

void WorkerItem::Select()
{
    SetShown(objSelect, true);
}

void WorkerItem::Unselect()
{
    SetShown(objSelect, false);
}

// Reads the frame's own flag, so an entry keeps its selection while Hide has it switched off.
// Without a frame it counts as unselected.
bool WorkerItem::IsSelected() const
{
    return objSelect && objSelect->IsActiveSelf();
}

bool WorkerItem::IsWorking() const
{
    return objWorking && objWorking->IsActiveSelf();
}
