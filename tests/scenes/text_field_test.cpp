// A sign-in form over "1 Home", typed into through SDL's own events as the desktop delivers them.
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "platform/sdl/sdl_input.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using testing_support::GameApp;

constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kHint{0.65f, 0.65f, 0.65f, 1};

engine::InputField& MakeField(engine::Transform& parent, const std::string& name, float y, const std::string& hint) {
    engine::GameObject& o = parent.GetGameObject().GetEngine().CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, {360, 52}, {0, y});
    o.AddComponent<engine::Image>().color = engine::Color::White();
    for (const bool isHint : {false, true}) {
        engine::GameObject& child = o.GetEngine().CreateObject(isHint ? "Placeholder" : "Text", &o.GetTransform());
        engine::RectTransform& rt = child.AddComponent<engine::RectTransform>();
        rt.SetStretched();
        rt.sizeDelta = {-24, -10};
        engine::Text& text = child.AddComponent<engine::Text>();
        text.fontSize = 28;
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = isHint ? kHint : kInk;
        if (isHint) text.text = hint;
    }
    return o.AddComponent<engine::InputField>();
}

// What SDL hands the program for a key and for typed text.
void FeedKey(const platform::SdlInput& sdl, engine::Engine& engine, SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    sdl.Feed(e, engine.Input());
    e.type = SDL_KEYUP;
    sdl.Feed(e, engine.Input());
}

void FeedText(const platform::SdlInput& sdl, engine::Engine& engine, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    sdl.Feed(e, engine.Input());
}

// Pixels of the picture inside a field's rect (screen pixels, origin bottom-left) near a colour.
int PixelsNear(const testing_support::Picture& picture, const engine::RectTransform& rect, engine::Color colour) {
    const auto corners = rect.GetWorldCorners();
    const testing_support::Rgba want{int(colour.r * 255), int(colour.g * 255), int(colour.b * 255)};
    int count = 0;
    for (int y = int(corners[0].y); y < int(corners[2].y); ++y)
        for (int x = int(corners[0].x); x < int(corners[2].x); ++x)
            count += picture.At(x, picture.height - 1 - y).Near(want, 40) ? 1 : 0;
    return count;
}

}  // namespace

TEST(TextField, TypedIntoThroughSdlEventsShowsTextDotsPlaceholderAndCaret) {
    GameApp app({}, GameApp::Picture::Software, 1280, 720);
    app.Start("1 Home");
    app.Step(0.6);  // the cover has lifted
    engine::Engine& engine = app.Engine();
    engine::GameObject& form = engine.CreateObject(*engine.ActiveScene(), "Form");
    form.AddComponent<engine::Canvas>().sortingOrder = 50;
    form.AddComponent<engine::RectTransform>();
    engine::InputField& user = MakeField(form.GetTransform(), "User", 80, "Jméno");
    engine::InputField& password = MakeField(form.GetTransform(), "Password", 0, "Heslo");
    password.password = true;
    engine::InputField& empty = MakeField(form.GetTransform(), "Nick", -80, "Přezdívka");
    platform::SdlInput sdl;
    sdl.SetGeometry(720, 1.0f);
    app.Frames(1);

    app.Click("User");
    ASSERT_TRUE(user.IsEditing());
    sdl.SyncTextInput(engine.Input());
    EXPECT_TRUE(SDL_IsTextInputActive());
    FeedText(sdl, engine, "Eliška");
    FeedText(sdl, engine, " Šťastná");
    app.Frames(1);
    EXPECT_EQ(user.text, "Eliška Šťastná");

    app.Click("Password");
    FeedText(sdl, engine, "tajné");
    FeedKey(sdl, engine, SDLK_BACKSPACE);
    FeedText(sdl, engine, "ě");
    FeedKey(sdl, engine, SDLK_RETURN);
    app.Frames(1);
    EXPECT_EQ(password.text, "tajně");
    EXPECT_EQ(password.textComponent->text, "•••••");
    EXPECT_FALSE(password.IsEditing());  // Enter ended it

    app.Click("User");
    FeedKey(sdl, engine, SDLK_HOME);
    FeedKey(sdl, engine, SDLK_RIGHT);
    FeedKey(sdl, engine, SDLK_DELETE);
    app.Frames(1);
    EXPECT_EQ(user.text, "Eiška Šťastná");
    EXPECT_EQ(user.CaretPosition(), 1);
    EXPECT_EQ(empty.textComponent->text, "");
    EXPECT_TRUE(empty.placeholder->Enabled());

    const testing_support::TempDir folder;
    const std::string png = folder.File("text_field.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(png, &error)) << error;
    if (const char* keep = std::getenv("DEJINY_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "text_field.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    const auto& userRect = *user.GetGameObject().GetComponent<engine::RectTransform>();
    const auto& passwordRect = *password.GetGameObject().GetComponent<engine::RectTransform>();
    const auto& emptyRect = *empty.GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_GT(PixelsNear(*picture, userRect, kInk), 200) << "the name is drawn";
    EXPECT_GT(PixelsNear(*picture, passwordRect, kInk), 60) << "the dots are drawn";
    EXPECT_GT(PixelsNear(*picture, emptyRect, kHint), 100) << "the placeholder is drawn";
    EXPECT_EQ(PixelsNear(*picture, emptyRect, kInk), 0) << "an empty field has no ink and no caret";

    // The caret blinks: half a second later it is off, and the ink it took is gone.
    app.Step(0.6);
    const std::string later = folder.File("text_field_later.png");
    ASSERT_TRUE(app.SaveScreenshot(later, &error)) << error;
    const auto withoutCaret = testing_support::ReadPng(later, &error);
    ASSERT_TRUE(withoutCaret) << error;
    const int caretInk = PixelsNear(*picture, userRect, kInk) - PixelsNear(*withoutCaret, userRect, kInk);
    EXPECT_GE(caretInk, 20) << "a caret two pixels wide and a line high";
    EXPECT_LE(caretInk, 120);

    // Leaving the form: editing ends, and so does the platform's text input.
    app.ClickAt({40, 40});
    EXPECT_EQ(engine.Ui().EditingField(), nullptr);
    sdl.SyncTextInput(engine.Input());
    EXPECT_FALSE(SDL_IsTextInputActive());
}
