/*
 * Turns pointer events into the state behind pressable widgets: hover and press flags, button
 * clicks, and toggles that can exclude each other. Pointer handlers only record flags; the tint is
 * worked out from them on each update, so a change in interactability shows without any event. A
 * toggle and its group hold raw pointers to each other, and each side's destructor clears the
 * other's.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Engine::UI
{

Selectable::Selectable(std::string name) : Widget(std::move(name)) {}

uint32_t Selectable::HandledEvents() const
{
    return Widget::HandledEvents() | Bit(PointerEventType::Enter) | Bit(PointerEventType::Exit) |
           Bit(PointerEventType::Down) | Bit(PointerEventType::Up);
}

void Selectable::OnPointerEnter(PointerEvent& e)
{
    hovered = true;
    Widget::OnPointerEnter(e);
}

void Selectable::OnPointerExit(PointerEvent& e)
{
    hovered = false;
    Widget::OnPointerExit(e);
}

void Selectable::OnPointerDown(PointerEvent& e)
{
    if (IsInteractable())
        pressed = true;
    Widget::OnPointerDown(e);
}

void Selectable::OnPointerUp(PointerEvent& e)
{
    // Cleared without asking IsInteractable, so a widget disabled between press and release does
    // not stay pressed.
    pressed = false;
    Widget::OnPointerUp(e);
}

// Drops both flags so that a widget enabled again does not start out looking hovered or pressed.
void Selectable::OnWidgetDisable()
{
    pressed = false;
    hovered = false;
}

void Selectable::OnUpdate(float, float)
{
    Image* g = targetGraphic.Get();
    if (!g)
        return;
    // The first match wins. Holding the button and sliding off gives the normal colour, and
    // sliding back on gives the pressed one.
    if (!IsInteractable())
        g->transitionTint = disabledColor;
    else if (pressed && hovered)
        g->transitionTint = pressedColor;
    else if (hovered)
        g->transitionTint = highlightedColor;
    else
        g->transitionTint = normalColor;
}

Button::Button(std::string name) : Selectable(std::move(name)) {}

uint32_t Button::HandledEvents() const { return Selectable::HandledEvents() | Bit(PointerEventType::Click); }

void Button::OnPointerClick(PointerEvent& e)
{
    Widget::OnPointerClick(e);
    if (IsInteractable())
        onClick.Invoke();
}

void Button::Press()
{
    if (IsInteractable())
        onClick.Invoke();
}

Toggle::Toggle(std::string name) : Selectable(std::move(name)) {}

Toggle::~Toggle()
{
    if (group)
        group->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g)
{
    if (group == g)
        return;
    if (group)
        group->Unregister(this);
    group = g;
    if (group)
    {
        group->Register(this);
        if (on)
            group->NotifyOn(this);
    }
}

void Toggle::SetIsOn(bool value, bool notify)
{
    if (value == on)
        return;
    // With notify false this guard is skipped, so code can still leave the group with none on.
    if (!value && group && !group->allowSwitchOff && notify)
    {
        // The last toggle of a group that needs one on cannot be switched off by itself.
        const auto active = group->ActiveToggles();
        if (active.size() == 1 && active.front() == this)
            return;
    }
    // Set before NotifyOn: with A on and B just switched on, ActiveToggles returns two, so the
    // guard above lets A go off.
    on = value;
    if (Widget* g = graphic.Get())
        g->SetActive(on);
    if (on && group)
        group->NotifyOn(this);
    if (notify)
        onValueChanged.Invoke(on);
}

uint32_t Toggle::HandledEvents() const { return Selectable::HandledEvents() | Bit(PointerEventType::Click); }

void Toggle::OnPointerClick(PointerEvent& e)
{
    Widget::OnPointerClick(e);
    if (IsInteractable())
        SetIsOn(!on);
}

void Toggle::OnUpdate(float dt, float unscaledDt)
{
    Selectable::OnUpdate(dt, unscaledDt);
    // Catches a graphic that was assigned or changed after the value was set.
    if (Widget* g = graphic.Get(); g && g->ActiveSelf() != on)
        g->SetActive(on);
}

ToggleGroup::~ToggleGroup()
{
    for (Toggle* t : toggles)
        t->group = nullptr;
}

void ToggleGroup::Register(Toggle* t)
{
    if (std::find(toggles.begin(), toggles.end(), t) == toggles.end())
        toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles, t); }

// Switching the others off cannot come back here, since SetIsOn calls this only for a toggle that
// ends up on.
void ToggleGroup::NotifyOn(Toggle* t)
{
    for (Toggle* other : toggles)
        if (other != t && other->IsOn())
            other->SetIsOn(false, true);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : toggles)
        if (t->IsOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff()
{
    if (!allowSwitchOff)
        return;
    for (Toggle* t : toggles)
        t->SetIsOn(false);
}

} // namespace Engine::UI
