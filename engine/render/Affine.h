#pragma once

#include "engine/render/Vec2.h"

#include <cmath>

namespace Engine::Render
{

// A 2D affine transform: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then rotation by degrees about the view axis, then scale.
    static Affine Trs(Vec2 t, float degrees, Vec2 s)
    {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // This transform after another: (this * o)(p) = this(o(p)).
    Affine operator*(const Affine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A point through the transform.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction through the transform (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The inverse; the identity when the transform is degenerate.
    Affine Inverse() const
    {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f)
            return {};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // The length of the transformed x axis.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    // The length of the transformed y axis.
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    // Whether the transform has no rotation or shear.
    bool AxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
};

} // namespace Engine::Render
