/*
 * Builds the widgets the popup screens have in common and wraps a few calls to shared services.
 * The Add functions create a child under the given parent, give it its box, look and handlers, and
 * return it or the component on its node, so that the caller can go on adjusting it. A label holds
 * the look, while a second component on the same node writes its text. The sound and layout
 * helpers look their service up at each call and do nothing when there is none.
 */
#include "game/presentation/screens/popups/ScreenKit.h"

#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/Window.h"

namespace Presentation::Screens::Kit
{

void Place(Engine::UI::Widget& widget, Vec2 anchor, Vec2 offset, Vec2 size)
{
    // With both anchors on one point the widget keeps the given size whatever the parent's size
    // is. The pivot is overwritten too, so a caller that wants another one has to set it after
    // this call.
    widget.anchorMin = widget.anchorMax = widget.pivot = anchor;
    widget.anchoredPosition = offset;
    widget.sizeDelta = size;
}

Engine::UI::Image& AddImage(Engine::UI::Widget& parent, std::string name, std::string sprite, Vec2 anchor,
                            Vec2 offset, Vec2 size, bool sliced)
{
    auto& image = parent.Add<Engine::UI::Image>(std::move(name));
    Place(image, anchor, offset, size);
    image.SetSprite(std::move(sprite));
    if (sliced)
    {
        // A sliced image keeps its borders unscaled while the middle stretches, which lets one
        // frame sprite serve boxes of many sizes.
        image.type = Engine::UI::Image::Type::Sliced;
    }
    return image;
}

Engine::UI::Label& AddLabel(Engine::UI::Widget& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                            float fontSize, Color color)
{
    auto& label = parent.Add<Engine::UI::Label>(std::move(name));
    Place(label, anchor, offset, size);
    label.fontSize = fontSize;
    label.color = color;
    label.horizontal = Engine::UI::Label::HAlign::Center;
    // A longer text in another language is drawn smaller rather than spilled out of its box.
    label.minFontScale = minTextScale;
    // Red alone stands for brightness here: cream (0xFF) and gold (0xF5) lie above one half and
    // get a dark shadow, ink (0x2A) lies below and gets none.
    if (color.r > 0.5f)
    {
        label.shadowColor = ink.WithAlpha(0.7f);
    }
    label.GetNode().AddComponent<QOV::Localization::RichTextFontLabel>(label);
    return label;
}

QOV::Localization::RichTextFontLabel& FontLabelOf(Engine::UI::Label& label)
{
    // The result is dereferenced without a check, so the label must carry this component, as the
    // ones from AddLabel do.
    return *label.GetNode().GetComponent<QOV::Localization::RichTextFontLabel>();
}

QOV::Localization::RichTextLocalizedLabel& AddLocalizedLabel(Engine::UI::Widget& parent, std::string name,
                                                             Vec2 anchor, Vec2 offset, Vec2 size,
                                                             float fontSize, Color color)
{
    // The set-up matches AddLabel, but the node gets the localized component in place of the font
    // label. No text id is set yet; the caller gives one through the returned component.
    auto& label = parent.Add<Engine::UI::Label>(std::move(name));
    Place(label, anchor, offset, size);
    label.fontSize = fontSize;
    label.color = color;
    label.horizontal = Engine::UI::Label::HAlign::Center;
    // A longer text in another language is drawn smaller rather than spilled out of its box.
    label.minFontScale = minTextScale;
    if (color.r > 0.5f)
    {
        label.shadowColor = ink.WithAlpha(0.7f);
    }
    auto& localized = label.GetNode().AddComponent<QOV::Localization::RichTextLocalizedLabel>(label);
    // The language's size factor scales this size.
    localized.SetReferenceSize(fontSize);
    return localized;
}

Generic::OfferTimer& AddCountdown(Engine::UI::Widget& parent, std::string name, Vec2 anchor, Vec2 offset,
                                  Vec2 size, float fontSize, Color color)
{
    auto& label = AddLocalizedLabel(parent, std::move(name), anchor, offset, size, fontSize, color);
    label.SetLocalizationId("offer_timer");
    // The timer shares the label's node and points at the label's component, so the two live and
    // go together. No end time is set here.
    auto& timer = label.GetNode().AddComponent<Generic::OfferTimer>();
    timer.label = &label;
    return timer;
}

Engine::UI::Button& AddButton(Engine::UI::Widget& parent, std::string name, std::string sprite, Vec2 anchor,
                              Vec2 offset, Vec2 size, std::function<void()> action)
{
    auto& button = parent.Add<Engine::UI::Button>(std::move(name));
    Place(button, anchor, offset, size);
    auto& background = button.Add<Engine::UI::Image>("Background");
    background.Stretch();
    background.SetSprite(std::move(sprite));
    background.type = Engine::UI::Image::Type::Sliced;
    button.targetGraphic = &background;
    // An empty action adds no handler; the caller can still add one to onClick later.
    if (action)
    {
        button.onClick.Add(std::move(action));
    }
    return button;
}

QOV::Localization::RichTextLocalizedLabel& AddCaption(Engine::UI::Button& button, const std::string& textId,
                                                      float fontSize)
{
    auto& caption = button.Add<Engine::UI::Label>("Label");
    // The insets differ above and below, so the text sits a little off the button's middle.
    caption.Stretch(16, 14, 16, 6);
    caption.fontSize = fontSize;
    caption.bold = true;
    caption.color = cream;
    caption.horizontal = Engine::UI::Label::HAlign::Center;
    caption.minFontScale = minTextScale;
    caption.shadowColor = ink.WithAlpha(0.8f);
    auto& localized = caption.GetNode().AddComponent<QOV::Localization::RichTextLocalizedLabel>(caption);
    localized.SetReferenceSize(fontSize);
    // With an empty id the caption stays without a text until the caller refreshes it through the
    // returned component.
    if (!textId.empty())
    {
        localized.Refresh(textId);
    }
    return localized;
}

Engine::UI::Image& AddPopupFrame(Engine::UI::Widget& window, Vec2 size)
{
    auto& frame = AddImage(window, "Frame", "ui_frame_popup", {0.5f, 0.5f}, {0, 0}, size, true);
    // The frame swallows taps, so that only taps beside it reach the dim behind the window.
    frame.raycastTarget = true;
    return frame;
}

Engine::UI::Button& AddCloseButton(Engine::UI::Widget& frame, std::function<void()> action)
{
    auto& button = frame.Add<Engine::UI::Button>("Close");
    // Anchor and pivot are the frame's top right corner, so the offset makes the button stick out
    // by 20 units on both sides, leaving 90 of its 110 units over the frame.
    Place(button, {1, 1}, {20, 20}, {110, 110});
    auto& icon = button.Add<Engine::UI::Image>("Icon");
    icon.Stretch();
    icon.SetSprite("ui_close");
    button.targetGraphic = &icon;
    button.onClick.Add(std::move(action));
    return button;
}

void ShowSprite(Engine::UI::Image* image, const std::string& id)
{
    if (image == nullptr)
    {
        return;
    }
    AssetManager* assets = AssetManager::Instance();
    // The asset registry is asked first, since it may map the id to a sprite with another
    // catalogue name. Only when it has none, or does not exist, is the id itself tried as a
    // catalogue name.
    auto sprite = assets != nullptr ? assets->GetSprite(id, false) : nullptr;
    if (sprite != nullptr)
    {
        image->SetSprite(sprite->catalogueId);
        return;
    }
    // The drawn sprites are named by their ids; one the catalogue lacks shows nothing.
    const auto* ui = Engine::UI::UiSystem::Current();
    const auto* catalogue = ui != nullptr ? ui->Sprites() : nullptr;
    const bool known = catalogue != nullptr && catalogue->Contains(id);
    image->SetSprite(known ? id : std::string());
    // The alpha follows the lookup, so an image hidden for an unknown id is seen again once the
    // catalogue knows its id. An alpha set by the caller is overwritten here.
    image->color.a = known ? 1.0f : 0.0f;
}

void PlayPopupSound(const Window& window)
{
    if (auto* sound = SoundManager::Instance())
    {
        // The second argument is the delay in seconds: an animation of 0.3 starts the sound after
        // 0.1.
        sound->PlayOneShot("menu_popup", window.animDuration / 3.0);
    }
}

void LayoutNow()
{
    if (auto* ui = Engine::UI::UiSystem::Current())
    {
        ui->Layout();
    }
}

void PlayButtonSound()
{
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("menu_button");
    }
}

} // namespace Presentation::Screens::Kit
