#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Frame.h"
#include "engine/render/Color.h"
#include "engine/render/Vec2.h"

#include <vector>

namespace Engine::UI
{
class Widget;
class Image;
class Label;
} // namespace Engine::UI

namespace Engine::Anim
{

using Render::Color;
using Render::Vec2;

// The running tweens of the game, stepped once per frame in the frame's tween stage, and the
// factory of the usual widget tweens (each tied to its widget: it ends when the widget goes).
class Tweens
{
public:
    // Starts a tween (it runs from the next Update).
    TweenHandle Add(TweenHandle tween);
    // A tween of a value 0..1 handed to a function.
    TweenHandle To(float duration, Tween::Apply apply);
    // Steps every tween; tweens started during the step run from the next one.
    void Update(float dt, float unscaledDt);
    // Steps the tweens in a frame loop's Tweens stage from now on (until Detach).
    void Attach(FrameLoop& loop);
    void Detach();
    // Kills every tween tied to a target (completing them first when asked); returns how many.
    int KillTarget(const std::weak_ptr<const void>& target, bool complete = false);
    // Kills every tween.
    void KillAll(bool complete = false);
    // Number of running tweens.
    size_t Count() const { return running.size() + added.size(); }

    // Moves the widget's anchored position to a point.
    TweenHandle Move(UI::Widget& w, Vec2 to, float duration);
    // Scales the widget uniformly to a factor.
    TweenHandle Scale(UI::Widget& w, Vec2 to, float duration);
    // Fades the widget's group alpha to a value.
    TweenHandle Fade(UI::Widget& w, float to, float duration);
    // Fades an image's colour alpha.
    TweenHandle FadeImage(UI::Image& image, float to, float duration);
    // Changes an image's colour.
    TweenHandle ColorTo(UI::Image& image, Color to, float duration);
    // Changes a label's colour.
    TweenHandle ColorTo(UI::Label& label, Color to, float duration);
    // Shakes the widget's position by up to `strength`, `vibrato` times per second, dying down,
    // and puts it back where it was.
    TweenHandle Shake(UI::Widget& w, float duration, float strength, int vibrato = 10);
    // Rotates the widget about the view axis to an angle.
    TweenHandle Rotate(UI::Widget& w, float degrees, float duration);

    ~Tweens() { Detach(); }

private:
    FrameLoop* loop = nullptr;
    FrameLoop::HookId hook = 0;
    std::vector<TweenHandle> running;
    std::vector<TweenHandle> added;
};

} // namespace Engine::Anim
