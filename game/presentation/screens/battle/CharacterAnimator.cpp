/*
 * Animates a battle figure in code: each clip is a function of normalised time that poses the body
 * widget. Spawn creates the widgets under one root, attaches the component to the root's node and
 * calls Build, which registers the clips, states and triggers and starts the idle. Update steps
 * the state machine and, apart from it, two timers that flash the attack effect after
 * PlayHeroAttack.
 */
#include "game/presentation/screens/battle/CharacterAnimator.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/SoundManager.h"

#include <cmath>

namespace Presentation::Battle::Arena
{

namespace
{

constexpr float Pi = 3.14159265f;

} // namespace

void CharacterAnimator::Build(Engine::UI::Widget& body, bool ranged, bool facesLeft)
{
    // The clips outlive this call, so they hold a Ref and check it at each pose instead of keeping
    // a plain reference to the body.
    Engine::Ref<Engine::UI::Widget> ref(&body);
    const float forward = facesLeft ? -1.0f : 1.0f;
    // A pose writes all five values, so nothing from the previous clip, such as a tilt or a faded
    // alpha, carries over into the next.
    auto pose = [ref](float x, float y, float rotation, float scale, float alpha)
    {
        if (Engine::UI::Widget* w = ref.Get())
        {
            w->anchoredPosition = {x, y};
            w->rotation = rotation;
            w->scale = {scale, scale};
            w->Group().alpha = alpha;
        }
    };
    // One full sine wave per loop starts and ends at height 0, so the repeat shows no jump.
    animator.AddClip({"Idle", 1.6f, true, [pose](float t) { pose(0, 6 * std::sin(t * 2 * Pi), 0, 1, 1); }});
    if (ranged)
    {
        animator.AddClip({"AttackDistance", 0.7f, false, [pose, forward](float t)
                          {
                              // Recoil runs from 0 to -1 at t = 0.4 and back to 0 at t = 1, which
                              // moves the body up to 24 units away from its facing side.
                              const float recoil = t < 0.4f ? -t / 0.4f : -(1 - t) / 0.6f;
                              pose(forward * 24 * recoil, 0, forward * 8 * std::sin(t * Pi), 1 + 0.08f * std::sin(t * Pi), 1);
                          }});
    }
    else
    {
        animator.AddClip({"Attack", 0.6f, false, [pose, forward](float t)
                          {
                              // The lunge peaks at t = 0.35 with 70 units forward, then returns
                              // more slowly: at t = 0.675 it is halfway back, at 35.
                              const float lunge = t < 0.35f ? t / 0.35f : (1 - t) / 0.65f;
                              pose(forward * 70 * lunge, 10 * std::sin(t * Pi), -forward * 10 * lunge, 1, 1);
                          }});
    }
    animator.AddClip({"Damage", 0.45f, false, [pose, forward](float t)
                      {
                          // Three full swings whose width shrinks to nothing by the end, while
                          // alpha climbs from 0.55 to 1.
                          const float shake = std::sin(t * 6 * Pi) * (1 - t);
                          pose(-forward * 18 * shake, 0, 0, 1, 0.55f + 0.45f * t);
                      }});
    animator.AddClip({"Death", 0.8f, false, [pose](float t)
                      { pose(0, -40 * t, 70 * t, 1 - 0.3f * t, 1 - t); }});
    const std::string attackClip = ranged ? "AttackDistance" : "Attack";
    animator.AddState("Base.Idle", "Idle");
    animator.AddState("Attack", attackClip, "Base.Idle");
    animator.AddState("Damage", "Damage", "Base.Idle");
    animator.AddState("Death", "Death");
    // Attack and Damage list the states they may start from, and Death is not among them. The
    // Death state also names no state to follow it.
    animator.AddTrigger("Attack", "Attack", {"Base.Idle", "Damage", "Attack"});
    animator.AddTrigger("Damage", "Damage", {"Base.Idle", "Damage", "Attack"});
    animator.AddTrigger("Death", "Death");
    animator.Play("Base.Idle");
}

CharacterAnimator& CharacterAnimator::Spawn(Engine::UI::Widget& parent, const std::string& templateId,
                                            const std::string& sprite, float size, bool ranged, bool facesLeft)
{
    auto& root = parent.Add<Engine::UI::Widget>(templateId);
    root.sizeDelta = {size, size};
    auto& shadow = root.Add<Engine::UI::Image>("Shadow");
    shadow.SetSprite("ui_white");
    shadow.color = Engine::Render::Color::Rgb(0x1A1428).WithAlpha(0.35f);
    shadow.sizeDelta = {size * 0.7f, size * 0.12f};
    shadow.anchoredPosition = {0, -size * 0.46f};
    shadow.raycastTarget = false;
    auto& body = root.Add<Engine::UI::Image>("Body");
    body.SetSprite(sprite);
    body.sizeDelta = {size, size};
    body.preserveAspect = true;
    body.raycastTarget = false;
    auto& fx = root.Add<Engine::UI::Image>("AttackFx");
    fx.SetSprite("fx_spark");
    fx.sizeDelta = {size * 0.6f, size * 0.6f};
    fx.anchoredPosition = {(facesLeft ? -1.0f : 1.0f) * size * 0.55f, 0};
    fx.raycastTarget = false;
    fx.SetActive(false);
    auto& animator = root.GetNode().AddComponent<CharacterAnimator>();
    animator.attackFx = Engine::Ref<Engine::UI::Image>(&fx);
    animator.Build(body, ranged, facesLeft);
    return animator;
}

std::string CharacterAnimator::ClipName(const std::string& word) const
{
    // The match is on part of the name, so "Attack" finds "AttackDistance" as well.
    for (const auto& clip : animator.Clips())
    {
        if (clip.name.find(word) != std::string::npos)
        {
            return clip.name;
        }
    }
    return {};
}

float CharacterAnimator::PlayHeroAttack()
{
    SetTrigger("Attack");
    const float length = ClipLength("Attack");
    // With the 0.6 second melee clip and the default delay of 0.4 the effect appears after 0.24
    // seconds. A negative timer means that no effect is due.
    fxTimer = length * attackFxDelay;
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("attack_hero", length / 5);
    }
    return length;
}

void CharacterAnimator::Update()
{
    const float dt = static_cast<float>(GetRuntime().Clock().DeltaTime());
    animator.Update(dt);
    if (fxTimer >= 0)
    {
        fxTimer -= dt;
        if (fxTimer < 0)
        {
            fxShown = 0.35f;
            if (auto* fx = attackFx.Get())
            {
                fx->SetActive(true);
            }
        }
    }
    if (fxShown > 0)
    {
        fxShown -= dt;
        if (auto* fx = attackFx.Get())
        {
            // As fxShown runs from 0.35 down to 0, the effect grows from 1.05 to 1.4 and its alpha
            // drops from 1 to 0.
            fx->scale = {1.4f - fxShown, 1.4f - fxShown};
            fx->color.a = fxShown / 0.35f;
            if (fxShown <= 0)
            {
                fx->SetActive(false);
            }
        }
    }
}

} // namespace Presentation::Battle::Arena
