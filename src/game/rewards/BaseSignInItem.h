#pragma once

#include "game/core/NVBehaviour.h"
#include "game/data/SignInDataContent.h"
#include "game/rewards/SignInItemCallBack.h"

// One day of the sign-in: its row of the table and how its claim reports back. A claim (OnClick,
// or MultipleOnClick for the doubled claim) issues the day's rewards, then tells the controller.
// IsActive marks the current day, HasSign a claimed one.
//
// Lifecycle: Init(data, callBack) before the first claim.
class BaseSignInItem : public NVBehaviour {
public:
    bool IsActive = false;
    bool HasSign = false;

    virtual void Init(const SignInDataContent& dataContent, SignInItemCallBack callBack);
    virtual void IssueBonus() {}
    virtual void MultipleOnClick();
    virtual void OnClick();
    virtual void SetSignState() {}
    virtual void SetUnsignState() {}

    const SignInDataContent& Data() const { return _data; }

protected:
    SignInDataContent _data;
    SignInItemCallBack _callBack;
    bool _isMultiple = false;  // the claim in progress is doubled
};
