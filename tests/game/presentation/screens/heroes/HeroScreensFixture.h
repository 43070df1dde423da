#pragma once

#include "engine/ui/Label.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/heroes/HeroLevelsWindow.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/state/inventory/InventoryManager.h"

#include <string>

namespace Testing
{

// The started game with the hero screens at hand.
class HeroScreensFixture : public StartedGame
{
protected:
    using WindowType = Presentation::WindowType;

    Presentation::Screens::HeroListWindow& OpenList()
    {
        Windows().Open(WindowType::HeroList, nullptr, 0);
        Settle();
        return WindowOf<Presentation::Screens::HeroListWindow>(WindowType::HeroList);
    }

    Presentation::Screens::HeroDetailsWindow& OpenDetails(const std::string& id)
    {
        auto data = std::make_shared<Presentation::Screens::HeroDetailsWindow::Data>();
        data->hero = &Hero(id);
        data->list =
            Presentation::Screens::HeroListWindow::OrderedHeroes(State::HeroManager::Instance()->heroes);
        Windows().Open(WindowType::HeroDetails, data, 0);
        Settle();
        return Details();
    }

    Presentation::Screens::HeroDetailsWindow& Details()
    {
        return WindowOf<Presentation::Screens::HeroDetailsWindow>(WindowType::HeroDetails);
    }

    State::Hero& Hero(const std::string& id)
    {
        State::Hero* hero = State::HeroManager::Instance()->Find(id);
        if (hero == nullptr)
        {
            throw std::runtime_error("no hero " + id);
        }
        return *hero;
    }

    // Adds items through the inventory and lets its notice go out.
    void Give(const std::string& id, int amount)
    {
        State::InventoryManager::Instance()->AddAmount({id, amount});
        Frames();
    }

    // Puts a hero at a level and announces it.
    void SetLevel(const std::string& id, int level)
    {
        Hero(id).Saved().level = level;
        Hero(id).RefreshLevels();
        State::HeroManager::EventHeroesChanged.Raise();
    }

    // The text of the label on a component's node.
    static std::string TextOf(const Engine::Component* component)
    {
        const auto* label =
            component != nullptr ? component->GetNode().GetComponent<Engine::UI::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }

    // The share of the bar's full width that its fill covers.
    static float Fill(const Presentation::Screens::HeroShardBar& bar)
    {
        const auto* single = bar.bar.Get();
        const float full =
            single != nullptr && single->barFull.Get() != nullptr ? single->barFull->Size().x : 0;
        return full > 0 ? single->barFill->Size().x / full : -1;
    }
};

} // namespace Testing
