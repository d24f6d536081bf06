#include "game/rewards/MonsterDes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"

void MonsterDes::Awake()
{
    NVBehaviour::Awake();
    if (btnClose) btnClose->onClick.AddListener(this, [this] { Hide(); });
}

void MonsterDes::Show(const engine::RectTransform& target, const std::string& des, int bgIndex)
{
    const std::size_t column = bgIndex < 0 ? 0 : static_cast<std::size_t>(bgIndex);
    engine::GameObject* root = GetGameObject();
    // The root is hidden between openings, so its own layout may be missing or old; it fills its
    // parent (the codex, laid out while shown) and both have their local origin at their centre, so
    // the parent's conversion is the root's. The frame is anchored at the middle of the root.
    const engine::GameObject* parent = root->GetParent();
    const engine::RectTransform* space = parent ? engine::RectTransform::Of(*parent) : nullptr;
    if (transBg && space && space->IsLaidOut() && target.IsLaidOut()) {
        const engine::Vector2 screen = target.LocalToScreen(target.GetRect().Center());
        const engine::Vector2 at = space->ScreenToLocal(screen);
        transBg->anchoredPosition = at + (column < offset.size() ? offset[column] : engine::Vector2{0, 0});
    }
    if (imgBg && column < spBg.size()) imgBg->sprite = spBg[column];
    if (txtDes) txtDes->SetText(des);
    root->SetActive(true);
    SDKManager::ShowInterstitial(SDKManager::Int_MonsterDetail, false, false);
}

void MonsterDes::Hide()
{
    GetGameObject()->SetActive(false);
}

bool MonsterDes::IsShown() const
{
    return GetGameObject()->IsActiveInHierarchy();
}

void MonsterDes::RemapRefs(const engine::RefRemap& remap)
{
    remap(transBg);
    remap(btnClose);
    remap(txtDes);
    remap(imgBg);
}
