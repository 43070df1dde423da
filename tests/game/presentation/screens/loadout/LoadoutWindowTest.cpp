#include "game/presentation/screens/loadout/LoadoutWindow.h"

#include "engine/ui/Label.h"
#include "game/battle/ArenaConstants.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/state/stages/Stage.h"

#include <algorithm>

using Content::BlockColor;
using Engine::UI::Vec2;
using Presentation::WindowType;
using Presentation::Screens::LoadoutHero;
using Presentation::Screens::LoadoutWeapon;
using Presentation::Screens::LoadoutWindow;
using Presentation::Screens::StageDetailsWindow;

namespace
{

class LoadoutWindowTest : public Testing::StartedGame
{
protected:
    void SetUp() override
    {
        StartedGame::SetUp();
        GiveLoadout();
    }

    LoadoutWindow& Open(const State::Stage* stage)
    {
        auto data = std::make_shared<LoadoutWindow::Data>();
        data->stage = stage;
        Windows().Open(WindowType::Loadout, data, 0);
        Settle();
        return WindowOf<LoadoutWindow>(WindowType::Loadout);
    }

    LoadoutWindow& Editor() { return WindowOf<LoadoutWindow>(WindowType::Loadout); }
    State::ArenaManager& Arena() { return *State::ArenaManager::Instance(); }
    State::Weapon& WeaponById(const std::string& id) { return *State::WeaponManager::Instance()->Find(id); }

    // The live card of a weapon or hero on the current tab.
    LoadoutWeapon* CardOf(const State::Weapon* weapon)
    {
        for (const auto& held : Editor().weapons.Instances())
        {
            if (held.Get() != nullptr && held->weapon == weapon)
            {
                return held.Get();
            }
        }
        return nullptr;
    }
    LoadoutHero* CardOf(const State::Hero* hero)
    {
        for (const auto& held : Editor().heroes.Instances())
        {
            if (held.Get() != nullptr && held->hero == hero)
            {
                return held.Get();
            }
        }
        return nullptr;
    }

    std::string LabelText(QOV::Localization::RichTextLocalizedLabel* label)
    {
        auto* text = label != nullptr ? label->GetNode().GetComponent<Engine::UI::Label>() : nullptr;
        return text != nullptr ? text->Text() : "<none>";
    }

    // A roster weapon of a colour other than the loadout's, owned or locked as asked.
    State::Weapon* Spare(BlockColor color, bool owned)
    {
        for (auto& weapon : State::WeaponManager::Instance()->weapons)
        {
            const bool equipped =
                std::find(Arena().weapons.begin(), Arena().weapons.end(), &weapon) != Arena().weapons.end();
            if (weapon.Color() == color && !equipped && (weapon.Level() > 0) == owned)
            {
                return &weapon;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(LoadoutWindowTest, TheStagePopupOpensItForItsStageAndFollowsWhatItChanges)
{
    auto stageData = std::make_shared<StageDetailsWindow::Data>();
    const State::Stage& stage = State::StageManager::Instance()->stages.at(2);
    stageData->stage = &stage;
    Windows().Open(WindowType::StageDetails, stageData, 0);
    Settle();
    auto& popup = WindowOf<StageDetailsWindow>(WindowType::StageDetails);
    popup.ActionLoadout();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::Loadout));
    auto& editor = Editor();

    // The tabs effective against the stage's enemy colours are marked, and only those.
    const auto colors = stage.EnemyColors();
    ASSERT_FALSE(colors.empty());
    bool anyMarked = false;
    for (const auto& held : editor.categories)
    {
        bool expected = std::any_of(
            colors.begin(), colors.end(),
            [&](BlockColor c) { return State::ArenaConstants::ColorMultiplier(held->category, c) > 0; });
        EXPECT_EQ(held->effectiveGroup->ActiveSelf(), expected) << static_cast<int>(held->category);
        anyMarked = anyMarked || expected;
    }
    EXPECT_TRUE(anyMarked);

    // Emptying the hero slot in the editor shows at once in the stage popup beneath it.
    Tap(*editor.heroSlot);
    EXPECT_EQ(Arena().hero, nullptr);
    EXPECT_EQ(popup.heroIcon->Sprite(), "icon_hero_empty");
    EXPECT_FALSE(popup.button->IsInteractable());

    // Opened again without a stage, no tab is marked.
    Windows().CloseTop(WindowType::Loadout);
    Settle();
    Open(nullptr);
    for (const auto& held : editor.categories)
    {
        EXPECT_FALSE(held->effectiveGroup->ActiveSelf()) << static_cast<int>(held->category);
    }
}

TEST_F(LoadoutWindowTest, EachTabListsItsWeaponsByLevelAndOnlyTheColourlessOneTheHeroes)
{
    // A second red weapon owned at a higher level than the first comes first; a locked one last.
    auto& roster = State::WeaponManager::Instance()->weapons;
    std::vector<State::Weapon*> reds;
    for (auto& weapon : roster)
    {
        if (weapon.Color() == BlockColor::Red)
        {
            reds.push_back(&weapon);
        }
    }
    ASSERT_GE(reds.size(), 3u);
    reds[0]->Saved().level = 1;
    reds[1]->Saved().level = 3;
    reds[2]->Saved().level = 0;
    auto& editor = Open(nullptr);
    EXPECT_EQ(editor.currentCategory, BlockColor::Colorless);
    EXPECT_EQ(editor.heroes.Instances().size(), State::HeroManager::Instance()->heroes.size());

    for (const auto& held : editor.categories)
    {
        const BlockColor tab = held->category;
        editor.ActionCategorySelected(tab);
        std::vector<const State::Weapon*> expected;
        for (auto& weapon : roster)
        {
            if (weapon.Color() == tab)
            {
                expected.push_back(&weapon);
            }
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const State::Weapon* a, const State::Weapon* b)
                         { return a->Level() > b->Level(); });
        std::vector<const State::Weapon*> shown;
        for (const auto& card : editor.weapons.Instances())
        {
            shown.push_back(card->weapon);
        }
        EXPECT_EQ(shown, expected) << static_cast<int>(tab);
        EXPECT_EQ(editor.heroes.Instances().empty(), tab != BlockColor::Colorless) << static_cast<int>(tab);
        for (const auto& other : editor.categories)
        {
            EXPECT_EQ(other->activeGroup->ActiveSelf(), other->category == tab);
        }
    }
    editor.ActionCategorySelected(BlockColor::Red);
    std::vector<const State::Weapon*> order;
    for (const auto& card : editor.weapons.Instances())
    {
        order.push_back(card->weapon);
    }
    EXPECT_EQ(order, (std::vector<const State::Weapon*>{reds[1], reds[0], reds[2]}));
}

TEST_F(LoadoutWindowTest, TheFrameEndsBelowTheShownCardsAndKeepsItsTop)
{
    auto& editor = Open(nullptr);
    const auto edges = [this](Engine::UI::Widget& widget)
    {
        Frames();
        const auto corners = widget.WorldCorners();
        return std::pair{std::max(corners[0].y, corners[2].y), std::min(corners[0].y, corners[2].y)};
    };
    // World y grows upwards: the last card's bottom lies inside the frame, a short margin above its edge.
    const auto fitsLastCard = [&](Engine::Component& lastCard, float frameBottom)
    {
        const float cardBottom = edges(WidgetOf(lastCard)).second;
        EXPECT_GT(cardBottom, frameBottom);
        EXPECT_LT(cardBottom - frameBottom, 80.0f * ui->GetScreen().Height() / 1920);
    };
    auto& frame = *editor.frame;
    const auto [heroTop, heroBottom] = edges(frame);
    ASSERT_FALSE(editor.heroes.Instances().empty());
    fitsLastCard(*editor.heroes.Instances().back(), heroBottom);

    editor.ActionCategorySelected(BlockColor::Red);
    const auto [weaponTop, weaponBottom] = edges(frame);
    ASSERT_FALSE(editor.weapons.Instances().empty());
    fitsLastCard(*editor.weapons.Instances().back(), weaponBottom);
    EXPECT_FLOAT_EQ(weaponTop, heroTop);
    EXPECT_GT(weaponBottom, heroBottom) << "fewer cards, a shorter frame";
}

TEST_F(LoadoutWindowTest, CardsShowTheirNumbersAndATapShowsTheNameAndSkill)
{
    auto& editor = Open(nullptr);
    // Before any tap: no name, and how the editor is used.
    EXPECT_EQ(LabelText(editor.focusedName.Get()), "");
    EXPECT_EQ(LabelText(editor.focusedAbility.Get()),
              QOV::Localization::LocalizationManager::GetText("loadout_hint"));

    // The loadout hero is in colour with its numbers; a locked hero is grey, bare and cannot be picked up.
    LoadoutHero* own = CardOf(Arena().hero);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->selected->ActiveSelf());
    EXPECT_TRUE(own->healthGroup->ActiveSelf());
    EXPECT_EQ(own->icon->material, Engine::UI::Image::Material::Normal);
    EXPECT_NE(own->healthLabel->GetNode().GetComponent<Engine::UI::Label>()->Text().find(
                  std::to_string(Arena().hero->HealthMaxDisplay())),
              std::string::npos);
    State::Hero* locked = nullptr;
    for (auto& hero : State::HeroManager::Instance()->heroes)
    {
        locked = hero.Level() <= 0 && locked == nullptr ? &hero : locked;
    }
    ASSERT_NE(locked, nullptr);
    LoadoutHero* grey = CardOf(locked);
    ASSERT_NE(grey, nullptr);
    EXPECT_FALSE(grey->selected->ActiveSelf());
    EXPECT_FALSE(grey->healthGroup->ActiveSelf());
    EXPECT_FALSE(grey->staminaGroup->ActiveSelf());
    EXPECT_EQ(grey->icon->material, grey->iconGray);
    EXPECT_EQ(grey->background->material, grey->backgroundGray);
    EXPECT_FALSE(grey->draggable->interactable);

    // Dragging it onto the hero slot changes nothing; tapping it shows its name and skill.
    State::Hero* before = Arena().hero;
    Drag(*grey->draggable, *editor.heroSlot);
    EXPECT_EQ(Arena().hero, before);
    Tap(*grey->clickable);
    EXPECT_EQ(editor.focusedHero, locked);
    EXPECT_EQ(LabelText(editor.focusedName.Get()),
              QOV::Localization::LocalizationManager::GetText("hero_" + locked->Id()));
    EXPECT_EQ(LabelText(editor.focusedAbility.Get()),
              QOV::Localization::LocalizationManager::GetText(
                  "hero_" + locked->Id() + "_skill_desc", {std::to_string(locked->PassivePowerDisplay())}));

    // A weapon card's tap takes the focus from the hero: the weapon's name and ability text.
    State::Weapon* weapon = Arena().weapons[0];
    editor.ActionCategorySelected(weapon->Color());
    LoadoutWeapon* card = CardOf(weapon);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->selected->ActiveSelf());
    EXPECT_TRUE(card->damageGroup->ActiveSelf());
    Tap(*card->clickable);
    EXPECT_EQ(editor.focusedWeapon, weapon);
    EXPECT_EQ(editor.focusedHero, nullptr);
    const auto ability = weapon->GetAbilityTranslation();
    EXPECT_EQ(LabelText(editor.focusedName.Get()),
              QOV::Localization::LocalizationManager::GetText(weapon->Id()));
    EXPECT_EQ(LabelText(editor.focusedAbility.Get()),
              QOV::Localization::LocalizationManager::GetText(ability.textId, ability.parameters));

    // The tab and the focus stay when the editor is opened again.
    Windows().CloseTop(WindowType::Loadout);
    Settle();
    Open(nullptr);
    EXPECT_EQ(editor.currentCategory, weapon->Color());
    EXPECT_EQ(editor.focusedWeapon, weapon);
}

TEST_F(LoadoutWindowTest, DragsEquipMoveAndSwapAndTapsEmptyTheSlots)
{
    auto& editor = Open(nullptr);
    auto& slots = editor.weaponSlots;
    State::Weapon* first = Arena().weapons[0];
    State::Weapon* second = Arena().weapons[1];

    // A card of a colour already equipped elsewhere moves there: its old slot empties.
    editor.ActionCategorySelected(first->Color());
    State::Weapon* sameColour = Spare(first->Color(), true);
    if (sameColour == nullptr)
    {
        sameColour = Spare(first->Color(), false);
        ASSERT_NE(sameColour, nullptr);
        sameColour->Saved().level = 1;
        sameColour->RefreshLevels();
        editor.Refresh();
    }
    Drag(*CardOf(sameColour)->draggable, *slots[2]);
    EXPECT_EQ(Arena().weapons[2], sameColour);
    EXPECT_EQ(Arena().weapons[0], nullptr);
    EXPECT_EQ(slots[0]->weaponIcon->icon->Sprite(), "icon_weapon_empty");
    EXPECT_FALSE(slots[0]->damageGroup->ActiveSelf());
    EXPECT_EQ(slots[2]->weaponIcon->icon->Sprite(), "icon_weapon_" + sameColour->Id());
    EXPECT_TRUE(CardOf(sameColour)->selected->ActiveSelf());

    // A slot dragged onto an empty slot moves its weapon; onto a filled one, the two swap.
    Drag(*slots[2]->draggable, *slots[0]);
    EXPECT_EQ(Arena().weapons[0], sameColour);
    EXPECT_EQ(Arena().weapons[2], nullptr);
    Drag(*slots[0]->draggable, *slots[1]);
    EXPECT_EQ(Arena().weapons[0], second);
    EXPECT_EQ(Arena().weapons[1], sameColour);
    EXPECT_EQ(slots[0]->weaponIcon->icon->Sprite(), "icon_weapon_" + second->Id());

    // A tap on a weapon slot empties it; the saved loadout follows.
    Tap(*slots[1]);
    EXPECT_EQ(Arena().weapons[1], nullptr);
    EXPECT_FALSE(State::SaveManager::Instance()->state().arenaState->weapons.at(1).has_value());

    // A hero card dropped on the hero slot equips it; a tap on the slot empties it.
    Tap(*editor.heroSlot);
    EXPECT_EQ(Arena().hero, nullptr);
    EXPECT_EQ(editor.heroSlot->icon->Sprite(), "icon_hero_empty");
    EXPECT_FALSE(editor.heroSlot->healthGroup->ActiveSelf());
    editor.ActionCategorySelected(BlockColor::Colorless);
    State::Hero* owned = nullptr;
    for (auto& hero : State::HeroManager::Instance()->heroes)
    {
        owned = hero.Level() > 0 && owned == nullptr ? &hero : owned;
    }
    ASSERT_NE(owned, nullptr);
    Drag(*CardOf(owned)->draggable, *editor.heroSlot);
    EXPECT_EQ(Arena().hero, owned);
    EXPECT_EQ(editor.heroSlot->icon->Sprite(), "icon_hero_" + owned->Id());
    EXPECT_TRUE(editor.heroSlot->healthGroup->ActiveSelf());
    EXPECT_TRUE(CardOf(owned)->selected->ActiveSelf());

    // A card released away from every slot, or a slot dropped on the hero slot, changes nothing.
    Drag(*CardOf(owned)->draggable, *editor.categories.front());
    Drag(*slots[0]->draggable, *editor.heroSlot);
    EXPECT_EQ(Arena().hero, owned);
    EXPECT_EQ(Arena().weapons[0], second);
}
