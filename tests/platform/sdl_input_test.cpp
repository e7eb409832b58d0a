// SDL's keyboard and text events as the engine's input, built as SDL would deliver them.
#include "platform/sdl/sdl_input.h"
#include "engine/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::InputState;
using engine::Key;
using engine::TextEditEvent;

SDL_Event KeyEvent(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event EditingEvent(const char* utf8, int start) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    e.edit.start = start;
    return e;
}

}  // namespace

TEST(SdlInput, KeysReachTheEngineWithBothShiftsApartAndRepeatsOnlyAsEdits) {
    platform::SdlInput sdl;
    InputState in;
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    const Case cases[] = {
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_TAB, Key::Tab},
        {SDLK_RETURN, Key::Return},    {SDLK_KP_ENTER, Key::Return},   {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},    {SDLK_HOME, Key::Home},         {SDLK_END, Key::End},
        {SDLK_LEFT, Key::LeftArrow},   {SDLK_RIGHT, Key::RightArrow},  {SDLK_e, Key::E},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sdl.Feed(KeyEvent(c.code, true), in));
        EXPECT_TRUE(in.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        EXPECT_FALSE(c.key == Key::LeftShift && in.GetKey(Key::RightShift));
        EXPECT_FALSE(c.key == Key::RightShift && in.GetKey(Key::LeftShift));
        in.BeginFrame();
        sdl.Feed(KeyEvent(c.code, true, true), in);  // held: a repeat
        EXPECT_FALSE(in.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        ASSERT_EQ(in.TextEditEvents().size(), 1u) << SDL_GetKeyName(c.code);
        EXPECT_EQ(in.TextEditEvents()[0].key, c.key);
        sdl.Feed(KeyEvent(c.code, false), in);
        EXPECT_TRUE(in.GetKeyUp(c.key));
        in.BeginFrame();
    }
}

TEST(SdlInput, TypedTextAndTheImeCompositionKeepTheirOrderAndBytes) {
    platform::SdlInput sdl;
    InputState in;
    sdl.Feed(EditingEvent("ce", 2), in);
    EXPECT_EQ(in.Composition(), "ce");
    EXPECT_EQ(in.CompositionCursor(), 2);
    sdl.Feed(EditingEvent("", 0), in);
    sdl.Feed(TextEvent("č"), in);
    sdl.Feed(KeyEvent(SDLK_LEFT, true), in);
    sdl.Feed(TextEvent("ř"), in);
    EXPECT_EQ(in.Composition(), "");
    EXPECT_EQ(in.TypedText(), "čř");
    const std::vector<TextEditEvent>& events = in.TextEditEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text, "č");
    EXPECT_EQ(events[1].key, Key::LeftArrow);
    EXPECT_EQ(events[2].text, "ř");

    // A full buffer without its terminating NUL is read to its end and no further.
    SDL_Event full{};
    full.type = SDL_TEXTINPUT;
    std::memset(full.text.text, 'a', sizeof full.text.text);
    in.BeginFrame();
    sdl.Feed(full, in);
    EXPECT_EQ(in.TypedText(), std::string(sizeof full.text.text, 'a'));
}

TEST(SdlInput, TextInputIsOnExactlyWhileTheEngineAsksForIt) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platform::SdlInput sdl;
    sdl.SetGeometry(600, 1.0f);
    InputState in;
    SDL_StartTextInput();  // as SDL leaves it when a window opens
    sdl.SyncTextInput(in);
    EXPECT_FALSE(SDL_IsTextInputActive());
    in.StartTextInput();
    in.SetTextInputArea(engine::Rect{100, 200, 2, 24});
    sdl.SyncTextInput(in);
    EXPECT_TRUE(SDL_IsTextInputActive());
    in.StopTextInput();
    sdl.SyncTextInput(in);
    EXPECT_FALSE(SDL_IsTextInputActive());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
