#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "game/core/MenuActionGate.h"
#include "game/core/Singleton.h"
#include "game/data/OrderedDictionary.h"
#include "game/data/SignInDataContent.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class SignInItem;

// The daily sign-in: a row of day items, one per row of the sign-in table, of which the current
// day can be claimed once per calendar day, plainly (followed by an interstitial) or doubled after a
// rewarded video. The current day advances by one at the first check on a later calendar date after
// a claim (at Init, at each Show), however many days were skipped; a clock set back advances
// nothing. A table that does not repeat is finished once its last day has been claimed: the home
// menu then hides its button and the panel no longer opens. A repeating table runs on, its days
// wrapping.
//
// Saved straight in the preference store: "SignInIndex_" (the current day counted from the first
// ever, default 1), "SignInCurrentDay" (1 once it is claimed) and "SignInDate" (the local date-time
// of the last claim; absent: the zero date-time). A stored date that does not parse, or that lies
// ahead of the clock (the clock was moved back), is logged and rewritten as now: the day it was
// read on then stays claimed, and the next calendar day advances as usual.
//
// Lifecycle: Init runs once, when the controller first becomes the instance (the scene sets its
// panel's controller as the target): it reads the table, makes the day items from pfSignInItem under
// _itemNode in day order, and applies the day change rule. The home menu listens to ClickHandler.
class SignInController final : public ulm::Singleton<SignInController> {
    ENGINE_COMPONENT(SignInController)
public:
    static constexpr const char* IndexKey = "SignInIndex_";
    static constexpr const char* CurrentDayKey = "SignInCurrentDay";
    static constexpr const char* DateKey = "SignInDate";
    static constexpr const char* TipClaimed = "奖励已领取";

    std::string _dataAsset;   // the sign-in table's text (tab-separated, one header row)
    std::string _tableName;   // its resource path, for the log
    engine::Ref<const engine::GameObject> pfSignInItem;  // the day item template (SignInItem)
    engine::Ref<engine::GameObject> _itemNode;           // parent of the day items
    std::vector<engine::Ref<SignInItem>> _listSignInItems;  // day order
    bool canRepeat = false;
    engine::Ref<engine::Button> _btnClick;
    engine::Ref<engine::Button> _btnMultiClick;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RectTransform> nativeRect;  // where the panel shows the native ad
    OrderedDictionary<int, SignInDataContent> _dicSignDatas;
    engine::Ref<SignInItem> _curSignInItem;
    bool _hasSignIn = false;
    engine::DateTime _lastSignInDate;
    int _curSignInIndex = 1;
    engine::Event<> ClickHandler;  // after each claim
    bool showMiniVideo = false;

    void Init() override;
    void Show();
    void Hide();
    bool IsShown() const;
    void Click();
    void MultiClick();
    void ClickTrigger(const BaseDataContent& data);
    void MultiClickTrigger(const BaseDataContent& data);
    void Sign(const BaseDataContent& data);
    void InitDate();
    // The day change rule; true when the day advanced.
    bool CheckSign();
    void SetCurSignItem();

    // The day within the cycle of the table, 1-based.
    int _curSignInDays() const;
    bool HasSignIn() const { return _hasSignIn; }
    bool IsFinish() const;

    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void SetAllClaimed();
    void SaveInt(const char* key, int value);
    engine::DateTime Now() const;

    MenuActionGate _gate;
};
