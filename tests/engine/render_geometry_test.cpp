// The triangles sprite and line renderers hand to the renderer.
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawVertex;
using engine::GameObject;
using engine::LineRenderer;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

struct Bounds {
    float minX, maxX, minY, maxY;
};

Bounds BoundsOf(const std::vector<DrawVertex>& v) {
    Bounds b{1e9f, -1e9f, 1e9f, -1e9f};
    for (const DrawVertex& d : v) {
        b.minX = std::min(b.minX, d.position.x);
        b.maxX = std::max(b.maxX, d.position.x);
        b.minY = std::min(b.minY, d.position.y);
        b.maxY = std::max(b.maxY, d.position.y);
    }
    return b;
}

// Summed area of the triangles as the unrotated camera sees them (x and y).
float Area(const std::vector<DrawVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class GeometryTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Camera* camera = nullptr;

    GeometryTest() {
        engine.SetScreenSize(400, 300);
        GameObject& o = engine.CreateObject("cam");
        o.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<engine::Camera>();
    }
    const std::vector<DrawItem>& Frame() {
        engine.Step(1.0 / 60);
        return engine.Render().LastFrameItems(*camera);
    }
};

// ---- sprites ------------------------------------------------------------------------------

struct SpriteCase {
    const char* name;
    Vector2 pivot;
    Vector3 position;
    Vector3 scale;
    std::optional<Vector2> size;
    bool flipX, flipY;
    Bounds expected;
    float uAtLeft;  // the texture column drawn at the left edge
    float vAtTop;
};

class SpriteQuadTest : public GeometryTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteQuadTest, QuadFollowsPivotSizeFlipAndTransform) {
    const SpriteCase& c = GetParam();
    const engine::TextureId texture = engine::Textures::Create(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
    GameObject& o = engine.CreateObject("sprite");
    o.GetTransform().SetLocalPosition(c.position);
    o.GetTransform().SetLocalScale(c.scale);
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sprite = engine::Sprite{texture, {0, 0, 200, 100}, c.pivot, 100.0f};
    s.size = c.size;
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    s.color = Color(0.2f, 0.4f, 0.6f, 0.8f);

    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const auto& v = items[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(items[0].texture, texture);
    const Bounds b = BoundsOf(v);
    EXPECT_NEAR(b.minX, c.expected.minX, 1e-5f);
    EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-5f);
    EXPECT_NEAR(b.minY, c.expected.minY, 1e-5f);
    EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-5f);
    EXPECT_NEAR(Area(v), (b.maxX - b.minX) * (b.maxY - b.minY), 1e-4f);  // two triangles covering the quad
    for (const DrawVertex& d : v) {
        if (std::abs(d.position.x - b.minX) < 1e-5f) {
            EXPECT_EQ(d.uv.x, c.uAtLeft);
        }
        if (std::abs(d.position.y - b.maxY) < 1e-5f) {
            EXPECT_EQ(d.uv.y, c.vAtTop);
        }
        EXPECT_EQ(d.color, s.color);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteQuadTest,
    ::testing::Values(
        SpriteCase{
            "centred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, std::nullopt, false, false, {-1, 1, -0.5f, 0.5f}, 0, 0},
        SpriteCase{"cornerPivotMoved", {0, 0}, {1, 2, 0}, {1, 1, 1}, std::nullopt, false, false, {1, 3, 2, 3}, 0, 0},
        SpriteCase{"flipXAboutPivot", {0, 0}, {1, 2, 0}, {1, 1, 1}, std::nullopt, true, false, {-1, 1, 2, 3}, 1, 0},
        SpriteCase{"flipYAboutPivot", {1, 1}, {0, 0, 0}, {1, 1, 1}, std::nullopt, false, true, {-2, 0, 0, 1}, 0, 1},
        SpriteCase{"sizeOverrideScaled",
                   {0.5f, 0.5f},
                   {0, 0, 0},
                   {2, 1, 1},
                   Vector2(4, 4),
                   false,
                   false,
                   {-4, 4, -2, 2},
                   0,
                   0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GeometryTest, SpriteOfPartOfATextureMapsThatPart) {
    const engine::TextureId texture = engine::Textures::Create(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
    SpriteRenderer& s = engine.CreateObject("sprite").AddComponent<SpriteRenderer>();
    s.sprite = engine::Sprite{texture, {50, 0, 100, 50}, {0.5f, 0.5f}, 100.0f};
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const Bounds b = BoundsOf(items[0].vertices);
    EXPECT_FLOAT_EQ(b.maxX - b.minX, 1.0f);
    EXPECT_FLOAT_EQ(b.maxY - b.minY, 0.5f);
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const DrawVertex& d : items[0].vertices) {
        minU = std::min(minU, d.uv.x), maxU = std::max(maxU, d.uv.x);
        minV = std::min(minV, d.uv.y), maxV = std::max(maxV, d.uv.y);
    }
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
    EXPECT_FLOAT_EQ(minV, 0.0f);
    EXPECT_FLOAT_EQ(maxV, 0.5f);
}

// ---- lines --------------------------------------------------------------------------------

class LineTest : public GeometryTest {
protected:
    LineRenderer& MakeLine(std::vector<Vector3> points, float startWidth, float endWidth) {
        LineRenderer& line = engine.CreateObject("line").AddComponent<LineRenderer>();
        line.positions = std::move(points);
        line.startWidth = startWidth;
        line.endWidth = endWidth;
        return line;
    }
};

TEST_F(LineTest, StraightLineIsAStripOfItsWidth) {
    MakeLine({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.2f, 0.2f);
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const auto& v = items[0].vertices;
    EXPECT_EQ(v.size(), 12u);  // two segments, two triangles each
    EXPECT_NEAR(Area(v), 2 * 0.2f, 1e-5f);
    const Bounds b = BoundsOf(v);
    EXPECT_NEAR(b.minX, 0, 1e-6f);
    EXPECT_NEAR(b.maxX, 2, 1e-6f);
    EXPECT_NEAR(b.minY, -0.1f, 1e-6f);
    EXPECT_NEAR(b.maxY, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(items[0].depth, 10.0f);
}

TEST_F(LineTest, WidthAndColourRunFromStartToEndByLength) {
    LineRenderer& line = MakeLine({{0, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 0.4f, 0.0f);
    line.startColor = Color(1, 0, 0, 1);
    line.endColor = Color(0, 0, 1, 0);
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const auto& v = items[0].vertices;
    EXPECT_NEAR(Area(v), 4 * 0.4f / 2, 1e-5f);  // a wedge narrowing to nothing
    for (const DrawVertex& d : v) {
        const float t = d.position.x / 4;  // 3/4 of the length lies before the middle point
        EXPECT_NEAR(std::abs(d.position.y), 0.2f * (1 - t), 1e-5f);
        EXPECT_NEAR(d.color.r, 1 - t, 1e-5f);
        EXPECT_NEAR(d.color.b, t, 1e-5f);
        EXPECT_NEAR(d.color.a, 1 - t, 1e-5f);
    }
}

TEST_F(LineTest, CornerIsMitredAndStaysClosed) {
    MakeLine({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 0.2f, 0.2f);
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const Bounds b = BoundsOf(items[0].vertices);
    EXPECT_NEAR(b.maxX, 2.1f, 1e-5f);  // the outer corner reaches (2.1, -0.1)
    EXPECT_NEAR(b.minY, -0.1f, 1e-5f);
    EXPECT_NEAR(b.minX, 0, 1e-5f);
    EXPECT_NEAR(b.maxY, 2, 1e-5f);
    // Two trapezoids meeting on the diagonal: area = 2 * (2 * 0.2) exactly.
    EXPECT_NEAR(Area(items[0].vertices), 0.8f, 1e-5f);
}

TEST_F(LineTest, LocalPointsFollowTheObject) {
    LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}}, 0.2f, 0.2f);
    line.useWorldSpace = false;
    line.GetTransform().SetLocalPosition({5, 0, 0});
    line.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const Bounds b = BoundsOf(items[0].vertices);
    EXPECT_NEAR(b.minX, 4.9f, 1e-5f);
    EXPECT_NEAR(b.maxX, 5.1f, 1e-5f);
    EXPECT_NEAR(b.minY, 0, 1e-5f);
    EXPECT_NEAR(b.maxY, 1, 1e-5f);
}

TEST_F(LineTest, NothingToDrawWithoutTwoDistinctPointsInView) {
    MakeLine({}, 0.2f, 0.2f);
    MakeLine({{1, 1, 0}}, 0.2f, 0.2f);
    MakeLine({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 0.2f, 0.2f);
    MakeLine({{1, 1, 0}, {1, 1, 5}}, 0.2f, 0.2f);  // straight away from the camera
    EXPECT_TRUE(Frame().empty());
}

TEST_F(LineTest, RepeatedPointsDoNotBreakTheStrip) {
    MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.2f, 0.2f);
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(Area(items[0].vertices), 0.4f, 1e-5f);
    for (const DrawVertex& d : items[0].vertices)
        ASSERT_TRUE(std::isfinite(d.position.x) && std::isfinite(d.position.y));
}

// A line drawn frame after frame draws as a line made afresh with its points and look, after
// whatever changed in between: a point, the space, its object, its widths and colours, the camera.
TEST_F(LineTest, LineKeptFromFrameToFrameDrawsAsOneMadeAfresh) {
    LineRenderer& kept = MakeLine({{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0}}, 0.2f, 0.1f);
    kept.sortingOrder = 1;
    const std::vector<std::function<void()>> changes = {
        [&] {
            kept.positions[1] = {1, -0.5f, 0};
        },
        [&] {
            kept.SetPosition(2, {2.5f, 1, 0});
        },
        [&] {
            kept.positions.push_back({3, 1, 0});
        },
        [&] { kept.useWorldSpace = false; },
        [&] {
            kept.GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
        },
        [&] {
            kept.GetTransform().SetLocalEulerAngles({0, 0, 30});
        },
        [&] {
            kept.GetTransform().SetLocalScale({2, 1, 1});
        },
        [&] { kept.startWidth = 0.3f; },
        [&] { kept.endWidth = 0.05f; },
        [&] { kept.startColor = Color(1, 0, 0, 1); },
        [&] { kept.endColor = Color(0, 1, 0, 0.5f); },
        [&] {
            camera->GetTransform().SetLocalPosition({0.5f, 0, -8});
        },
        [&] {
            camera->GetTransform().SetLocalEulerAngles({20, 10, 0});
        },
        [&] { kept.useWorldSpace = true; },
    };
    Frame();
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        LineRenderer& fresh = MakeLine(kept.positions, kept.startWidth, kept.endWidth);
        fresh.useWorldSpace = kept.useWorldSpace;
        fresh.startColor = kept.startColor;
        fresh.endColor = kept.endColor;
        fresh.sortingOrder = 2;
        const Transform& from = kept.GetTransform();
        fresh.GetTransform().SetLocalPosition(from.LocalPosition());
        fresh.GetTransform().SetLocalRotation(from.LocalRotation());
        fresh.GetTransform().SetLocalScale(from.LocalScale());
        const auto& items = Frame();
        ASSERT_EQ(items.size(), 2u) << "after change " << i;
        // Sorted by sorting order: the kept line first.
        EXPECT_EQ(items[0].depth, items[1].depth) << "after change " << i;
        ASSERT_EQ(items[0].vertices.size(), items[1].vertices.size()) << "after change " << i;
        for (size_t v = 0; v < items[0].vertices.size(); ++v) {
            const DrawVertex &a = items[0].vertices[v], &b = items[1].vertices[v];
            EXPECT_EQ(a.position, b.position) << "after change " << i << ", vertex " << v;
            EXPECT_EQ(a.color, b.color) << "after change " << i << ", vertex " << v;
        }
        engine.Destroy(fresh.GetGameObject());
    }
}

TEST_F(LineTest, PointsByIndexOutOfRangeAreRefusedWithAnError) {
    engine::CaptureSink log;
    LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}}, 0.2f, 0.2f);
    line.SetPosition(1, {3, 4, 5});
    EXPECT_EQ(line.GetPosition(1), Vector3(3, 4, 5));
    line.SetPosition(2, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(7), Vector3(0, 0, 0));
    EXPECT_EQ(line.PositionCount(), 2);
    ASSERT_EQ(log.Entries().size(), 3u);
    for (const auto& e : log.Entries()) EXPECT_NE(e.text.find("outside the 2 points"), std::string::npos) << e.text;
}

}  // namespace
