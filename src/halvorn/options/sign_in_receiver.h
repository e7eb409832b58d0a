#pragma once
// What the sign-in logic tells the menu; the menu implements it, so the sign-in logic never needs
// the menu's own type and its tests can stand a recorder in its place.
namespace Halvorn::Options {

class SignInReceiver {
public:
    virtual void Ready() = 0;
    virtual void UserSigned(bool state) = 0;

protected:
    ~SignInReceiver() = default;
};

}  // namespace Halvorn::Options
