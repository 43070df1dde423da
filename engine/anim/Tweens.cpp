/*
 * Keeps the tweens alive and advances them once per frame from a hook in the Tweens stage. New
 * tweens wait in added until the next Update moves them to running, and finished ones or those
 * taken over by a sequence are dropped at its end. The helpers read the starting value when they
 * are called and tie the tween to the widget's lifetime token, because the apply function holds a
 * plain pointer.
 */
#include "engine/anim/Tweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim
{

TweenHandle Tweens::Add(TweenHandle tween)
{
    added.push_back(tween);
    return tween;
}

TweenHandle Tweens::To(float duration, Tween::Apply apply)
{
    return Add(std::make_shared<Tween>(duration, std::move(apply)));
}

void Tweens::Update(float dt, float unscaledDt)
{
    running.insert(running.end(), added.begin(), added.end());
    added.clear();
    // Copied: a tween's callback may start or kill tweens.
    const std::vector<TweenHandle> now = running;
    // A tween started by a callback in this pass waits in added and first advances in the next
    // Update. One killed in this pass is still in the copy, but its Advance returns at once.
    for (const auto& t : now)
        t->Advance(dt, unscaledDt);
    // IsActive is also false for a tween owned by a sequence, which is how the manager lets go of
    // it. The sequence's own handle keeps it alive.
    std::erase_if(running, [](const TweenHandle& t) { return !t->IsActive(); });
}

void Tweens::Attach(FrameLoop& frameLoop)
{
    // Drops an earlier hook first; two hooks would advance the tweens twice per frame.
    Detach();
    loop = &frameLoop;
    hook = frameLoop.AddHook(FrameStage::Tweens, [this] {
        const Time& t = loop->Clock();
        Update(static_cast<float>(t.DeltaTime()), static_cast<float>(t.UnscaledDeltaTime()));
    });
}

void Tweens::Detach()
{
    if (loop)
        loop->RemoveHook(hook);
    loop = nullptr;
}

int Tweens::KillTarget(const std::weak_ptr<const void>& target, bool complete)
{
    int n = 0;
    // Each list is copied because a tween's callbacks may start new tweens and so grow it. Killed
    // tweens stay listed until the next Update removes them. Parts owned by a sequence are not
    // active, so they are neither killed nor counted here.
    for (auto* list : {&running, &added})
        for (const auto& t : std::vector<TweenHandle>(*list))
            if (t->IsActive() && t->MatchesTarget(target))
            {
                t->Kill(complete);
                ++n;
            }
    return n;
}

void Tweens::KillAll(bool complete)
{
    for (auto* list : {&running, &added})
        for (const auto& t : std::vector<TweenHandle>(*list))
            t->Kill(complete);
    running.clear();
    added.clear();
}

TweenHandle Tweens::Move(UI::Widget& w, Vec2 to, float duration)
{
    // Read now, not when the tween first runs: a Move appended to a sequence still starts from
    // where the widget stood at this call. With the default OutQuad curve, a move from 0 to 100 is
    // at 75 after half its time.
    const Vec2 from = w.anchoredPosition;
    UI::Widget* p = &w;
    auto t = To(duration, [p, from, to](float k) { p->anchoredPosition = Vec2::Lerp(from, to, k); });
    t->SetTarget(w.Life());
    return t;
}

TweenHandle Tweens::Scale(UI::Widget& w, Vec2 to, float duration)
{
    const Vec2 from = w.scale;
    UI::Widget* p = &w;
    auto t = To(duration, [p, from, to](float k) { p->scale = Vec2::Lerp(from, to, k); });
    t->SetTarget(w.Life());
    return t;
}

TweenHandle Tweens::Fade(UI::Widget& w, float to, float duration)
{
    const float from = w.Group().alpha;
    UI::Widget* p = &w;
    auto t = To(duration, [p, from, to](float k) { p->Group().alpha = from + (to - from) * k; });
    t->SetTarget(w.Life());
    return t;
}

TweenHandle Tweens::FadeImage(UI::Image& image, float to, float duration)
{
    // The whole colour is animated, not just alpha, so a change of the image's colour during the
    // fade is overwritten.
    return ColorTo(image, image.color.WithAlpha(to), duration);
}

TweenHandle Tweens::ColorTo(UI::Image& image, Color to, float duration)
{
    const Color from = image.color;
    UI::Image* p = &image;
    auto t = To(duration, [p, from, to](float k) { p->color = Color::Lerp(from, to, k); });
    t->SetTarget(image.Life());
    return t;
}

TweenHandle Tweens::ColorTo(UI::Label& label, Color to, float duration)
{
    const Color from = label.color;
    UI::Label* p = &label;
    auto t = To(duration, [p, from, to](float k) { p->color = Color::Lerp(from, to, k); });
    t->SetTarget(label.Life());
    return t;
}

TweenHandle Tweens::Shake(UI::Widget& w, float duration, float strength, int vibrato)
{
    // The widget must stand at its resting place when this is called, as the shake returns to this
    // position.
    const Vec2 rest = w.anchoredPosition;
    UI::Widget* p = &w;
    const float freq = static_cast<float>(std::max(1, vibrato));
    auto t = To(duration, [p, rest, strength, freq, duration](float k) {
        // Two sines at unrelated rates give a shake that does not look like a circle; it dies
        // down linearly and ends exactly at rest.
        const float time = k * duration;
        // With a strength of 10, the offset on each axis is at most 5 halfway through.
        const float fall = 1 - k;
        p->anchoredPosition = rest + Vec2{std::sin(time * freq * 6.2831853f) * strength * fall,
                                          std::sin(time * freq * 4.7123889f + 1.3f) * strength * fall};
    });
    // The function uses k as elapsed time, so a curved ease would distort both the rate and the
    // fall-off.
    t->SetEase(Ease::Linear);
    t->SetTarget(w.Life());
    return t;
}

TweenHandle Tweens::Rotate(UI::Widget& w, float degrees, float duration)
{
    const float from = w.rotation;
    UI::Widget* p = &w;
    // The angle is blended as a plain number, with no shortest way round: from 350 to 10 it passes
    // through 180.
    auto t = To(duration, [p, from, degrees](float k) { p->rotation = from + (degrees - from) * k; });
    t->SetTarget(w.Life());
    return t;
}

} // namespace Engine::Anim
