// The desktop's clipboard: the result line put on a real X display's clipboard through SDL, and
// read back from it; without a window, a refusal rather than a crash.
#include "platform/sdl/sdl_clipboard.h"
#include "engine/clipboard.h"
#include "platform/flavour.h"
#include "platform/sdl/video.h"
#include "support/child_failures.h"
#include "support/own_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

void CopyThroughAWindow() {
    std::string error;
    auto video = platform::Video::CreateWindowed("Dějiny v kartách test", 320, 240, &error);
    ASSERT_TRUE(video) << error;
    platform::InstallClipboard();
    const std::string line = "Dějiny v kartách – Od roku 1900 po dnešek: 150 bodů, 5 karet správně, nejdelší série 5";
    ASSERT_TRUE(engine::Clipboard::Write(line));
    ASSERT_TRUE(SDL_HasClipboardText());
    char* back = SDL_GetClipboardText();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back), line);
    SDL_free(back);
    engine::Clipboard::SetWriter({});
}

TEST(SdlClipboard, TheResultLineGoesOnTheDisplaysClipboardWhole) {
    testing_support::OwnDisplay display(testing_support::OwnDisplay::Reuse::Never);
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb to make a display";
    // In a child process, as the window tests do: the display's client libraries keep
    // allocations to the end, which the leak checker would report as ours.
    EXPECT_EXIT(
        {
            CopyThroughAWindow();
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SdlClipboard, WithoutAWindowNothingIsCopiedAndTheCallerIsTold) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(platform::SdlWriteClipboard("Dějiny v kartách: 10 bodů"));
}

}  // namespace
