#pragma once

#include "game/presentation/core/HideableSignal.h"
#include "game/presentation/core/TransformAnimationType.h"
#include "game/presentation/core/WindowType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Presentation
{

// The layers of open windows, drawn bottom to top; each has its own stack and band of sorting orders.
enum class WindowLayer : int32_t
{
    Bottom = 0,
    Middle = 1,
    Top = 2,
    Tutorial = 3,
    Debug = 4,
};

// What a window does when another window opens above it in its layer.
enum class WindowOverlayBehaviour : int32_t
{
    Nothing = 0,
    Close = 1,
    Hide = 2,
};

// What the top window does on the system back key.
enum class WindowBackBehaviour : int32_t
{
    Close = 0,
    Switch = 1,
    Event = 2,
    Custom = 3,
    ApplicationQuit = 4,
};

// What the top blended window does on a tap on the dim background.
enum class WindowBackgroundBehaviour : int32_t
{
    Close = 0,
    Ignore = 1,
    Action = 2,
    Custom = 3,
};

// Exclusivity groups: two exclusive windows of one flag are never open together.
enum class WindowExclusivityFlag : int32_t
{
    None = 0,
    Screen = 1,
};

// The authored settings of a window, written as a literal next to the window in its scene builder.
struct WindowSettings
{
    WindowType windowType = WindowType::None;
    WindowLayer windowLayer = WindowLayer::Top;
    bool isExclusive = false;
    WindowExclusivityFlag exclusivityFlag = WindowExclusivityFlag::None;
    std::vector<HideableSignal> hideableSignals;
    bool isAnimated = true;
    float animDuration = 0.3f;
    TransformAnimationType animationOpen = TransformAnimationType::Scaling;
    TransformAnimationType animationClose = TransformAnimationType::Scaling;
    WindowOverlayBehaviour whenOverlaid = WindowOverlayBehaviour::Nothing;
    WindowBackBehaviour backBehaviour = WindowBackBehaviour::Close;
    WindowType backSwitchWindowType = WindowType::None;
    std::function<void()> backEvent;
    bool useBackgroundBlend = true;
    WindowBackgroundBehaviour backgroundBehaviour = WindowBackgroundBehaviour::Close;
    std::function<void()> backgroundEvent;
    bool disableAutoClose = false;
    bool useCanvas = true;
};

} // namespace Presentation
