/*
 * Turns elapsed time into eased progress and hands it to an apply function. Advance is the
 * manager's way in: it adds up time, calls Goto and ends the tween. Goto only maps a time to a
 * value, so a Sequence can drive its parts with it, and the parts' onComplete and onKill are not
 * raised by that. A Sequence is a tween whose apply function runs its parts.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim
{

Tween::Tween(float d, Apply a) : duration(std::max(0.0f, d)), apply(std::move(a)) {}

Tween& Tween::SetEase(Ease e)
{
    ease = e;
    // Shaped prefers a custom curve, so an old one must be cleared for the named curve to take
    // effect.
    customEase = nullptr;
    return *this;
}
Tween& Tween::SetEase(EaseFunction fn)
{
    customEase = std::move(fn);
    return *this;
}
Tween& Tween::SetDelay(float s)
{
    delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type)
{
    loops = count == 0 ? 1 : count;
    loopType = type;
    return *this;
}
Tween& Tween::SetUnscaled(bool u)
{
    unscaled = u;
    return *this;
}
Tween& Tween::SetTarget(std::weak_ptr<const void> t)
{
    target = std::move(t);
    // An unset weak_ptr also counts as expired, so this flag tells a tween without a target from
    // one whose target is gone.
    hasTarget = true;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn)
{
    onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn)
{
    onKill = std::move(fn);
    return *this;
}

float Tween::Shaped(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }

bool Tween::TargetGone() const { return hasTarget && target.expired(); }

float Tween::TotalDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }

void Tween::Goto(float time)
{
    if (TargetGone())
        return;
    float t = time - delay;
    if (t < 0)
    {
        // Inside the delay nothing is applied on the way in. Once started, going back before the
        // start restores the first value.
        if (started)
            apply(Shaped(0));
        return;
    }
    started = true;
    if (duration <= 0)
    {
        apply(Shaped(1));
        return;
    }
    const int loopCount = loops < 0 ? std::numeric_limits<int>::max() : loops;
    int loop = static_cast<int>(std::floor(t / duration));
    float local = t - static_cast<float>(loop) * duration;
    // Past the end, the last loop is held at its end. With a duration of 2, 3 loops and time 6,
    // loop 3 becomes 2 and progress is 1. With 2 Yoyo loops the last one runs backwards, so the
    // tween ends at 0.
    if (loop >= loopCount)
    {
        loop = loopCount - 1;
        local = duration;
    }
    float p = local / duration;
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        p = 1 - p;
    apply(Shaped(p));
}

bool Tween::Advance(float dt, float unscaledDt)
{
    if (killed || owned)
        return false;
    if (TargetGone())
    {
        // The target is gone: the tween ends quietly, without touching it again.
        killed = true;
        if (onKill)
            onKill();
        return false;
    }
    elapsed += unscaled ? unscaledDt : dt;
    Goto(static_cast<float>(elapsed));
    // The small margin lets a sum that rounding left just short of the end finish in this step.
    if (loops >= 0 && elapsed >= static_cast<double>(TotalDuration()) - 1e-6)
    {
        // Set before the callbacks, so a Kill made from one of them does nothing.
        killed = true;
        if (onComplete)
            onComplete();
        if (onKill)
            onKill();
        return false;
    }
    return true;
}

void Tween::Kill(bool complete)
{
    if (killed)
        return;
    if (complete && !TargetGone())
    {
        Goto(loops < 0 ? delay + duration : TotalDuration());
        killed = true;
        if (onComplete)
            onComplete();
    }
    killed = true;
    if (onKill)
        onKill();
}

Sequence::Sequence() : Tween(0, nullptr)
{
    // The default curve would bend the time of all the parts. The function captures this, so a
    // sequence must stay at its address.
    ease = Ease::Linear;
    apply = [this](float p) { Run(p * end); };
}

Sequence& Sequence::Insert(float at, TweenHandle tween)
{
    tween->owned = true;
    // The length is read now, so set a part's delay and loops before putting it in.
    end = std::max(end, at + tween->TotalDuration());
    parts.push_back({at, std::move(tween), nullptr});
    duration = end;
    return *this;
}

Sequence& Sequence::Append(TweenHandle tween)
{
    // Saved before Insert moves the end, for Join to start at the same time. After parts of 2 s
    // and 0.5 s, Join starts at 2.
    lastStart = end;
    return Insert(end, std::move(tween));
}

Sequence& Sequence::Join(TweenHandle tween) { return Insert(lastStart, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds)
{
    end += std::max(0.0f, seconds);
    duration = end;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    // The function must not be empty, because Run takes a part without one for a tween.
    parts.push_back({end, nullptr, std::move(fn)});
    return *this;
}

void Sequence::Run(float t)
{
    for (auto& part : parts)
    {
        if (part.callback)
        {
            // lastTime starts at -1 so that a callback at time 0 runs on the first pass.
            if (!part.called && t >= part.at && (t > part.at || lastTime < part.at))
            {
                part.called = true;
                part.callback();
            }
            continue;
        }
        if (part.tween->killed)
            continue;
        // A part is driven while its time has come, and once more at its end so it finishes.
        if (t >= part.at)
            part.tween->Goto(std::min(t - part.at, part.tween->TotalDuration()));
    }
    // When time jumps back, callbacks later than the new time are armed again, so a looping
    // sequence repeats them.
    if (t < lastTime)
        for (auto& part : parts)
            part.called = part.called && t >= part.at;
    lastTime = t;
}

} // namespace Engine::Anim
