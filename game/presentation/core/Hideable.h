#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/HideableSignal.h"
#include "game/presentation/core/TransformAnimationType.h"

#include <memory>
#include <vector>

namespace Presentation
{

// A persistent part of the screen (a currency bar, a navigation bar) that hides while at least one
// of its signals is raised by a shown window, and shows again when none is. The window manager counts
// the raisers and tells the bars. A new show or hide always wins: the running one is cancelled and
// the new one starts on the next frame.
class Hideable : public Engine::Component
{
public:
    // The signals that hide this bar.
    std::vector<HideableSignal> blockingSignals;
    bool isAnimated = false;
    float animDuration = 0.3f;
    TransformAnimationType animationOpen = TransformAnimationType::Scaling;
    TransformAnimationType animationClose = TransformAnimationType::Scaling;

    ~Hideable() override;

    // Runs once, when the bar is first initialised.
    virtual void OnInit() {}
    // Runs when the bar is registered with the window manager.
    virtual void OnRegister() {}
    // Runs when the bar is deregistered.
    virtual void OnDeregister() {}
    // Receives `count` raises of a signal.
    virtual void Block(HideableSignal targetBlock, int count) = 0;
    // Receives `count` releases of a signal.
    virtual void Unblock(HideableSignal targetBlock, int count) = 0;
    // Starts showing the bar.
    virtual void Show();
    // Starts hiding the bar.
    virtual void Hide();
    // The bar's own animation for the Custom type; the base raises NotImplementedError.
    virtual Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                           Engine::CancellationToken token);

    // The signals that hide this bar.
    const std::vector<HideableSignal>& BlockingSignals() const { return blockingSignals; }
    // Initialises the bar once: takes its destruction token and runs OnInit.
    void Init();
    // Whether Init has run.
    bool IsInitialised() const { return init; }
    // Whether a show or hide is running.
    bool IsAnimating() const { return animationCts != nullptr; }

    // Shows the bar (awaitable).
    Engine::Task<> ShowAsync();
    // Hides the bar (awaitable).
    Engine::Task<> HideAsync();

protected:
    void OnDestroy() override;
    // The bar's rectangle (the widget on its node), or null.
    Engine::UI::Widget* Rect() const;

    bool init = false;

private:
    Engine::Task<> Run(bool showing);
    Engine::Task<> ShowAnimation(Engine::CancellationToken token);
    Engine::Task<> HideAnimation(Engine::CancellationToken token);
    Engine::Task<> Animate(TransformAnimationType type, float from, float to, Engine::CancellationToken token);

    std::shared_ptr<Engine::CancellationSource> animationCts;
    Engine::CancellationToken destroyCt;
};

} // namespace Presentation
