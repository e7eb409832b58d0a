// Real pixels: an engine scene drawn by SDL's software renderer into a headless picture.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/video.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <tuple>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBackground{51, 102, 153};  // the cameras' clear colour below
constexpr Color kBackgroundColor{0.2f, 0.4f, 0.6f, 1.0f};

class HeadlessVideoTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;
    engine::Engine engine;
    std::unique_ptr<platform::Video> video;
    Camera* camera = nullptr;

    void SetUp() override {
        std::string error;
        video = platform::Video::CreateHeadless(kWidth, kHeight, &error);
        ASSERT_TRUE(video) << error;
        engine.Render().SetDevice(&video->Device());
        camera = &MakeCamera("Main Camera", {0, 0, -10}, 0);
    }
    void TearDown() override { engine.Render().SetDevice(nullptr); }

    Camera& MakeCamera(const std::string& name, Vector3 position, float depth) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = 5;  // 10 units high: 24 pixels a unit
        c.backgroundColor = kBackgroundColor;
        c.depth = depth;
        return c;
    }
    SpriteRenderer& Square(Vector3 position, float side, Color color, int order = 0) {
        GameObject& o = engine.CreateObject("square");
        o.GetTransform().SetLocalPosition(position);
        SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
        s.sprite = engine::Sprite{};
        s.size = Vector2(side, side);
        s.color = color;
        s.sortingOrder = order;
        return s;
    }
    void Frame() {
        engine.Step(1.0 / 60);
        video->Present();
        ASSERT_TRUE(video->Device().ReadPixels({0, 0, kWidth, kHeight}, pixels));
    }
    // Device pixels: x from the left, y from the top.
    Rgb At(int x, int y) const {
        const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    std::vector<uint8_t> pixels;
};

TEST_F(HeadlessVideoTest, RedSpriteAtTheCameraCentreIsRedAtTheScreenCentreOnly) {
    Square({0, 0, 0}, 2, Color(1, 0, 0, 1));  // 48 pixels square around the centre
    Frame();
    EXPECT_EQ(At(160, 120), kRed);
    EXPECT_EQ(At(160 - 22, 120 - 22), kRed);
    EXPECT_EQ(At(160 + 22, 120 + 22), kRed);
    for (auto [x, y] : {std::pair{5, 5}, {314, 234}, {160, 120 - 30}, {160 + 30, 120}, {160 - 30, 120}, {160, 150}})
        EXPECT_EQ(At(x, y), kBackground) << x << "," << y;
}

TEST_F(HeadlessVideoTest, WorldUpIsScreenUpAndTexturesKeepTheirOrientation) {
    // 2x2 texture: red, green over blue, white. Stretched over a 4 unit square at (2, 2).
    const engine::TextureId texture =
        engine::Textures::Create(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    GameObject& o = engine.CreateObject("quadrants");
    o.GetTransform().SetLocalPosition({2, 2, 0});
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sprite = engine::Sprite{texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f};
    s.size = Vector2(4, 4);
    Frame();
    // The square spans x 160..256 and y (from the top) 24..120.
    EXPECT_EQ(At(184, 48), kRed);
    EXPECT_EQ(At(232, 48), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(184, 96), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(232, 96), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(184, 144), kBackground);  // below the world origin: nothing
}

TEST(HeadlessVideo, PicturesTurnedByQuarterTurnsShowTurned) {
    // Quadrants red, green over blue, white, drawn pixel for pixel (which SDL's software renderer
    // copies as a plain rectangle when the corners line up) on an overlay canvas, turned
    // counter-clockwise. On a large screen the turned corners line up exactly.
    constexpr int w = 1280, h = 720, side = 100;
    std::string error;
    auto video = platform::Video::CreateHeadless(w, h, &error);
    ASSERT_TRUE(video) << error;
    engine::Engine engine;
    engine.SetScreenSize(w, h);
    engine.Render().SetDevice(&video->Device());
    std::vector<uint8_t> quadrants;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool right = x >= side / 2, bottom = y >= side / 2;
            const Rgb c =
                bottom ? (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255}) : (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0});
            quadrants.insert(quadrants.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        }
    }
    const engine::TextureId texture = engine::Textures::Create(side, side, std::move(quadrants));
    GameObject& canvas = engine.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& image = engine.CreateObject("image", &canvas.GetTransform());
    // Over x 480..580 and, from the top, y 360..460.
    image.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, {side, side}, {-110, -50});
    image.AddComponent<engine::Image>().sprite = engine::Sprite{texture, {0, 0, side, side}};
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Turn {
        float degrees;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    std::vector<uint8_t> pixels;
    auto at = [&](int x, int y) {
        const size_t i = (size_t(y) * w + size_t(x)) * 4;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    for (const Turn& t : {Turn{0, red, green, blue, white}, Turn{90, green, white, red, blue},
                          Turn{180, white, blue, green, red}, Turn{270, blue, red, white, green}}) {
        image.GetTransform().SetLocalEulerAngles({0, 0, t.degrees});
        engine.Step(1.0 / 60);
        video->Present();
        ASSERT_TRUE(video->Device().ReadPixels({0, 0, w, h}, pixels));
        EXPECT_TRUE(Near(at(505, 385), t.topLeft)) << t.degrees;
        EXPECT_TRUE(Near(at(555, 385), t.topRight)) << t.degrees;
        EXPECT_TRUE(Near(at(505, 435), t.bottomLeft)) << t.degrees;
        EXPECT_TRUE(Near(at(555, 435), t.bottomRight)) << t.degrees;
    }
    engine.Render().SetDevice(nullptr);
}

TEST_F(HeadlessVideoTest, TexturedSpriteIsTintedByItsColour) {
    // Texels (200, 100, 40) and (255, 255, 255) side by side, tinted by (0.5, 1, 0.25).
    const engine::TextureId texture = engine::Textures::Create(2, 1, {200, 100, 40, 255, 255, 255, 255, 255});
    GameObject& o = engine.CreateObject("tinted");
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sprite = engine::Sprite{texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f};
    s.size = Vector2(4, 2);  // x 112..208, y 96..144
    s.color = Color(0.5f, 1, 0.25f, 1);
    Frame();
    EXPECT_TRUE(Near(At(136, 120), Rgb{100, 100, 10})) << At(136, 120);
    EXPECT_TRUE(Near(At(184, 120), Rgb{128, 255, 64})) << At(184, 120);
    // Half transparent, the tinted texel lies halfway over the background.
    s.color = Color(0.5f, 1, 0.25f, 0.5f);
    Frame();
    EXPECT_TRUE(Near(At(136, 120), Rgb{76, 101, 82})) << At(136, 120);
}

TEST(HeadlessVideo, LargePictureStretchedOverAWideScreenShowsEveryTexelInPlace) {
    // A full-screen table picture is this shape: large, scaled down, on two big triangles.
    constexpr int sw = 1280, sh = 720;
    std::string error;
    auto wide = platform::Video::CreateHeadless(sw, sh, &error);
    ASSERT_TRUE(wide) << error;
    engine::Engine engine;
    engine.Render().SetDevice(&wide->Device());
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 5;

    // The shipped table picture, compared texel for pixel (it has soft edges and see-through corners).
    const auto table = engine::Sprite::Load("art/table");
    ASSERT_TRUE(table);
    const engine::TextureData* data = engine::Textures::Get(table->texture);
    GameObject& o = engine.CreateObject("table");
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sprite = table;
    s.size = Vector2(160.0f / 9.0f, 10.0f);  // exactly the 16:9 view
    engine.Step(1.0 / 60);
    wide->Present();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(wide->Device().ReadPixels({0, 0, sw, sh}, pixels));
    int wrong = 0;
    for (int y = 4; y < sh; y += 16)
        for (int x = 4; x < sw; x += 16) {
            const uint8_t* got = &pixels[(size_t(y) * sw + size_t(x)) * 4];
            const int tx = x * data->width / sw, ty = y * data->height / sh;
            const uint8_t* want = &data->rgba[(size_t(ty) * size_t(data->width) + size_t(tx)) * 4];
            if (want[3] < 250) continue;  // blended with the background there
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(got[c]) - int(want[c])));
            if (diff > 40) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels that do not show the picture's texel at their place";
    engine.Render().SetDevice(nullptr);
}

TEST_F(HeadlessVideoTest, ACameraSkipsWhatLiesWhollyOutsideItsViewAndDrawsWhatReachesIn) {
    // The view is 10 units high and 13.3 wide around the origin.
    Square({0, 0, 0}, 2, Color(1, 0, 0, 1));
    Square({20, 0, 0}, 2, Color(0, 1, 0, 1));     // far to the right: not seen
    Square({7.3f, 0, 0}, 2, Color(0, 0, 1, 1));   // across the right edge: its left part is seen
    Square({0, -5.9f, 0}, 2, Color(1, 1, 0, 1));  // across the bottom edge
    Frame();
    EXPECT_EQ(engine.Render().LastFrameStats().culledOutside, 1);
    EXPECT_EQ(engine.Render().LastFrameItems(*camera).size(), 3u);
    EXPECT_EQ(At(160, 120), kRed);
    EXPECT_EQ(At(318, 120), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(160, 238), (Rgb{255, 255, 0}));

    // A turned camera's view is not a box of the world's plane: it skips nothing.
    camera->GetTransform().SetLocalEulerAngles({0, 0, 30});
    Frame();
    EXPECT_EQ(engine.Render().LastFrameStats().culledOutside, 0);
    EXPECT_EQ(engine.Render().LastFrameItems(*camera).size(), 4u);
}

TEST_F(HeadlessVideoTest, SortingOrderBeatsDepthOnScreen) {
    Square({0, 0, 5}, 4, Color(0, 1, 0, 1), 1);  // farther, but drawn later
    Square({0, 0, -5}, 2, Color(1, 0, 0, 1), 0);
    Frame();
    EXPECT_EQ(At(160, 120), (Rgb{0, 255, 0}));
}

TEST_F(HeadlessVideoTest, HalfTransparentSpritesBlend) {
    Square({0, 0, 0}, 2, Color(1, 1, 1, 0.5f));
    Frame();
    EXPECT_TRUE(Near(At(160, 120), Rgb{153, 178, 204})) << At(160, 120);
}

TEST_F(HeadlessVideoTest, CamerasDrawIntoTheirViewportRectangles) {
    // A second camera in the bottom-right quarter, looking at another part of the world.
    Camera& corner = MakeCamera("corner", {100, 0, -10}, 1);
    corner.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    corner.backgroundColor = Color(0, 1, 0, 1);
    Square({100, 0, 0}, 2, Color(1, 0, 0, 1));          // only the corner camera sees it
    Square({100, 0, 0.5f}, 40, Color(1, 1, 0, 1), -1);  // large: must not spill out of the corner
    Frame();
    // The corner covers x 160..320, y (from the top) 120..240; its centre is (240, 180).
    EXPECT_EQ(At(240, 180), kRed);
    EXPECT_EQ(At(170, 230), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(80, 60), kBackground);
    EXPECT_EQ(At(240, 60), kBackground);
    EXPECT_EQ(At(80, 180), kBackground);
    EXPECT_EQ(At(159, 180), kBackground);
    EXPECT_EQ(At(240, 119), kBackground);
}

TEST_F(HeadlessVideoTest, CameraThatDoesNotClearDrawsOverTheOneBelow) {
    Camera& over = MakeCamera("over", {0, 0, -10}, 1);
    over.clearFlags = Camera::ClearFlags::DepthOnly;
    over.orthographicSize = 10;  // the same square, half as big
    Square({0, 0, 0}, 4, Color(1, 0, 0, 1));
    Frame();
    // Drawn by the first camera as 96 pixels, by the second as 48 on top: the same red.
    EXPECT_EQ(At(160 + 40, 120), kRed);
    EXPECT_EQ(At(160 + 60, 120), kBackground);
}

// A screen-space quad, the way screen canvases draw: pixels with the origin bottom-left.
class OverlayQuad : public engine::Renderable {
public:
    engine::DrawSpace Space() const override { return engine::DrawSpace::ScreenOverlay; }
    void CollectDraw(engine::DrawList& list, const Camera*) override {
        engine::DrawItem item;
        item.space = engine::DrawSpace::ScreenOverlay;
        const Color c(1, 0, 1, 1);
        const engine::DrawVertex a{{0, 0, 0}, {0, 0}, c}, b{{40, 0, 0}, {1, 0}, c}, d{{40, 20, 0}, {1, 1}, c},
            e{{0, 20, 0}, {0, 1}, c};
        item.vertices = {a, b, d, a, d, e};
        list.Add(std::move(item));
    }
};

TEST_F(HeadlessVideoTest, OverlayDrawsOverTheCamerasFromTheBottomLeft) {
    Square({-140 / 24.0f, -100 / 24.0f, 0}, 4, Color(1, 0, 0, 1), 100);
    engine.CreateObject("overlay").AddComponent<OverlayQuad>();
    Frame();
    EXPECT_EQ(At(10, 230), (Rgb{255, 0, 255}));
    EXPECT_EQ(At(39, 220), (Rgb{255, 0, 255}));
    EXPECT_EQ(At(10, 210), kRed);  // the world square, above the overlay's 20 pixels
    EXPECT_EQ(At(50, 230), kRed);
}

TEST_F(HeadlessVideoTest, PostProcessingChangesThePictureOnlyWhileOn) {
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    auto& post = camera->GetGameObject().AddComponent<engine::PostProcessing>();
    post.SetEnabled(false);
    Frame();
    const Rgb plainCentre = At(160, 120), plainCorner = At(2, 2);
    EXPECT_EQ(plainCentre, plainCorner);

    post.SetEnabled(true);
    Frame();
    const Rgb centre = At(160, 120), corner = At(2, 2);
    EXPECT_GT(centre.r, centre.b + 5) << centre;  // warmer
    EXPECT_LT(corner.r + corner.g + corner.b, centre.r + centre.g + centre.b - 60) << corner << " vs " << centre;
    EXPECT_NE(centre, plainCentre);

    post.vignette = 1;
    post.warmth = 0;
    Frame();
    EXPECT_TRUE(Near(At(160, 120), plainCentre)) << At(160, 120);  // the middle is left alone
    EXPECT_LT(At(2, 2).r, 20);                                     // the corners go dark

    post.SetEnabled(false);
    Frame();
    EXPECT_EQ(At(160, 120), plainCentre);
    EXPECT_EQ(At(2, 2), plainCorner);
}

TEST_F(HeadlessVideoTest, PostProcessingStaysInsideItsCamerasViewport) {
    camera->rect = {0, 0, 0.5f, 1};
    camera->GetGameObject().AddComponent<engine::PostProcessing>().vignette = 1;
    Camera& right = MakeCamera("right", {0, 0, -10}, 1);
    right.rect = {0.5f, 0, 0.5f, 1};
    Frame();
    EXPECT_LT(At(158, 2).r, 20);         // the left view's top-right corner is dark
    EXPECT_EQ(At(162, 2), kBackground);  // the right view's top-left is untouched
}

TEST_F(HeadlessVideoTest, ScreenshotIsAPngOfThePicture) {
    Square({0, 0, 0}, 2, Color(1, 0, 0, 1));
    Square({4, 3, 0}, 1, Color(1, 1, 1, 1));
    camera->GetGameObject().AddComponent<engine::PostProcessing>();
    Frame();
    const testing_support::TempDir folder;
    const std::string path = folder.File("shot.png");
    std::string error;
    ASSERT_TRUE(video->SaveScreenshot(path, &error)) << error;

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const std::vector<uint8_t> decoded(png, png + size_t(w) * size_t(h) * 4);
    stbi_image_free(png);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 5) {
            const size_t i = (size_t(y) * w + x) * 4;
            ASSERT_EQ((Rgb{decoded[i], decoded[i + 1], decoded[i + 2]}), At(x, y)) << x << "," << y;
            ASSERT_EQ(decoded[i + 3], 255);
        }
}

TEST_F(HeadlessVideoTest, ScreenshotToAFolderThatIsNotThereFailsWithAReason) {
    Frame();
    std::string error;
    EXPECT_FALSE(video->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

// Frames drawn only when asked for: the lists are built every frame, the picture only on request,
// and then as the frame that built them saw it.
TEST_F(HeadlessVideoTest, OnRequestTheDeviceDrawsNothingUntilAFrameIsAskedFor) {
    engine.Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    Square({0, 0, 0}, 2, Color(1, 0, 0, 1));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(At(160, 120), (Rgb{0, 0, 0})) << "the picture was drawn without being asked for";
    EXPECT_EQ(engine.Render().LastFrameStats().worldItems, 1) << "the lists must still be built";
    EXPECT_EQ(engine.Render().LastFrameStats().drawCalls, 0);

    engine.Render().DrawLastFrame();
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, kWidth, kHeight}, pixels));
    EXPECT_EQ(At(160, 120), kRed);
    EXPECT_EQ(At(5, 5), kBackground);
    EXPECT_GT(engine.Render().LastFrameStats().drawCalls, 0);
}

TEST(HeadlessVideo, AFrameDrawnOnRequestIsThePictureEveryFrameDrawingGives) {
    // The same scene twice, one engine after the other: drawn every frame, and only on request.
    auto picture = [](engine::DeviceDrawing drawing) {
        constexpr int w = 320, h = 240;
        std::string error;
        auto video = platform::Video::CreateHeadless(w, h, &error);
        EXPECT_TRUE(video) << error;
        std::vector<uint8_t> rgba;
        if (!video) return rgba;
        engine::Engine engine;
        engine.Render().SetDevice(&video->Device());
        engine.Render().SetDeviceDrawing(drawing);
        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.orthographicSize = 5;
        camera.backgroundColor = kBackgroundColor;
        cameraObject.AddComponent<engine::PostProcessing>();
        for (auto [position, side, color] : {std::tuple{Vector3{0, 0, 0}, 2.0f, Color(1, 0, 0, 1)},
                                             {Vector3{3, 2, 0}, 1.5f, Color(1, 1, 1, 0.5f)},
                                             {Vector3{-4, -1, 0}, 3.0f, Color(0, 1, 0, 0.8f)}}) {
            GameObject& o = engine.CreateObject("square");
            o.GetTransform().SetLocalPosition(position);
            SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
            sprite.sprite = engine::Sprite{};
            sprite.size = Vector2(side, side);
            sprite.color = color;
        }
        engine.CreateObject("overlay").AddComponent<OverlayQuad>();
        for (int i = 0; i < 2; ++i) engine.Step(1.0 / 60);
        if (drawing == engine::DeviceDrawing::OnRequest) engine.Render().DrawLastFrame();
        EXPECT_TRUE(video->Device().ReadPixels({0, 0, w, h}, rgba));
        engine.Render().SetDevice(nullptr);
        return rgba;
    };
    const std::vector<uint8_t> everyFrame = picture(engine::DeviceDrawing::EveryFrame);
    const std::vector<uint8_t> onRequest = picture(engine::DeviceDrawing::OnRequest);
    ASSERT_FALSE(everyFrame.empty());
    EXPECT_TRUE(everyFrame == onRequest) << "the frame drawn on request differs from the one drawn every frame";
}

TEST_F(HeadlessVideoTest, AFrameDrawnLaterShowsWhatItsCamerasSawThen) {
    engine.Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    SpriteRenderer& square = Square({0, 0, 0}, 2, Color(1, 0, 0, 1));
    Frame();
    // After the frame: the camera moves away, the square turns green and is switched off, the
    // background changes.
    camera->GetTransform().SetLocalPosition({50, 0, -10});
    camera->backgroundColor = Color(0, 0, 1, 1);
    square.color = Color(0, 1, 0, 1);
    square.SetEnabled(false);
    engine.Render().DrawLastFrame();
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, kWidth, kHeight}, pixels));
    EXPECT_EQ(At(160, 120), kRed);
    EXPECT_EQ(At(5, 5), kBackground);
}

TEST_F(HeadlessVideoTest, AFrameDrawnOnRequestLeavesNothingOfAnOlderOneWhereNoCameraDraws) {
    engine.Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    Frame();
    engine.Render().DrawLastFrame();
    camera->rect = {0, 0, 0.5f, 1};  // the right half is nobody's now
    Frame();
    engine.Render().DrawLastFrame();
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, kWidth, kHeight}, pixels));
    EXPECT_EQ(At(80, 120), kBackground);
    EXPECT_EQ(At(240, 120), (Rgb{0, 0, 0}));
}

// Paints the whole screen in a colour on the device before its camera draws, as a camera that
// blacks out the bars beside its picture does.
class PaintBeforeCamera : public engine::Component {
public:
    Color color{0, 0, 0, 1};
    void OnPreRender() override {
        engine::RenderDevice* device = GetEngine().Render().Device();
        if (!device) return;
        const engine::DeviceRect whole{0, 0, device->Width(), device->Height()};
        device->SetClip(whole);
        device->Clear(whole, color);
    }
};

TEST(HeadlessVideo, WhatACamerasHookPaintsComesJustBeforeThatCameraEitherWay) {
    // A full-screen camera, then a small one whose hook paints the whole screen yellow first: the
    // yellow covers the first camera's picture and lies under the second's.
    auto picture = [](engine::DeviceDrawing drawing) {
        std::string error;
        auto video = platform::Video::CreateHeadless(320, 240, &error);
        EXPECT_TRUE(video) << error;
        std::vector<uint8_t> rgba;
        if (!video) return rgba;
        engine::Engine engine;
        engine.Render().SetDevice(&video->Device());
        engine.Render().SetDeviceDrawing(drawing);
        for (int depth : {0, 1}) {
            GameObject& o = engine.CreateObject("camera");
            o.GetTransform().SetLocalPosition({0, 0, -10});
            Camera& c = o.AddComponent<Camera>();
            c.orthographicSize = 5;
            c.depth = float(depth);
            c.backgroundColor = depth == 0 ? kBackgroundColor : Color(1, 0, 0, 1);
            if (depth == 1) {
                c.rect = {0.5f, 0.5f, 0.5f, 0.5f};
                o.AddComponent<PaintBeforeCamera>().color = Color(1, 1, 0, 1);
            }
        }
        engine.Step(1.0 / 60);
        // Read through the engine's own view of the device: a frame not drawn yet is drawn now.
        EXPECT_TRUE(engine.Render().Device()->ReadPixels({0, 0, 320, 240}, rgba));
        engine.Render().SetDevice(nullptr);
        return rgba;
    };
    for (engine::DeviceDrawing drawing : {engine::DeviceDrawing::EveryFrame, engine::DeviceDrawing::OnRequest}) {
        const std::vector<uint8_t> rgba = picture(drawing);
        ASSERT_EQ(rgba.size(), size_t(320 * 240 * 4));
        auto at = [&](int x, int y) {
            const size_t i = (size_t(y) * 320 + size_t(x)) * 4;
            return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
        };
        const char* how = drawing == engine::DeviceDrawing::EveryFrame ? "every frame" : "on request";
        EXPECT_EQ(at(40, 200), (Rgb{255, 255, 0})) << how;  // the first camera's picture, painted over
        EXPECT_EQ(at(240, 60), kRed) << how;                // the second camera, over the paint
    }
}

TEST(HeadlessVideo, NeedsNoDisplayAndRefusesImpossibleSizes) {
    // Whatever the test machine has, a headless picture must not look for a display.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    std::string error;
    auto video = platform::Video::CreateHeadless(64, 48, &error);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->DrawableSize(), (std::pair{64, 48}));
    EXPECT_EQ(video->Window(), nullptr);
    EXPECT_EQ(video->Device().Width(), 64);

    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
        error.clear();
        EXPECT_FALSE(platform::Video::CreateHeadless(w, h, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
