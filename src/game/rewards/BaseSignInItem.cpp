/*
 * Handles a sign-in claim: the doubling flag is set before IssueBonus, where an override can read
 * it, then the matching callback runs.
 */
#include "game/rewards/BaseSignInItem.h"

void BaseSignInItem::Init(const SignInDataContent& dataContent, SignInItemCallBack callBack)
{
    _data = dataContent;
    _callBack = std::move(callBack);
}

void BaseSignInItem::OnClick()
{
    _isMultiple = false;
    IssueBonus();
    _callBack.ClickCallBack(_data);
}

void BaseSignInItem::MultipleOnClick()
{
    _isMultiple = true;
    IssueBonus();
    _callBack.MultiClickBallBack(_data);
}
