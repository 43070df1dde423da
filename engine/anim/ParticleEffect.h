#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace Engine::Anim
{

using Render::Color;
using Render::Vec2;

// A particle effect drawn as sprites in its widget's space: a burst when it starts and a steady
// rate while it plays; each particle flies from the centre, falls with gravity, and fades and
// shrinks from its start to its end colour and size over its life. Stop ends the emission; the
// live particles finish unless cleared.
class ParticleEffect : public UI::Widget
{
public:
    explicit ParticleEffect(std::string name = "Particles");

    std::string sprite = "fx_spark";
    int burst = 12;
    float rate = 0;      // particles per second while playing
    float duration = 1;  // seconds of emission (0: until stopped)
    float lifetime = 0.8f;
    float speedMin = 150, speedMax = 400;
    Vec2 gravity{0, -600};
    float sizeStart = 40, sizeEnd = 8;
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0);

    void Play();
    void Stop(bool clear = false);
    // Whether it emits or has live particles.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    size_t LiveCount() const { return particles.size(); }

    void OnUpdate(float dt, float unscaledDt) override;
    void OnPopulate(UI::DrawContext& context) override;

private:
    struct Particle
    {
        Vec2 pos, vel;
        float age, life;
    };
    void Emit(int count);
    std::vector<Particle> particles;
    bool emitting = false;
    float emitTime = 0;
    float carry = 0;
};

} // namespace Engine::Anim
