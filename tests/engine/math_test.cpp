#include "engine/math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, EulerAnglesComeBackFromTheirRotation) {
    const Vector3 angles[] = {{0, 0, 0},     {0, 0, 90},   {0, 180, 0},    {30, 0, 0},    {10, 20, 30},
                              {80, 45, 300}, {350, 10, 5}, {0, 0, 359.5f}, {45, 270, 180}};
    for (const Vector3& a : angles) {
        const Vector3 back = EulerAngles(Euler(a));
        // Same rotation, and within 0..360.
        EXPECT_NEAR(std::abs(glm::dot(Euler(back), Euler(a))), 1.0f, 1e-5f) << a.x << "," << a.y << "," << a.z;
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    const Vector3 back = EulerAngles(Euler({10, 20, 30}));
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 20, 1e-3f);
    EXPECT_NEAR(back.z, 30, 1e-3f);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // z by 90 turns x to y; then x by 90 turns y to z; then y by 90 turns z to x.
    const Vector3 v = Euler({90, 90, 90}) * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, 1, 1e-5f);
    EXPECT_NEAR(v.y, 0, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    const Vector3 w = Euler({0, 0, 90}) * Vector3(1, 0, 0);
    EXPECT_NEAR(w.y, 1, 1e-5f);
}

TEST(Math, LerpsClampTheirFactor) {
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(Lerp(Vector3(1, 1, 1), Vector3(10, 20, 30), -1.0f), Vector3(1, 1, 1));
    const Color c = Lerp(Color::Black(), Color::White(), 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_EQ(Lerp(Color::Clear(), Color::White(), 7.0f), Color::White());
    const Quaternion half = Lerp(IdentityRotation(), Euler({0, 0, 90}), 0.5f);
    EXPECT_NEAR(EulerAngles(half).z, 45, 1e-3f);
    // The short way round, whatever sign the target carries.
    const Quaternion neg = -Euler({0, 0, 90});
    EXPECT_NEAR(EulerAngles(Lerp(IdentityRotation(), neg, 0.5f)).z, 45, 1e-3f);
}

TEST(Math, ColourFromHexAngleAndApproximately) {
    const Color c = Color::FromHex(0xE34444);
    EXPECT_FLOAT_EQ(c.r, 0xE3 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 0x44 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0x44 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(Color::FromHex(0x000000, 0.5f).a, 0.5f);

    EXPECT_NEAR(Angle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Angle({1, 0}, {-1, 0}), 180, 1e-4f);
    EXPECT_NEAR(Angle({1, 1}, {2, 2}), 0, 1e-2f);
    EXPECT_EQ(Angle({0, 0}, {1, 0}), 0);

    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));

    const Rect r{10, 20, 100, 50};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({110, 70}));
    EXPECT_FALSE(r.Contains({110.5f, 70}));
}
