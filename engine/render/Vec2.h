/*
 * A small value type for float pairs, used for points, sizes and directions alike; operators
 * return new values, and only the compound assignments change the object.
 */
#pragma once

#include <cmath>

namespace Engine::Render
{

// A 2D vector or point.
struct Vec2
{
    float x = 0;
    float y = 0;

    // Both components start at zero through their initialisers.
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero if the result is to be finite.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Component-wise product.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance, so results of different calculations may differ by
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
    // Euclidean length.
    float Length() const { return std::sqrt(x * x + y * y); }
    // Squared length.
    constexpr float SqrLength() const { return x * x + y * y; }
    // Linear interpolation from a to b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

} // namespace Engine::Render
