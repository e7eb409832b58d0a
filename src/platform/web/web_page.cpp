#include "platform/web/web_page.h"

#include "engine/clipboard.h"
#include "platform/flavour.h"

#include <emscripten.h>

#include <set>

// clang-format off
EM_JS(int, dejiny_page_has, (const char* name), {
    const page = (typeof window !== "undefined") ? window.DejinyPage : undefined;
    return (page && typeof page[UTF8ToString(name)] === "function") ? 1 : 0;
});
EM_JS(void, dejiny_page_ready, (), { window.DejinyPage.ready(); });
EM_JS(void, dejiny_page_show_contest_form, (int score), { window.DejinyPage.showContestForm(score); });
EM_JS(void, dejiny_page_frame, (double ms), { window.DejinyPage.frame(ms); });
EM_JS(void, dejiny_page_scene, (const char* name), { window.DejinyPage.scene(UTF8ToString(name)); });
EM_JS(void, dejiny_page_text_input, (int on, int masked, int x, int y, int w, int h), {
    window.DejinyPage.textInput(!!on, !!masked, x, y, w, h);
});
EM_JS(void, dejiny_page_copy_text, (const char* text), { window.DejinyPage.copyText(UTF8ToString(text)); });
EM_JS(void, dejiny_page_say, (const char* line), { window.DejinyPage.say(UTF8ToString(line)); });
// The name the page's build gave a file (a content-hashed one), written into `out`; 0 when the page
// names none or it does not fit, and the file keeps its own name.
EM_JS(int, dejiny_page_file_url, (const char* name, char* out, int size), {
    const page = (typeof window !== "undefined") ? window.DejinyPage : undefined;
    if (!page || typeof page.fileUrl !== "function") return 0;
    const url = String(page.fileUrl(UTF8ToString(name)) || "");
    if (!url || lengthBytesUTF8(url) + 1 > size) return 0;
    stringToUTF8(url, out, size);
    return 1;
});
EM_JS(void, dejiny_page_log, (const char* level, const char* text), {
    const page = (typeof window !== "undefined") ? window.DejinyPage : undefined;
    const l = UTF8ToString(level);
    const t = UTF8ToString(text);
    if (page && typeof page.log === "function") page.log(l, t);
    else if (l === "error") console.error(t);
    else if (l === "warning") console.warn(t);
    else console.log(t);
});
// clang-format on

namespace platform::web {
namespace {

// A page function the page does not define is reported once, not on every frame.
bool Has(const char* name) {
    if (dejiny_page_has(name)) return true;
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        engine::Debug::LogError(std::string("The hosting page has no DejinyPage.") + name +
                                "; the game goes on without it");
    return false;
}

}  // namespace

void PageReady() {
    if (Has("ready")) dejiny_page_ready();
}

void PageShowContestForm(int score) {
    if (Has("showContestForm")) dejiny_page_show_contest_form(score);
}

void PageFrame(double milliseconds) {
    if (Has("frame")) dejiny_page_frame(milliseconds);
}

void PageScene(const std::string& name) {
    if (Has("scene")) dejiny_page_scene(name.c_str());
}

void PageTextInput(bool editing, bool masked, int x, int y, int width, int height) {
    if (Has("textInput")) dejiny_page_text_input(editing ? 1 : 0, masked ? 1 : 0, x, y, width, height);
}

bool PageCopyText(const std::string& text) {
    if (!Has("copyText")) return false;
    dejiny_page_copy_text(text.c_str());
    return true;
}

void PageSay(const std::string& line) {
    if (Has("say")) dejiny_page_say(line.c_str());
}

std::string PageFileUrl(const std::string& name) {
    char url[512];
    return dejiny_page_file_url(name.c_str(), url, int(sizeof url)) ? std::string(url) : name;
}

PageLogSink::PageLogSink() { engine::Debug::AddSink(this); }
PageLogSink::~PageLogSink() { engine::Debug::RemoveSink(this); }

void PageLogSink::Write(engine::LogLevel level, std::string_view text) {
    const char* name = level == engine::LogLevel::Error     ? "error"
                       : level == engine::LogLevel::Warning ? "warning"
                                                            : "info";
    // The page shows plain text: the rich-text colour tags are the terminal's business.
    dejiny_page_log(name, engine::StripRichText(text).c_str());
}

}  // namespace platform::web

namespace platform {

void InstallClipboard() { engine::Clipboard::SetWriter(web::PageCopyText); }

}  // namespace platform
