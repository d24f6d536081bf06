/*
 * Runs the daily sign-in from three saved values: the day index, the date of the last claim and a
 * flag that the current day is claimed. Init must come first, as it wires the buttons, loads the
 * table and makes one item per row. CheckSign moves to the next day, and SetCurSignItem turns the
 * index into the items' marks. A press goes to the current item, whose callbacks end in Sign,
 * which records the claim.
 */
#include "game/rewards/SignInController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/data/ReadDataFromCsv.h"
#include "game/infra/CommonTools.h"
#include "game/rewards/SignInItem.h"

namespace {
// Gives null while the component has no scene; the callers then go on without reading or saving.
engine::PrefStore* Prefs(const engine::Component& component)
{
    const engine::Scene* scene = component.GetScene();
    return scene ? scene->GetContext().Get<engine::PrefStore>() : nullptr;
}
}  // namespace

engine::DateTime SignInController::Now() const
{
    return CommonTools::Now(GetScene());
}

void SignInController::SaveInt(const char* key, int value)
{
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetInt(key, value);
}

void SignInController::Init()
{
    // The three buttons share one gate, so each press has to get through it before its action
    // runs.
    auto press = [this](const engine::Ref<engine::Button>& button, void (SignInController::*action)()) {
        if (button)
            button->onClick.AddListener(this, [this, action] {
                if (_gate.TryBegin(*this)) (this->*action)();
            });
    };
    press(_btnClick, &SignInController::Click);
    press(_btnMultiClick, &SignInController::MultiClick);
    press(_btnClose, &SignInController::Hide);

    if (auto table = ReadDataFromCsv::ReadDateTableToDicByInt<SignInDataContent>(_dataAsset, _tableName))
        _dicSignDatas = std::move(*table);
    else
        engine::log::Error("SignInController: the sign-in table {} did not load; there is nothing to sign", _tableName);

    if (const engine::PrefStore* prefs = Prefs(*this)) {
        _curSignInIndex = prefs->GetInt(IndexKey, 1);
        _hasSignIn = prefs->GetInt(CurrentDayKey, 0) != 0;
    }
    if (_curSignInIndex < 1) {
        engine::log::Error("SignInController: saved day {} is below 1; day 1 it is", _curSignInIndex);
        _curSignInIndex = 1;
        SaveInt(IndexKey, 1);
    }

    engine::Scene* scene = GetScene();
    // Days are looked up by number, not by row order, so the table's keys should run from 1
    // without gaps. Seven rows keyed 1 to 6 and 8 give day 7 an empty item, and row 8 is not
    // reached.
    for (std::size_t k = 0; scene && pfSignInItem && _itemNode && k < _dicSignDatas.size(); ++k) {
        const int day = static_cast<int>(k) + 1;
        const SignInDataContent* row = _dicSignDatas.Find(day);
        if (!row) {
            engine::log::Error("SignInController: the sign-in table has no day {}; its item gives nothing", day);
        }
        engine::GameObject* object = scene->Instantiate(*pfSignInItem, _itemNode.Get());
        object->SetName("SignInItem" + std::to_string(day));
        object->SetActive(true);
        auto* item = object->GetComponent<SignInItem>();
        if (!item) continue;
        SignInDataContent data = row ? *row : SignInDataContent{};
        if (!row) data.Index = day;
        item->Init(data, SignInItemCallBack([this](const BaseDataContent& d) { ClickTrigger(d); },
                                            [this](const BaseDataContent& d) { MultiClickTrigger(d); }));
        // SetCurSignItem reads the day from the position in this list: entry k stands for day k +
        // 1.
        _listSignInItems.emplace_back(item);
    }
    // The saved date has to be read before the items are marked, because marking them runs
    // CheckSign, which compares that date with the clock.
    InitDate();
    SetCurSignItem();
}

void SignInController::InitDate()
{
    const engine::PrefStore* prefs = Prefs(*this);
    const engine::DateTime now = Now();
    if (!prefs || !prefs->HasKey(DateKey)) {
        // No claim is on record. With the claimed flag at its stored default of 0, CheckSign does
        // not advance, however old this date is.
        _lastSignInDate = engine::DateTime();
    } else {
        const std::string text = prefs->GetString(DateKey);
        const std::optional<engine::DateTime> saved = engine::DateTime::Parse(text);
        if (!saved || *saved > now) {
            // Read as a claim made now: no day is granted twice, and tomorrow advances as usual.
            engine::log::Warn("SignInController: the last sign-in date '{}' {}; read and stored as {}", text,
                              saved ? "lies ahead of the clock" : "does not parse", now.ToString());
            _lastSignInDate = now;
            if (engine::PrefStore* store = Prefs(*this)) store->SetString(DateKey, now.ToString());
        } else {
            _lastSignInDate = *saved;
        }
    }
    CheckSign();
}

// Advances one day when the current day is claimed and the clock has reached a later calendar day.
// A claim at 23:50 advances at 00:10, though just 20 minutes have passed. An unclaimed day waits,
// and staying away for several days still moves the index by one.
bool SignInController::CheckSign()
{
    const engine::DateTime now = Now();
    if (engine::DateTime::SecondsBetween(_lastSignInDate, now) <= 0 || CommonTools::IsSameDay(_lastSignInDate, now) ||
        !_hasSignIn)
        return false;
    // Has to be cleared before SetCurSignItem below, which calls CheckSign again: with the flag
    // still set and the date unchanged, the two would call each other without end.
    _hasSignIn = false;
    SaveInt(CurrentDayKey, 0);
    ++_curSignInIndex;
    SaveInt(IndexKey, _curSignInIndex);
    SetCurSignItem();
    return true;
}

int SignInController::_curSignInDays() const
{
    // The cycle is this controller's own table (the rows counted across every table read while the
    // game runs would count a second read twice).
    const int total = static_cast<int>(_dicSignDatas.size());
    // With 7 rows, index 8 gives day 1, while 14 leaves 0, which stands for the last day, 7. An
    // empty table returns the index itself and avoids a division by zero.
    const int r = total == 0 ? _curSignInIndex : _curSignInIndex % total;
    return r == 0 ? total : r;
}

// With 7 items, index 7 is finished once its day is claimed, and index 8 is finished in any case.
// A repeating sign-in has no end.
bool SignInController::IsFinish() const
{
    if (canRepeat) return false;
    const int count = static_cast<int>(_listSignInItems.size());
    return count < _curSignInIndex || (count == _curSignInIndex && _hasSignIn);
}

void SignInController::SetAllClaimed()
{
    for (const engine::Ref<SignInItem>& item : _listSignInItems) {
        if (!item) continue;
        item->IsActive = false;
        item->HasSign = true;
        item->Refresh();
    }
    // Without a current item, Click and MultiClick have nothing to act on.
    _curSignInItem = nullptr;
}

void SignInController::SetCurSignItem()
{
    // The index has run past the last item, as 8 does with 7 items, so no day is left to offer.
    if (!canRepeat && static_cast<int>(_listSignInItems.size()) < _curSignInIndex) {
        SetAllClaimed();
        return;
    }
    // The day change applies first; when it advances it has set the items itself.
    if (CheckSign()) return;
    const int d = _curSignInDays();
    // Cleared first, so that an item from an earlier day does not stay current when none matches.
    _curSignInItem = nullptr;
    for (std::size_t k = 0; k < _listSignInItems.size(); ++k) {
        SignInItem* item = _listSignInItems[k].Get();
        if (!item) continue;
        const int day = static_cast<int>(k) + 1;
        item->IsActive = day == d;
        // Days before the current one count as claimed. When a repeating cycle of 7 reaches index
        // 8, d is 1 again and the marks of days 2 to 7 are cleared.
        item->HasSign = day < d || (day == d && _hasSignIn);
        item->Refresh();
        if (day == d) _curSignInItem = item;
    }
}

void SignInController::Show()
{
    // The day change first: the day after the last day's claim, the finished sign-in stays closed.
    InitDate();
    if (!canRepeat && static_cast<int>(_listSignInItems.size()) < _curSignInIndex) {
        SetAllClaimed();
        return;
    }
    // Noted before HideMiniVideo below, so that Hide can bring the mini video back if it was
    // showing.
    showMiniVideo = QvCanvas::IsShowingMiniVideo;
    GetGameObject()->SetActive(true);
    // The button for the multiple claim appears only when its video is ready at this moment.
    if (_btnMultiClick) _btnMultiClick->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_SignIn, false));
    QvCanvas::HideMiniVideo();
    QvCanvas::ShowNative(nativeRect.Get());
}

void SignInController::Hide()
{
    GetGameObject()->SetActive(false);
    QvCanvas::HideNative();
    if (showMiniVideo) QvCanvas::ShowMiniVideo();
}

bool SignInController::IsShown() const
{
    return GetGameObject()->IsActiveInHierarchy();
}

void SignInController::Click()
{
    if (_hasSignIn) {
        QvCanvas::ShowTips(TipClaimed);
        return;
    }
    // The claim is not recorded here but in Sign, reached through the callback that Init gave the
    // item.
    if (SignInItem* item = _curSignInItem.Get()) item->OnClick();
}

void SignInController::MultiClick()
{
    if (_hasSignIn) {
        QvCanvas::ShowTips(TipClaimed);
        return;
    }
    if (!_curSignInItem) return;
    // The video may end after this controller is gone, so its callback holds a Ref that it can
    // test and not a bare pointer.
    engine::Ref<SignInController> self = this;
    _gate.ShowVideo(SDKManager::Vi_SignIn, [self] {
        // The day may have been claimed, or have changed, while the video played.
        if (!self || self->_hasSignIn || !self->_curSignInItem) return;
        self->_curSignInItem->MultipleOnClick();
    });
}

void SignInController::ClickTrigger(const BaseDataContent& data)
{
    Sign(data);
}

void SignInController::MultiClickTrigger(const BaseDataContent& data)
{
    Sign(data);
}

// Records the claim in the same way for both kinds. The index stays where it is, since CheckSign
// advances it on a later day.
void SignInController::Sign(const BaseDataContent&)
{
    if (SignInItem* item = _curSignInItem.Get()) item->SetSignState();
    // Read once, so that the stored date and the one in memory agree.
    const engine::DateTime now = Now();
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetString(DateKey, now.ToString());
    _lastSignInDate = now;
    _hasSignIn = true;
    SaveInt(CurrentDayKey, 1);
    // Invoked last, so that listeners already find the day claimed and saved.
    ClickHandler.Invoke();
}

void SignInController::RemapRefs(const engine::RefRemap& remap)
{
    remap(pfSignInItem);
    remap(_itemNode);
    for (engine::Ref<SignInItem>& item : _listSignInItems) remap(item);
    remap(_btnClick);
    remap(_btnMultiClick);
    remap(_btnClose);
    remap(nativeRect);
    remap(_curSignInItem);
}
