/*
 * Shows one weapon's levels as a column of rows and frames the row of its present level in gold.
 * Build lays the popup out and leaves it inactive; SetData then stores the weapon and runs
 * Refresh, which writes the name and remakes the pooled rows through InitLevel. Refresh and
 * InitLevel both read the stored weapon, so it must be set before they have anything to draw.
 * Between OnOpen and OnClose a subscription repeats the refresh when weapons change.
 */
#include "game/presentation/screens/weapons/WeaponLevelsWindow.h"

#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/WeaponManager.h"

namespace Presentation::Screens
{

namespace
{
// The row of the level held stands out with a gold rim.
void MarkCurrent(Engine::Node& row, bool current)
{
    if (auto* frame = row.GetComponent<Engine::UI::Image>())
    {
        // Both cases set a sprite because rows are pooled: a reused row may still wear the gold
        // rim from an earlier level.
        frame->SetSprite(current ? "ui_frame_current" : "ui_frame_dark");
    }
}
} // namespace

WindowSettings WeaponLevelsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::WeaponLevels;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

WeaponLevelsWindow& WeaponLevelsWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("WeaponLevels");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<WeaponLevelsWindow>();
    Engine::Ref<WeaponLevelsWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {860, 1470});
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* popup = self.Get())
                            {
                                popup->ActionClose();
                            }
                        });
    auto& name = Kit::AddLabel(frame, "Name", {0.5f, 1}, {0, -40}, {660, 76}, 54);
    name.bold = true;
    window.nameLabel = &Kit::FontLabelOf(name);
    auto& rows = frame.Add<Engine::UI::Widget>("Levels");
    Kit::Place(rows, {0.5f, 1}, {0, -140}, {820, 1300});
    auto& column = rows.SetLayout<Engine::UI::VerticalLayout>();
    column.spacing = 10;
    column.childAlignment = {0.5f, 0};
    window.levels.parent = &rows.GetNode();
    window.levels.template_ = std::make_shared<Blueprint>("weapon_level_element", WeaponLevelElement::Build);
    return window;
}

void WeaponLevelsWindow::SetData(std::shared_ptr<IData> data)
{
    auto record = std::dynamic_pointer_cast<Data>(data);
    // A null record, or one of another type, casts to null; the weapon is then cleared and Refresh
    // returns early.
    weapon = record != nullptr ? record->weapon : nullptr;
    if (!listReady)
    {
        // Bound on the first call only. The callback reads the weapon through this, so showing
        // another weapon later needs no new binding.
        levels.Init(
            [this](WeaponLevelElement& row, const Content::ContentWeapons::ParsedWeaponLevel* const& level)
            { InitLevel(row, level); });
        listReady = true;
    }
    Refresh();
}

void WeaponLevelsWindow::InitLevel(WeaponLevelElement& row,
                                   const Content::ContentWeapons::ParsedWeaponLevel* level)
{
    if (weapon != nullptr && level != nullptr)
    {
        row.Init(*weapon->content, *level);
        // For a weapon at level 3, the row whose entry has level 3 gets the gold rim and the
        // others the dark one.
        MarkCurrent(row.GetNode(), level->level == weapon->Level());
    }
}

void WeaponLevelsWindow::Refresh()
{
    if (weapon == nullptr)
    {
        return;
    }
    if (auto* label = nameLabel.Get())
    {
        label->SetLabelText(QOV::Localization::LocalizationManager::GetText(weapon->Id()));
    }
    std::vector<const Content::ContentWeapons::ParsedWeaponLevel*> rows;
    for (const auto& level : weapon->content->levels)
    {
        rows.push_back(&level);
    }
    levels.Remake(rows);
}

void WeaponLevelsWindow::OnOpen()
{
    if (!whileOpen)
    {
        // A repeated open keeps the subscription already held; OnClose drops it, so a closed table
        // is not redrawn.
        whileOpen = Kit::RefreshOn(*this, State::WeaponManager::EventWeaponsChanged);
    }
    Kit::PlayPopupSound(*this);
}

void WeaponLevelsWindow::OnClose()
{
    whileOpen.Reset();
}

} // namespace Presentation::Screens
