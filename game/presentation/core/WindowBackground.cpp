/*
 * Runs the dim as a small state machine: requests only store targets, and a per-frame step carries
 * the level and the canvas order towards them. Show, Fade and Hide enable the component, and
 * Update disables it again once level and order have arrived. A move has two legs, first to
 * targetAlpha at the old order, then to finalAlpha at the new one.
 */
#include "game/presentation/core/WindowBackground.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/Easings.h"
#include "game/presentation/core/WindowManager.h"

#include <algorithm>
#include <cmath>

namespace Presentation
{

void WindowBackground::Awake()
{
    if (Engine::UI::Widget* rect = Rect())
    {
        currentOrder = targetOrder = rect->MakeCanvas(0, true).sortingOrder;
    }
    if (auto* button = GetNode().GetComponent<Engine::UI::Button>())
    {
        // The handler holds a Ref instead of a raw pointer, so a press that comes after the dim is
        // gone does nothing.
        button->onClick.Add([handle = Engine::Ref<WindowBackground>(this)] {
            if (WindowBackground* dim = handle.Get())
            {
                dim->ActionPressed();
            }
        });
    }
    if (WindowManager* manager = WindowManager::Instance())
    {
        manager->Register(*this);
    }
    Apply();
    SetEnabled(false);
}

Engine::UI::Widget* WindowBackground::Rect() const
{
    return GetNode().GetComponent<Engine::UI::Widget>();
}

void WindowBackground::ActionPressed()
{
    if (PressedEvent.HasSubscribers())
    {
        PressedEvent.Raise();
    }
}

void WindowBackground::Show(int order)
{
    SetEnabled(true);
    if (order == currentOrder)
    {
        targetAlpha = shownTarget;
    }
    else
    {
        // With the default levels, a dim at 0.7 first falls to 0.4 at its old order, jumps to the
        // new order, then climbs back to 0.7.
        targetAlpha = fadedTarget;
        targetOrder = order;
    }
    finalAlpha = shownTarget;
}

void WindowBackground::Fade(int order)
{
    SetEnabled(true);
    targetAlpha = finalAlpha = fadedTarget;
    targetOrder = order;
}

void WindowBackground::Hide()
{
    SetEnabled(true);
    targetAlpha = finalAlpha = 0;
    targetOrder = currentOrder;
}

bool WindowBackground::CatchesTaps() const
{
    return currentAlpha > Tolerance || currentOrder != targetOrder;
}

bool WindowBackground::IsMoving() const
{
    return std::fabs(currentAlpha - targetAlpha) > Tolerance ||
           std::fabs(targetAlpha - finalAlpha) > Tolerance || currentOrder != targetOrder;
}

void WindowBackground::Apply()
{
    Engine::UI::Widget* rect = Rect();
    if (rect == nullptr)
    {
        return;
    }
    Engine::UI::GroupSettings& group = rect->Group();
    // Only the drawn alpha is eased; currentAlpha stays linear, so the tolerance checks compare
    // plain levels.
    group.alpha = Utility::General::Easings::EaseInOutSine(currentAlpha);
    const bool catches = CatchesTaps();
    group.interactable = catches;
    group.blocksRaycasts = catches;
}

void WindowBackground::Update()
{
    const WindowManager* manager = WindowManager::Existing();
    const float speed = manager != nullptr ? manager->LastSpeed() : 1.0f;
    const float step = static_cast<float>(Engine::Time::Current().DeltaTime()) * animationSpeed * speed;
    if (currentAlpha < targetAlpha)
    {
        currentAlpha = std::min(targetAlpha, currentAlpha + step);
    }
    else
    {
        currentAlpha = std::max(targetAlpha, currentAlpha - step);
    }
    Apply();
    if (std::fabs(currentAlpha - targetAlpha) > Tolerance)
    {
        return;
    }
    if (currentOrder == targetOrder)
    {
        SetEnabled(false);
        return;
    }
    currentOrder = targetOrder;
    if (Engine::UI::Widget* rect = Rect())
    {
        rect->MakeCanvas(currentOrder, true).sortingOrder = currentOrder;
    }
    targetAlpha = finalAlpha;
    // Applied a second time because CatchesTaps also compares the orders, which have only now
    // become equal.
    Apply();
}

} // namespace Presentation
