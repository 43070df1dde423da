#include "game/presentation/screens/bars/TopBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/screens/popups/ScreenKit.h"

#include <array>
#include <string>

namespace Presentation::Screens::TopBar
{

namespace
{

constexpr float margin = 36;
// The corner the screens keep for their own button (the map's settings gear).
constexpr float cornerWidth = 150;
constexpr float pillHeight = 96;
constexpr float pillGap = 16;
constexpr int pillCount = 3;

// A pill taking its share of the bar's width, whatever the screen's proportions.
QOV::Localization::RichTextFontLabel& AddPill(Engine::UI::Widget& parent, const std::string& name, int index)
{
    auto& pill = parent.Add<Engine::UI::Image>(name);
    const float share = 1.0f / pillCount;
    // Stretch sets the anchors over the whole parent: the pill's share replaces them after it.
    pill.Stretch(0, 0, index + 1 < pillCount ? pillGap : 0, 0);
    pill.SetAnchors({share * static_cast<float>(index), 0}, {share * static_cast<float>(index + 1), 1});
    pill.SetSprite("ui_frame_dark");
    pill.type = Engine::UI::Image::Type::Sliced;
    pill.raycastTarget = false;
    auto& amount = Kit::AddLabel(pill, "Amount", {0, 0.5f}, {0, 2}, {0, pillHeight}, 44);
    amount.Stretch(24, 0, 12, 0);
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    amount.bold = true;
    return Kit::FontLabelOf(amount);
}

} // namespace

Generic::CurrencyBar& Build(Engine::UI::Widget& windows)
{
    auto& root = windows.Add<Engine::UI::Widget>("CurrencyBar");
    root.anchorMin = {0, 1};
    root.anchorMax = {1, 1};
    root.pivot = {0.5f, 1};
    root.anchoredPosition = {0, 0};
    root.sizeDelta = {0, margin + pillHeight};
    root.MakeCanvas(sortingOrder, true);

    auto& bar = root.GetNode().AddComponent<Generic::CurrencyBar>();
    bar.blockingSignals = {HideableSignal::TopBar};
    bar.isAnimated = true;
    bar.animDuration = 0.25f;
    bar.animationOpen = TransformAnimationType::Up;
    bar.animationClose = TransformAnimationType::Up;

    Engine::Ref<Generic::CurrencyBar> handle = &bar;
    auto& shop = Kit::AddButton(root, "Shop", "ui_white", {0, 1}, {0, 0}, {0, 0},
                                [handle]
                                {
                                    if (auto* live = handle.Get())
                                    {
                                        live->ActionPressed();
                                    }
                                });
    // Across the top, short of the corner button.
    shop.Stretch(margin, 0, cornerWidth + margin, margin);
    // The button is the pills themselves: its own background only takes the press.
    if (auto* background = shop.Find("Background"))
    {
        background->GetNode().GetComponent<Engine::UI::Image>()->color = Kit::ink.WithAlpha(0);
    }
    bar.currencySoftDisplay = &AddPill(shop, "Soft", 0);
    bar.currencyHardDisplay = &AddPill(shop, "Hard", 1);
    bar.currencyOrbDisplay = &AddPill(shop, "Orbs", 2);
    return bar;
}

} // namespace Presentation::Screens::TopBar
