#pragma once
#include <functional>
#include <string>

namespace Halvorn::Core {

// The bridge to the hosting web page's contest form. The game asks through the root
// (Pomvik::ShowContestForm); the page answers with its ContestFormClosed message, which the root
// hands on here. Either way the outcome arrives on IntegrativeContainerEvent, never as a return
// value, so callers are written the same on every platform. Where there is no page (desktop,
// phone), the answer "not shown" is raised at once, before ShowContestForm returns.
class IntegrativeContainer {
public:
    void ShowContestForm(int score);
    // The page's answer: "true" or "false", letter case and blanks around it aside. Anything else
    // is logged as an error and raises nothing; this never throws back into the page's message.
    void ContestFormClosed(const std::string& value);

    // How a web build hands the request to its page (the page-side function that shows the form,
    // given the score); the web platform layer installs it. Not used on other platforms.
    static void SetPageRequest(std::function<void(int score)> showOnPage);

private:
    void ContestFormClosedEvent(bool value);
};

}  // namespace Halvorn::Core
