#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace Engine::UI
{

// The base of the widgets a player presses: interactable or not, with a colour transition on
// its target graphic (normal, highlighted while hovered, pressed, disabled).
class Selectable : public Widget
{
public:
    explicit Selectable(std::string name);

    // Whether the widget and every group above it allow interaction.
    bool IsInteractable() const { return interactable && GroupsInteractable(); }
    void SetInteractable(bool value) { interactable = value; }
    // The graphic the colour transition tints (may be null).
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgb(0xF2F2F2);
    Color pressedColor = Color::Rgb(0xC8C8C8);
    Color disabledColor = Color::Rgb(0xC8C8C8, 0.5f);

    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }

    uint32_t HandledEvents() const override;
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnUpdate(float dt, float unscaledDt) override;
    void OnWidgetDisable() override;

protected:
    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
};

// A button: a click (press and release on it) invokes `onClick` while it is interactable.
class Button : public Selectable
{
public:
    explicit Button(std::string name = "Button");
    Signal<> onClick;
    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEvent& e) override;
    // Presses the button as a click would (tests and the automation driver).
    void Press();
};

class ToggleGroup;

// A toggle: a click flips `IsOn` (a toggle in a group that may not be switched off stays on);
// its graphic is shown while on.
class Toggle : public Selectable
{
public:
    explicit Toggle(std::string name = "Toggle");
    ~Toggle() override;
    bool IsOn() const { return on; }
    // Sets the value; `notify` false changes it without calling the handlers.
    void SetIsOn(bool value, bool notify = true);
    // Joins a group (or leaves it with null).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group; }
    // The widget shown while the toggle is on.
    WidgetRef graphic;
    Signal<bool> onValueChanged;
    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEvent& e) override;
    void OnUpdate(float dt, float unscaledDt) override;

private:
    friend class ToggleGroup;
    bool on = false;
    ToggleGroup* group = nullptr;
};

// At most one toggle of a group is on; with `allowSwitchOff` false one always is (once any is).
class ToggleGroup
{
public:
    ~ToggleGroup();
    bool allowSwitchOff = false;
    // The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (only when switching off is allowed).
    void SetAllTogglesOff();

private:
    friend class Toggle;
    friend class ToggleGroupAccess;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    std::vector<Toggle*> toggles;
};

} // namespace Engine::UI
