#pragma once

namespace Halvorn::Options {

// What the sign-in chains tell the menu: that it may be shown (Ready), and how a sign-in ended
// (UserSigned). The menu passes itself; Services never owns or deletes its receiver, hence the
// protected, non-virtual destructor.
class SignInReceiver {
public:
    virtual void Ready() = 0;
    virtual void UserSigned(bool state) = 0;

protected:
    ~SignInReceiver() = default;
};

}  // namespace Halvorn::Options
