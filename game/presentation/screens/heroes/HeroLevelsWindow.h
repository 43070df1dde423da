#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/screens/heroes/HeroLevelElement.h"

namespace State
{
class Hero;
}

namespace Presentation::Screens
{

// The level table of a hero (HeroLevels): one row per level of its content, in content order.
class HeroLevelsWindow : public Window
{
public:
    // The open record: the hero whose levels are shown.
    class Data : public Window::IData
    {
    public:
        State::Hero* hero = nullptr;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    static HeroLevelsWindow& Build(Engine::UI::Widget& parent);

    HeroLevelsWindow() : Window(Settings()) {}

    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> nameLabel;
    PooledList<HeroLevelElement, const Content::ContentHeroes::ParsedHeroLevel*> levels;
    State::Hero* hero = nullptr;

    // Takes the hero, then refreshes.
    void SetData(std::shared_ptr<IData> data) override;
    // Binds a row to the hero's content and a level.
    void InitLevel(HeroLevelElement& row, const Content::ContentHeroes::ParsedHeroLevel& level);
    // Writes the hero's name and remakes the rows.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;

private:
    bool listReady = false;
    // The redraw on hero changes while the table is open.
    Engine::ScopedSubscription whileOpen;
};

} // namespace Presentation::Screens
