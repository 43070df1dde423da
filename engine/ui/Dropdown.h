#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine::UI
{

// A dropdown: shows the chosen option in its caption; a click opens a list of the options
// below it (on a canvas above everything, with a blocker that closes it on a click elsewhere);
// choosing one sets `Value` and closes the list.
class Dropdown : public Selectable
{
public:
    explicit Dropdown(std::string name = "Dropdown");

    std::vector<std::string> options;
    Ref<Label> caption;
    // Sprites of the list's frame and of an item's highlight.
    std::string listSprite = "ui_frame_panel";
    std::string itemSprite = "ui_white";
    Color highlightColor = Color::Rgb(0x3E7BFA, 0.25f);
    Color itemTextColor = Color::Rgb(0x2A1F3D);
    float itemHeight = 90;
    float captionFontSize = 40;
    // At most this many options show at once; a longer list scrolls (0: all show).
    int maxVisibleItems = 0;
    Signal<int> onValueChanged;

    int Value() const { return value; }
    // Chooses an option by index (clamped); `notify` false skips the handlers.
    void SetValue(int index, bool notify = true);
    // Opens or closes the list.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    // Updates the caption from the options.
    void RefreshShownValue();

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEvent& e) override;

private:
    int value = 0;
    WidgetRef list;
    WidgetRef blocker;
};

} // namespace Engine::UI
