#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/WindowSettings.h"
#include "game/presentation/core/WindowType.h"

#include <functional>
#include <memory>

namespace Presentation
{

// The base of every screen and popup: a component on a UI object (the node's widget is the window's
// rectangle) that only the window manager opens, closes, shows and hides. Screens derive from it,
// override its hooks and take their open record through SetData.
class Window : public Engine::Component, public WindowSettings
{
public:
    // The marker of a screen's open record; each screen nests its own `Data`.
    class IData
    {
    public:
        virtual ~IData() = default;
    };

    // While set, open and close animations are skipped (a Custom animation jumps to its end).
    inline static bool skipAnimation = false;

    // A window with its authored settings.
    explicit Window(WindowSettings settings = {});
    ~Window() override;

    // The window's identity.
    WindowType Type() const { return windowType; }
    // The canvas whose sorting order the manager sets (the window's own widget unless set).
    Engine::Ref<Engine::UI::Widget> canvas;
    // Set while a shown window with disableAutoClose waits for its close button.
    bool disableAutoCloseBlocking = false;
    // Set while a close waits for the block to clear.
    bool disableAutoCloseWaiting = false;

    // Takes the open record; the base calls Refresh.
    virtual void SetData(std::shared_ptr<IData> data);
    // Redraws the window; the base does nothing.
    virtual void Refresh() {}
    // Runs first when the window is shown.
    virtual void OnOpen() {}
    // Runs last when the window is hidden.
    virtual void OnClose() {}
    // Asks the manager to close the top-most opening of this window's type.
    virtual void Close();
    // The window's own animation for the Custom type; the base raises NotImplementedError.
    virtual Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                           Engine::CancellationToken token);
    // The window's own answer to the back key under Custom; the base raises NotImplementedError.
    virtual void BackCustomBehaviour();
    // The window's own answer to a background tap under Custom; the base raises NotImplementedError.
    virtual void BackgroundCustomBehaviour();
    // Activates or deactivates the window's object.
    virtual void SetActive(bool state);

    // Handler of the window's close button: clears the block and closes unless a close is waiting.
    void ActionClose();
    // Shows the window: OnOpen, raises its hide signals, sets the block, plays the open animation.
    Engine::Task<> Show(Engine::CancellationToken token);
    // Hides the window: releases its hide signals, plays the close animation, OnClose.
    Engine::Task<> Hide(Engine::CancellationToken token);
    // The open animation by the settings.
    Engine::Task<> ShowAnimation(Engine::CancellationToken token);
    // The close animation by the settings.
    Engine::Task<> HideAnimation(Engine::CancellationToken token);
    // Waits, frame by frame, while the close is blocked.
    Engine::Task<> WaitIfBlocked(Engine::CancellationToken token);
    // Whether a close is blocked until the close button is pressed.
    bool IsBlocked() const { return disableAutoCloseBlocking; }

    // The window's rectangle (the widget on its node), or null.
    Engine::UI::Widget* Rect() const;
    // The canvas widget whose sorting order is set, or null.
    Engine::UI::Widget* CanvasWidget() const;
    // Sets the canvas sorting order (when the window uses a canvas).
    void SetSortingOrder(int order);
    // Whether this window is open and blended: useCanvas and useBackgroundBlend both set.
    bool IsBlended() const { return useCanvas && useBackgroundBlend; }

    // Puts off building the window's widgets until the window manager first hands it out (a screen
    // the first frames never show).
    void BuildOnFirstUse(std::function<void()> build) { pendingBuild = std::move(build); }
    // Builds the widgets now when their building was put off.
    void EnsureBuilt();
    // Whether the building of the widgets is still put off.
    bool BuildPutOff() const { return static_cast<bool>(pendingBuild); }
    // Runs `then` once the widgets are built: at once, or after their building that was put off.
    void WhenBuilt(std::function<void()> then);

protected:
    void OnDestroy() override;

private:
    std::function<void()> pendingBuild;

    Engine::Task<> Animate(TransformAnimationType type, bool opening, Engine::CancellationToken token);
};

} // namespace Presentation
