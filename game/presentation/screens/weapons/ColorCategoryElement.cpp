/*
 * Builds a tab for one block colour and switches its look as the chosen colour changes. Build
 * creates both looks and the press handler, Init names the listener, and Set compares the chosen
 * colour with the tab's own. A press only informs the listener; the look stays as it is until Set
 * is called.
 */
#include "game/presentation/screens/weapons/ColorCategoryElement.h"

#include "engine/ui/Image.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/screens/popups/ScreenKit.h"

namespace Presentation::Screens
{

ColorCategoryElement& ColorCategoryElement::Build(Engine::UI::Widget& parentWidget, const std::string& name,
                                                  Content::BlockColor color, Engine::UI::Vec2 size)
{
    auto& tab = Kit::AddButton(parentWidget, name, "ui_tab", {0.5f, 0.5f}, {0, 0}, size, nullptr);
    auto& element = tab.GetNode().AddComponent<ColorCategoryElement>();
    element.category = color;
    element.button = &tab;
    const std::string block = "icon_cell_" + std::string(Utility::EnumName(color));
    // Based on the shorter edge so the square block fits: a 100 by 80 tab gives 57.6.
    const float side = std::min(size.x, size.y) * 0.72f;

    auto& active = tab.Add<Engine::UI::Widget>("Active");
    active.Stretch();
    auto& glow = Kit::AddImage(active, "Frame", "ui_frame_popup", {0.5f, 0.5f}, {0, 0}, size, true);
    glow.color = Kit::gold;
    Kit::AddImage(active, "Block", block, {0.5f, 0.5f}, {0, 0}, {side, side});
    auto& inactive = tab.Add<Engine::UI::Widget>("Inactive");
    inactive.Stretch();
    auto& dull = Kit::AddImage(inactive, "Block", block, {0.5f, 0.5f}, {0, 0}, {side * 0.85f, side * 0.85f});
    dull.color = Kit::cream.WithAlpha(0.55f);
    auto& effective =
        Kit::AddImage(tab, "Effective", "ui_checkmark", {1, 1}, {-4, -4}, {side * 0.5f, side * 0.5f});
    effective.pivot = {1, 1};
    // Keeps the check mark from catching presses meant for the tab beneath it.
    effective.raycastTarget = false;

    element.activeGroup = &active.GetNode();
    element.inactiveGroup = &inactive.GetNode();
    element.effectiveGroup = &effective.GetNode();
    element.SetEffective(false);
    Engine::Ref<ColorCategoryElement> handle = &element;
    tab.onClick.Add(
        [handle]
        {
            if (auto* live = handle.Get())
            {
                live->ActionSelect();
            }
        });
    return element;
}

// The listener is held as a plain pointer, so it must outlive the tab or be replaced through
// another Init.
void ColorCategoryElement::Init(ICategoryParent* listener)
{
    parent = listener;
}

void ColorCategoryElement::Set(Content::BlockColor currentCategory)
{
    const bool current = currentCategory == category;
    if (auto* group = activeGroup.Get())
    {
        group->SetActive(current);
    }
    if (auto* group = inactiveGroup.Get())
    {
        group->SetActive(!current);
    }
    if (auto* pressable = button.Get())
    {
        // The chosen tab cannot be pressed, so its colour is not reported again.
        pressable->SetInteractable(!current);
    }
}

void ColorCategoryElement::SetEffective(bool effective)
{
    if (auto* group = effectiveGroup.Get())
    {
        group->SetActive(effective);
    }
}

void ColorCategoryElement::ActionSelect()
{
    // A press before Init has no listener and is ignored.
    if (parent != nullptr)
    {
        parent->ActionCategorySelected(category);
    }
}

} // namespace Presentation::Screens
