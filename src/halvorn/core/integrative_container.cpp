#include "halvorn/core/integrative_container.h"

#include "engine/log.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/events/integrative_container_event.h"
#include "halvorn/tools/boolean_text.h"
#include "halvorn/tools/trace.h"

#include <exception>
#include <string>
#include <utility>

namespace Halvorn::Core {
using Events::IntegrativeContainerEvent;
using Tools::Trace;

namespace {

std::function<void(int)>& PageRequest() {
    static std::function<void(int)> show;
    return show;
}

// Enough of a value the page sent to recognise it in a log line: a page can send anything, of
// any length, with line breaks in it.
std::string Excerpt(const std::string& value) {
    constexpr size_t kLimit = 40;
    std::string out;
    size_t i = 0;
    for (; i < value.size() && out.size() < kLimit; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        out += c < 0x20 || c == 0x7F ? '?' : char(c);
    }
    if (i < value.size()) {
        // Not in the middle of a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

}  // namespace

void IntegrativeContainer::SetPageRequest(std::function<void(int score)> showOnPage) {
    PageRequest() = std::move(showOnPage);
}

void IntegrativeContainer::ShowContestForm(int score) {
    if (AppPlatform::WebGLPlatform()) {
        if (PageRequest()) {
            // The page answers later with its ContestFormClosed message.
            PageRequest()(score);
            return;
        }
        // A web build without its page link would leave the caller waiting for good.
        engine::Debug::LogError("ShowContestForm: this web build has no link to its page; the form is not shown");
        ContestFormClosedEvent(false);
        return;
    }
    Trace::Log("ShowContestForm( " + std::to_string(score) + " )");
    ContestFormClosedEvent(false);
}

void IntegrativeContainer::ContestFormClosed(const std::string& value) {
    const std::optional<bool> shown = Tools::ParseBoolean(value);
    if (!shown) {
        engine::Debug::LogError("ContestFormClosed: the page sent \"" + Excerpt(value) +
                                "\", which is not true or false; nothing is raised");
        return;
    }
    Trace::Log(std::string("ContestFormClosed( ") + (*shown ? "True" : "False") + " )");
    ContestFormClosedEvent(*shown);
}

void IntegrativeContainer::ContestFormClosedEvent(bool value) {
    IntegrativeContainerEvent::Response response;
    response.status = IntegrativeContainerEvent::Status::Ok;
    response.shown = value;
    IntegrativeContainerEvent::InvokeEvent(IntegrativeContainerEvent::Type::ContestFormClosed, response);
}

}  // namespace Halvorn::Core
