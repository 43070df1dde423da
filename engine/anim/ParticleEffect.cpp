/*
 * Simulates short-lived particles on the scaled frame time and draws each as one quad. Play and
 * OnUpdate add particles through Emit; OnUpdate then moves and ages them and drops the expired
 * ones, and OnPopulate only reads what is left.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/core/Random.h"
#include "engine/ui/DrawContext.h"

#include <cmath>

namespace Engine::Anim
{

ParticleEffect::ParticleEffect(std::string name) : UI::Widget(std::move(name)) {}

void ParticleEffect::Emit(int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float angle = Random::Value() * 6.2831853f;
        const float speed = speedMin + (speedMax - speedMin) * Random::Value();
        // The random factor spreads the deaths of a burst over time: a Value of 0.5 gives exactly
        // lifetime, and lower ones die sooner.
        particles.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0,
                             lifetime * (0.75f + 0.5f * Random::Value())});
    }
}

void ParticleEffect::Play()
{
    emitting = true;
    emitTime = 0;
    carry = 0;
    Emit(burst);
}

void ParticleEffect::Stop(bool clear)
{
    emitting = false;
    if (clear)
        particles.clear();
}

void ParticleEffect::OnUpdate(float dt, float)
{
    if (emitting)
    {
        emitTime += dt;
        carry += rate * dt;
        // The fraction is carried over, so low rates still emit: 30 per second at 60 frames per
        // second adds 0.5 a frame, which makes one particle every second frame.
        const int n = static_cast<int>(carry);
        carry -= static_cast<float>(n);
        Emit(n);
        if (duration > 0 && emitTime >= duration)
            emitting = false;
    }
    for (auto& p : particles)
    {
        p.age += dt;
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::OnPopulate(UI::DrawContext& ctx)
{
    const auto index = ctx.sprites ? ctx.sprites->Find(sprite) : std::nullopt;
    for (const auto& p : particles)
    {
        const float k = p.age / p.life;
        const float size = sizeStart + (sizeEnd - sizeStart) * k;
        const Color c = Color::Lerp(colorStart, colorEnd, k);
        const Render::Rect box{p.pos.x - size / 2, p.pos.y - size / 2, size, size};
        // The key uses sizeStart, not the shrinking size, so it stays the same for a particle's
        // whole life.
        const Render::TextureKey key =
            index ? UI::DrawContext::SpriteKey(*index, {sizeStart * ctx.transform.ScaleX(), sizeStart * ctx.transform.ScaleX()}, 0)
                  : Render::TextureKey{};
        ctx.Quad(key, box, {0, 0, 1, 1}, c);
    }
}

} // namespace Engine::Anim
