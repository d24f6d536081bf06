#pragma once

#include <functional>
#include <utility>

class BaseDataContent;

// What a day item tells its controller after a claim: the plain and the doubled claim of its row.
class SignInItemCallBack {
public:
    using Action = std::function<void(const BaseDataContent&)>;

    SignInItemCallBack() = default;
    SignInItemCallBack(Action clickInvoke, Action multiClickInvoke)
        : _clickInvoke(std::move(clickInvoke)), _multiClickInvoke(std::move(multiClickInvoke))
    {
    }

    void ClickCallBack(const BaseDataContent& data) const
    {
        if (_clickInvoke) _clickInvoke(data);
    }
    void MultiClickBallBack(const BaseDataContent& data) const
    {
        if (_multiClickInvoke) _multiClickInvoke(data);
    }

private:
    Action _clickInvoke;
    Action _multiClickInvoke;
};
