/*
 * Lists the levels of one hero as rows of a pooled list. Build gives the list its parent and row
 * template, and the first SetData gives it the callback that fills a row. Refresh then passes one
 * pointer per level to the list, whose callback leads to InitLevel. While the window is open, hero
 * changes run Refresh again, so the mark follows the hero's level.
 */
#include "game/presentation/screens/heroes/HeroLevelsWindow.h"

#include "engine/ui/LayoutGroup.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/HeroManager.h"

namespace Presentation::Screens
{

namespace
{

// The row of the level held stands out with a gold rim.
void MarkCurrent(Engine::Node& row, bool current)
{
    if (auto* frame = row.GetComponent<Engine::UI::Image>())
    {
        // Sets the plain frame too, so that a row bound again to another level loses the gold rim.
        frame->SetSprite(current ? "ui_frame_current" : "ui_frame_dark");
    }
}

constexpr float frameWidth = 900;
constexpr float frameHeight = 1500;
constexpr float rowWidth = 840;
constexpr float rowHeight = 122;
constexpr float rowSpacing = 10;

} // namespace

WindowSettings HeroLevelsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::HeroLevels;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

HeroLevelsWindow& HeroLevelsWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("HeroLevels");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<HeroLevelsWindow>();
    Engine::Ref<HeroLevelsWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {frameWidth, frameHeight});
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* popup = self.Get())
                            {
                                popup->ActionClose();
                            }
                        });
    window.nameLabel = &Kit::AddLocalizedLabel(frame, "Name", {0.5f, 1}, {0, -40}, {700, 80}, 58);
    if (auto* label = window.nameLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    auto& rows = frame.Add<Engine::UI::Widget>("Levels");
    // The rows get 1500 - 180 = 1320 units of height. Ten rows with nine gaps take 10 * 122 + 9 *
    // 10 = 1310; an eleventh would not fit.
    Kit::Place(rows, {0.5f, 1}, {0, -140}, {rowWidth, frameHeight - 180});
    auto& layout = rows.SetLayout<Engine::UI::VerticalLayout>();
    layout.spacing = rowSpacing;
    layout.childAlignment = {0.5f, 0};
    window.levels.parent = &rows.GetNode();
    window.levels.template_ = HeroLevelElement::Template(rowWidth, rowHeight);
    return window;
}

void HeroLevelsWindow::SetData(std::shared_ptr<IData> data)
{
    auto record = std::dynamic_pointer_cast<Data>(data);
    hero = record != nullptr ? record->hero : nullptr;
    // The callback is bound once. It captures the window and not the hero, so it also serves the
    // heroes of later SetData calls.
    if (!listReady)
    {
        Engine::Ref<HeroLevelsWindow> self = this;
        levels.Init(
            [self](HeroLevelElement& row, const Content::ContentHeroes::ParsedHeroLevel* const& level)
            {
                if (auto* table = self.Get())
                {
                    table->InitLevel(row, *level);
                }
            });
        listReady = true;
    }
    Refresh();
}

void HeroLevelsWindow::InitLevel(HeroLevelElement& row, const Content::ContentHeroes::ParsedHeroLevel& level)
{
    if (hero != nullptr && hero->content != nullptr)
    {
        row.Init(*hero->content, level);
        // At level 3 only the row whose content level is 3 is marked. A hero at level 0 has no
        // marked row unless its content lists a level 0.
        MarkCurrent(row.GetNode(), level.level == hero->Level());
    }
}

void HeroLevelsWindow::Refresh()
{
    // Without a hero or its content the name and the rows stay as they are.
    if (hero == nullptr || hero->content == nullptr)
    {
        return;
    }
    if (auto* label = nameLabel.Get())
    {
        label->Refresh("hero_" + hero->Id());
    }
    std::vector<const Content::ContentHeroes::ParsedHeroLevel*> rows;
    // The loop must go by reference: the list gets the addresses of the content's own entries, and
    // the address of a copy would dangle after each pass.
    for (const auto& level : hero->content->levels)
    {
        rows.push_back(&level);
    }
    levels.Remake(rows);
}

void HeroLevelsWindow::OnOpen()
{
    if (!whileOpen)
    {
        whileOpen = Kit::RefreshOn(*this, State::HeroManager::EventHeroesChanged);
    }
    Kit::PlayPopupSound(*this);
}

void HeroLevelsWindow::OnClose()
{
    // Ends the redraws and lets the next OnOpen subscribe anew.
    whileOpen.Reset();
}

} // namespace Presentation::Screens
