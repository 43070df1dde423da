/*
 * Opens a list of options under the widget on a click and stores the index of the one picked. Show
 * builds the list and a blocker from scratch each time, and Hide destroys both, so changes to the
 * options or sprites appear at the next opening. The `list` reference doubles as the open/closed
 * state that IsExpanded reads. Item clicks go through SetValue, which updates the caption and
 * raises onValueChanged.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

Dropdown::Dropdown(std::string name) : Selectable(std::move(name))
{
    raycastTarget = true;
}

uint32_t Dropdown::HandledEvents() const
{
    return Selectable::HandledEvents() | Bit(PointerEventType::Click);
}

void Dropdown::SetValue(int index, bool notify)
{
    // The empty case is split off because the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value;
    value = index;
    RefreshShownValue();
    // Handlers run only on a real change, after the value and caption are updated; picking the
    // current option again just closes the list.
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue()
{
    if (Label* c = caption.Get())
        c->SetText(options.empty() ? std::string() : options[static_cast<size_t>(value)]);
}

void Dropdown::OnPointerClick(PointerEvent& e)
{
    Widget::OnPointerClick(e);
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show()
{
    if (IsExpanded() || options.empty())
        return;
    // The blocker covers the screen just under the list, so that a click anywhere else closes it.
    auto& block = Add<Button>("Blocker");
    block.MakeCanvas(29999, true);
    block.raycastTarget = true;
    block.anchorMin = {0, 0};
    block.anchorMax = {0, 0};
    block.pivot = {0, 0};
    block.sizeDelta = {100000, 100000};
    block.anchoredPosition = {-50000, -50000};
    block.onClick.Add([this] { Hide(); });
    blocker = &block;

    auto& panel = Add<Image>("Dropdown List");
    panel.MakeCanvas(30000, true);
    panel.SetSprite(listSprite);
    panel.type = Image::Type::Sliced;
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0};
    panel.pivot = {0.5f, 1};
    // A list longer than `maxVisibleItems` shows that many and scrolls.
    const size_t shown =
        maxVisibleItems > 0 ? std::min(options.size(), static_cast<size_t>(maxVisibleItems)) : options.size();
    // The extra 24 is a margin of 12 above and below the items: 3 shown at height 90 give 294.
    panel.sizeDelta = {0, itemHeight * static_cast<float>(shown) + 24};
    panel.anchoredPosition = {0, -6};
    Widget* items = &panel;
    ScrollView* scroll = nullptr;
    if (shown < options.size())
    {
        scroll = &panel.Add<ScrollView>("Scroll");
        scroll->Stretch(0, 12, 0, 12);
        scroll->clipsChildren = true;
        scroll->raycastTarget = true;
        scroll->movement = ScrollView::Movement::Clamped;
        auto& content = scroll->Add<Widget>("Content");
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta = {0, itemHeight * static_cast<float>(options.size())};
        scroll->content = &content;
        items = &content;
    }
    // The scroll view is already inset by 12, so its items start at the content's top edge;
    // otherwise the offset is added here.
    const float top = scroll != nullptr ? 0 : -12;
    for (size_t i = 0; i < options.size(); ++i)
    {
        auto& item = items->Add<Button>("Item " + std::to_string(i));
        item.anchorMin = {0, 1};
        item.anchorMax = {1, 1};
        item.pivot = {0.5f, 1};
        item.sizeDelta = {-24, itemHeight};
        item.anchoredPosition = {0, top - itemHeight * static_cast<float>(i)};
        auto& bg = item.Add<Image>("Background");
        bg.Stretch();
        bg.SetSprite(itemSprite);
        bg.color = static_cast<int>(i) == value ? highlightColor : Color::Clear();
        item.targetGraphic = &bg;
        auto& text = item.Add<Label>("Label");
        text.Stretch(24, 0, 24, 0);
        text.fontSize = captionFontSize;
        text.SetText(options[i]);
        text.color = itemTextColor;
        const int index = static_cast<int>(i);
        // The handlers of onValueChanged run while the list is still open, since Hide comes
        // second.
        item.onClick.Add(
            [this, index]
            {
                SetValue(index);
                Hide();
            });
    }
    list = &panel;
    if (scroll != nullptr)
    {
        // The chosen option in sight: the list opens scrolled to it (the content's top moved up).
        const float last = static_cast<float>(options.size() - shown);
        // Puts the choice near the middle without scrolling past either end: with 10 options, 4
        // shown and value 7, first is 5 and the content moves up 450; value 9 gives 7, clamped to
        // 6.
        const float first = std::clamp(static_cast<float>(value) - static_cast<float>(shown) / 2, 0.0f, last);
        if (Widget* content = scroll->content.Get())
            content->anchoredPosition = {0, std::round(first) * itemHeight};
    }
}

void Dropdown::Hide()
{
    if (Widget* l = list.Get())
        l->Destroy();
    if (Widget* b = blocker.Get())
        b->Destroy();
    // Clearing the references makes IsExpanded false at once, so Show can build a new list.
    list = WidgetRef();
    blocker = WidgetRef();
}

} // namespace Engine::UI
