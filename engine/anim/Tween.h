#pragma once

#include "engine/anim/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine::Anim
{

// An animation over time: a delay, then `duration` seconds of eased progress handed to an
// apply function, repeated by its loops. A tween with a target ends (is killed without
// completing) as soon as the target is gone. Killing with `complete` jumps to the end first.
class Tween : public std::enable_shared_from_this<Tween>
{
public:
    enum class LoopType
    {
        Restart,
        Yoyo
    };
    using Apply = std::function<void(float)>;

    Tween(float duration, Apply apply);
    virtual ~Tween() = default;

    Tween& SetEase(Ease e);
    Tween& SetEase(EaseFunction fn);
    Tween& SetDelay(float seconds);
    // Plays `count` times (-1 for ever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled (real) time instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // Ties the tween to an object's lifetime token.
    Tween& SetTarget(std::weak_ptr<const void> target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Advances by seconds; false once the tween has ended.
    bool Advance(float dt, float unscaledDt);
    // Ends the tween, jumping to its end first when asked.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed && !owned; }
    bool IsUnscaled() const { return unscaled; }
    float Duration() const { return duration; }
    // Delay plus all loops (infinite loops count once).
    float TotalDuration() const;
    // Sets the time within the whole tween and applies it (sequences drive their parts so).
    void Goto(float time);
    // Whether the tween is tied to this target.
    bool MatchesTarget(const std::weak_ptr<const void>& other) const
    {
        return hasTarget && !target.owner_before(other) && !other.owner_before(target);
    }

protected:
    float Shaped(float t) const;
    bool TargetGone() const;

    float duration;
    Apply apply;
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool hasTarget = false;
    std::weak_ptr<const void> target;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    double elapsed = 0; // summed in double so that 120 steps of 1/60 reach 2 exactly
    bool killed = false;
    bool started = false;
    bool owned = false; // driven by a sequence, not by the tween manager
    friend class Sequence;
};

using TweenHandle = std::shared_ptr<Tween>;

// A sequence of tweens: appended one after another, joined to the last appended, or inserted
// at a time, with intervals and callbacks between them. It is itself a tween; the tweens put in
// it are driven by it alone (the tween manager lets go of them).
class Sequence final : public Tween
{
public:
    Sequence();
    Sequence& Append(TweenHandle tween);
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float at, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

private:
    struct Part
    {
        float at;
        TweenHandle tween;
        std::function<void()> callback;
        bool called = false;
    };
    void Run(float t);
    std::vector<Part> parts;
    float end = 0;
    float lastStart = 0;
    float lastTime = -1;
};

} // namespace Engine::Anim
