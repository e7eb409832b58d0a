#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Colour with float channels 0..1, as authored values and tweens use them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    static Color FromHex(uint32_t rgb, float alpha = 1.0f);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};
Color Lerp(const Color& a, const Color& b, float t);

// Rectangle by its lower-left corner and size (y grows upwards, as in screen space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

inline Quaternion IdentityRotation() { return {1, 0, 0, 0}; }

// Euler angles in degrees, applied z first, then x, then y (the authoring convention the
// scenes and layout code are written in).
Quaternion Euler(Vector3 degrees);
Vector3 EulerAngles(const Quaternion& q);

// Interpolation with the factor clamped to 0..1.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised interpolation
float Angle(Vector2 from, Vector2 to);                               // unsigned angle in degrees, 0..180
bool Approximately(float a, float b);

}  // namespace engine
