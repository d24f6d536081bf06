#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/rewards/BaseSignInItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A day of the sign-in panel: its caption ("第N天"), the pictures and amounts of its rewards, the
// highlight of the current day (_objSelect, while IsActive) and the claimed mark (_objSign, while
// HasSign). Its claim issues every reward of the day in table order, twice for the doubled claim:
// consumables into the save data, monsters into new slots (id 40 with talent 80, id 68 with talent
// 100 in an upgraded slot) with their collection buttons, codex entries and achievement reports,
// empty slots with their buttons (the advanced ones upgraded and reported); then "签到成功". The
// plain claim is followed by the interstitial Int_SignIn.
class SignInItem final : public BaseSignInItem {
    ENGINE_COMPONENT(SignInItem)
public:
    static constexpr const char* TipSigned = "签到成功";
    static constexpr int MaxRewardsShown = 2;     // reward pictures an item has room for
    static constexpr float RewardSpacing = 112;  // canvas units between the centres of two rewards

    engine::Ref<engine::GameObject> _objSelect;
    engine::Ref<engine::GameObject> _objSign;
    engine::Ref<engine::Text> tDay;
    std::vector<engine::Ref<engine::Image>> iRewards;  // one picture per reward shown
    std::vector<engine::Ref<engine::Text>> tRewards;   // and its amount
    int _multipleCount = 1;

    void Init(const SignInDataContent& dataContent, SignInItemCallBack callBack) override;
    void IssueBonus() override;
    void OnClick() override;
    void SetSignState() override;
    void SetUnsignState() override;
    // Shows the highlight and the claimed mark as IsActive and HasSign say.
    void Refresh();

    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void ShowRewards();
    void IssueMonsters(int monsterId);
    void IssueSlots(int count, bool advanced);
};
