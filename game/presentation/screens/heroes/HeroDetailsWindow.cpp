/*
 * Shows one hero in a popup and starts the purchase of its next level. Build makes the inactive
 * widget tree and stores references to its parts in the window; SetData then takes the hero and
 * the list, and Refresh writes everything that depends on them. Between OnOpen and OnClose, hero
 * changes run Refresh again. The arrows don't swap the hero in place: they open the same window
 * type with a new record, so the data comes in through SetData again.
 */
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"

#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/heroes/HeroLevelsWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

// What is still missing of the costs, as inline sprites and amounts ("" when all can be paid).
std::string MissingCostsText(const std::vector<Content::Common::ItemStack>& costs)
{
    auto* inventory = State::InventoryManager::Instance();
    std::string text;
    for (const auto& cost : costs)
    {
        // Without an inventory every cost is skipped, so the text is as empty as when all can be
        // paid.
        if (inventory == nullptr || inventory->CanAfford(cost))
        {
            continue;
        }
        const int missing = cost.amount - inventory->GetItem(cost.id).GetAmount();
        // With a cost of 500 and 380 held this adds 120. The lower bound of 1 keeps a refused cost
        // from being shown as zero or less. Two spaces part one cost from the next.
        text += (text.empty() ? "" : "  ") + Generic::InlineSpriteTag::GetItem(cost.id) + " " +
                std::to_string(std::max(missing, 1));
    }
    return text;
}

using Engine::UI::Vec2;

constexpr float frameWidth = 900;
constexpr float frameHeight = 1420;

Engine::UI::Button& AddRoundButton(Engine::UI::Widget& parent, const std::string& name, Vec2 anchor,
                                   Vec2 offset, Vec2 size, const char* glyph, std::function<void()> action)
{
    auto& button = Kit::AddButton(parent, name, "ui_button_blue", anchor, offset, size, std::move(action));
    Kit::AddLabel(button, "Glyph", {0.5f, 0.5f}, {0, 4}, size, 60).SetText(glyph);
    return button;
}

// An icon with a number beside it, centred on `offset`; returns the number's label.
QOV::Localization::RichTextFontLabel& AddStat(Engine::UI::Widget& parent, const std::string& name,
                                              const std::string& sprite, Vec2 anchor, Vec2 offset,
                                              float fontSize, Engine::Node*& group)
{
    auto& root = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(root, anchor, offset, {260, 80});
    // The icon keeps to the left edge and the number to the right one: 72 + 180 of the 260 units
    // leave a gap of 8. The number is aligned left, so it starts beside the icon however many
    // digits it has.
    Kit::AddImage(root, "Icon", sprite, {0, 0.5f}, {0, 0}, {72, 72}).pivot = {0, 0.5f};
    auto& amount = Kit::AddLabel(root, "Amount", {1, 0.5f}, {0, 0}, {180, 76}, fontSize);
    amount.pivot = {1, 0.5f};
    amount.bold = true;
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    // Hands out the root's node, with which a caller can show or hide icon and number together.
    group = &root.GetNode();
    return Kit::FontLabelOf(amount);
}

// Sets the vertical alignment only, so that a short skill text starts at the same height as a long
// one. A node without a Label is left alone.
void AlignTopLeft(QOV::Localization::RichTextLocalizedLabel& label)
{
    if (auto* text = label.GetNode().GetComponent<Engine::UI::Label>())
    {
        text->vertical = Engine::UI::Label::VAlign::Top;
    }
}

} // namespace

WindowSettings HeroDetailsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::HeroDetails;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

HeroDetailsWindow& HeroDetailsWindow::Build(Engine::UI::Widget& parent,
                                            const WindowMaker<HeroDetailsWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("HeroDetails"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    // The window component has to exist before the widgets: AddWidgets writes its references into
    // it and binds the buttons to it.
    auto& window = maker.Attach(root.GetNode());
    maker.Fill(window, [&root, &window] { AddWidgets(root, window); });
    return window;
}

void HeroDetailsWindow::AddWidgets(Engine::UI::Widget& root, HeroDetailsWindow& window)
{
    // The buttons keep a Ref and look the window up at each press, so a press that finds no window
    // does nothing.
    Engine::Ref<HeroDetailsWindow> self = &window;
    // Turns a member function into a button callback. The call through the member pointer is still
    // virtual, so a subclass that overrides ActionUpgrade gets the press on the upgrade button.
    auto call = [self](void (HeroDetailsWindow::*action)())
    {
        return [self, action]
        {
            if (auto* popup = self.Get())
            {
                (popup->*action)();
            }
        };
    };
    auto& frame = Kit::AddPopupFrame(root, {frameWidth, frameHeight});
    Kit::AddCloseButton(frame, call(&HeroDetailsWindow::ActionClose));
    AddRoundButton(frame, "Info", {0, 1}, {-20, 20}, {110, 110}, "<b>i</b>",
                   call(&HeroDetailsWindow::ActionInfo));

    // The hero between the arrows, its name and level below.
    auto& portrait =
        Kit::AddImage(frame, "Portrait", "ui_frame_panel", {0.5f, 1}, {0, -50}, {340, 340}, true);
    window.icon = &Kit::AddImage(portrait, "Icon", "", {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& badge = Kit::AddImage(portrait, "Level", "ui_button_yellow", {0, 1}, {-24, 24}, {100, 100}, true);
    auto& level = Kit::AddLabel(badge, "Label", {0.5f, 0.5f}, {0, 3}, {100, 100}, 52);
    level.bold = true;
    window.levelLabel = &Kit::FontLabelOf(level);
    AddRoundButton(frame, "Back", {0.5f, 1}, {-320, -160}, {130, 120}, "<b>\xE2\x97\x80</b>",
                   call(&HeroDetailsWindow::ActionBack));
    AddRoundButton(frame, "Next", {0.5f, 1}, {320, -160}, {130, 120}, "<b>\xE2\x96\xB6</b>",
                   call(&HeroDetailsWindow::ActionNext));
    window.nameLabel = &Kit::AddLocalizedLabel(frame, "Name", {0.5f, 1}, {0, -400}, {760, 76}, 58);
    if (auto* label = window.nameLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    window.shardBar = HeroShardBar::Build(frame, {0.5f, 1}, {0, -490}, {560, 60}, 38);

    // The numbers of the level held (of the first level while locked) and the skill.
    auto& stats = Kit::AddImage(frame, "Stats", "ui_frame_dark", {0.5f, 1}, {0, -575}, {820, 270}, true);
    // Refresh never hides the two current numbers, so their groups are not kept.
    Engine::Node* unused = nullptr;
    window.healthLabel = &AddStat(stats, "Health", "life", {0.25f, 1}, {0, -20}, 52, unused);
    window.staminaLabel = &AddStat(stats, "Stamina", "stamina", {0.75f, 1}, {0, -20}, 52, unused);
    window.abilityLabel =
        &Kit::AddLocalizedLabel(stats, "Ability", {0.5f, 1}, {0, -112}, {760, 56}, 42, Kit::gold);
    window.descriptionLabel =
        &Kit::AddLocalizedLabel(stats, "Description", {0.5f, 1}, {0, -172}, {760, 90}, 36);
    AlignTopLeft(*window.descriptionLabel);

    // What the next level brings and the button that pays for it.
    auto& upgrade = frame.Add<Engine::UI::Widget>("Upgrade");
    Kit::Place(upgrade, {0.5f, 0}, {0, 40}, {820, 500});
    upgrade.pivot = {0.5f, 0};
    // Refresh hides this single node when there is no upgrade to offer, and the panel, the
    // missing-cost text and the button go with it.
    window.upgrade = &upgrade.GetNode();
    // The next level and its button on one cream panel, as on the weapon popup.
    auto& next = Kit::AddImage(upgrade, "NextLevel", "ui_frame_panel", {0.5f, 1}, {0, 0}, {820, 500}, true);
    auto& caption = Kit::AddLocalizedLabel(next, "Caption", {0.5f, 1}, {0, -16}, {760, 56}, 40, Kit::ink);
    caption.Refresh("hero_next_level");
    Engine::Node* group = nullptr;
    // Each call overwrites `group`, so it has to be stored before the next AddStat.
    window.healthUpgradeLabel = &AddStat(next, "HealthUpgrade", "life", {0.25f, 1}, {0, -80}, 48, group);
    window.healthUpgrade = group;
    window.staminaUpgradeLabel = &AddStat(next, "StaminaUpgrade", "stamina", {0.75f, 1}, {0, -80}, 48, group);
    window.staminaUpgrade = group;
    for (auto* label : {window.healthUpgradeLabel.Get(), window.staminaUpgradeLabel.Get()})
    {
        if (auto* text = label->GetNode().GetComponent<Engine::UI::Label>())
        {
            // On the cream panel the numbers take the same ink colour as its other texts, and
            // alpha 0 hides their shadow.
            text->color = Kit::ink;
            text->shadowColor = Kit::ink.WithAlpha(0);
        }
    }
    window.abilityUpgradeLabel =
        &Kit::AddLocalizedLabel(next, "AbilityUpgrade", {0.5f, 1}, {0, -180}, {760, 100}, 36, Kit::ink);
    AlignTopLeft(*window.abilityUpgradeLabel);
    auto& missing = Kit::AddLabel(upgrade, "Missing", {0.5f, 0}, {0, 12}, {760, 48}, 32, Kit::ink);
    missing.GetNode().SetActive(false);
    window.missingLabel = &missing;
    auto& button = Kit::AddButton(upgrade, "UpgradeButton", "ui_button_green", {0.5f, 0}, {0, 64}, {480, 150},
                                  call(&HeroDetailsWindow::ActionUpgrade));
    // The caption gets its words in Refresh, as they depend on the hero's level and price.
    window.upgradeCostLabel = &Kit::AddCaption(button, "", 48);
    // The action and its cost on one line, drawn smaller when a language needs more room.
    if (auto* caption = window.upgradeCostLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        caption->wrap = false;
    }
    window.upgradeButton = &button;
}

std::string HeroDetailsWindow::CostText(const State::Hero& hero)
{
    const auto& costs = hero.Costs();
    // A cost that carries the hero's own id is its shards, so the first cost with another id is
    // the price shown. With 20 shards and 500 of a currency the result is that currency's tag and
    // 500. An empty cost list ends in the free text too.
    auto soft =
        std::find_if(costs.begin(), costs.end(),
                     [&hero](const Content::Common::ItemStack& cost) { return cost.id != hero.Id(); });
    if (soft == costs.end())
    {
        // The English text reads "FREE"; each language has its own word.
        return QOV::Localization::LocalizationManager::GetText("cost_free");
    }
    return Generic::InlineSpriteTag::GetItem(soft->id) + " " + std::to_string(soft->amount);
}

void HeroDetailsWindow::SetData(std::shared_ptr<IData> data)
{
    // No record, or one of another type, clears both the hero and the list; Refresh then returns
    // at once and the widgets keep their last content.
    auto record = std::dynamic_pointer_cast<Data>(data);
    hero = record != nullptr ? record->hero : nullptr;
    list = record != nullptr ? record->list : std::vector<State::Hero*>{};
    Refresh();
}

// Writes the hero's present state first and the upgrade block last, because a hero that can't be
// upgraded leaves the method in between. The labels are checked one by one, so a missing one costs
// only its own text.
void HeroDetailsWindow::Refresh()
{
    if (hero == nullptr)
    {
        return;
    }
    // The id forms the names of the sprite and the texts: an id "knight" needs the sprite
    // icon_hero_knight and the texts hero_knight, hero_knight_skill and hero_knight_skill_desc.
    const std::string& id = hero->Id();
    Kit::ShowSprite(icon.Get(), "icon_hero_" + id);
    if (auto* label = nameLabel.Get())
    {
        label->Refresh("hero_" + id);
    }
    if (auto* label = levelLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->Level()));
    }
    shardBar.Show(*hero);
    if (auto* label = healthLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->HealthMaxDisplay()));
    }
    if (auto* label = staminaLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->StaminaMaxDisplay()));
    }
    if (auto* label = abilityLabel.Get())
    {
        label->Refresh("hero_" + id + "_skill");
    }
    if (auto* label = descriptionLabel.Get())
    {
        label->Refresh("hero_" + id + "_skill_desc", {std::to_string(hero->PassivePowerDisplay())});
    }
    Engine::Node* block = upgrade.Get();
    if (!hero->CanUpgrade())
    {
        if (block != nullptr)
        {
            block->SetActive(false);
        }
        return;
    }
    if (block != nullptr)
    {
        // An earlier Refresh may have hidden the block for another hero, so it has to be switched
        // on again.
        block->SetActive(true);
    }
    if (auto* label = upgradeCostLabel.Get())
    {
        // Level 0 is a hero not yet unlocked, for whom the same button reads as an unlock; from
        // level 1 on it reads as an upgrade.
        label->Refresh(hero->Level() > 0 ? "upgrade_with_cost" : "unlock_with_cost", {CostText(*hero)});
    }
    for (auto* group : {healthUpgrade.Get(), staminaUpgrade.Get()})
    {
        if (group != nullptr)
        {
            group->SetActive(true);
        }
    }
    if (auto* label = healthUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->UpgradeHealthMax()));
    }
    if (auto* label = staminaUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->UpgradeStaminaMax()));
    }
    if (auto* label = abilityUpgradeLabel.Get())
    {
        // The same text as the current skill description, filled with the next level's power, so
        // that the two can be compared.
        label->Refresh("hero_" + id + "_skill_desc", {std::to_string(hero->UpgradePassivePower())});
    }
    if (auto* button = upgradeButton.Get())
    {
        auto* inventory = State::InventoryManager::Instance();
        // The button stays visible but takes no press until the whole cost list, shards included,
        // can be paid. Without an inventory it is off as well.
        button->SetInteractable(inventory != nullptr && inventory->CanAfford(hero->Costs()));
        // A refused upgrade says which cost is missing, under the button.
        const std::string missing = MissingCostsText(hero->Costs());
        if (auto* label = missingLabel.Get())
        {
            label->GetNode().SetActive(!missing.empty());
            label->SetText(missing.empty() ? std::string()
                                           : QOV::Localization::LocalizationManager::GetText(
                                                 "upgrade_missing", {missing}));
        }
    }
}

void HeroDetailsWindow::OnOpen()
{
    // A repeated open keeps the subscription it already has.
    if (!whileOpen)
    {
        whileOpen = Kit::RefreshOn(*this, State::HeroManager::EventHeroesChanged);
    }
    // The shard bar is filled from its laid-out size, which a popup first shown has only now.
    if (hero != nullptr)
    {
        shardBar.Show(*hero);
    }
    Kit::PlayPopupSound(*this);
}

void HeroDetailsWindow::OnClose()
{
    // A closed popup no longer redraws on hero changes, and the emptied field lets the next OnOpen
    // subscribe again.
    whileOpen.Reset();
}

// Serves both the unlock and the upgrade. It doesn't redraw the popup itself: the new level and
// price appear through the subscription to EventHeroesChanged.
void HeroDetailsWindow::ActionUpgrade()
{
    auto* roster = State::HeroManager::Instance();
    if (hero == nullptr || roster == nullptr)
    {
        return;
    }
    roster->UpgradeHero(*hero);
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("menu_upgrade_hero");
    }
}

void HeroDetailsWindow::ActionNext()
{
    Leaf(1);
}

void HeroDetailsWindow::ActionBack()
{
    Leaf(-1);
}

void HeroDetailsWindow::Leaf(int delta)
{
    auto* windows = WindowManager::Instance();
    // The place in the list is found by the hero itself, so the list should hold each hero once.
    auto found = std::find(list.begin(), list.end(), hero);
    // A press while the manager is busy is dropped. An empty list ends here too, as nothing is
    // found in it, so `n` below is at least 1 and the modulo never divides by zero.
    if (windows == nullptr || windows->IsBusy() || found == list.end())
    {
        return;
    }
    const int n = static_cast<int>(list.size());
    const int i = static_cast<int>(found - list.begin());
    auto data = std::make_shared<Data>();
    // SetData replaces the list along with the hero, so the record must carry it on; without it
    // the arrows would stop working after one step.
    data->list = list;
    // Adding `n` keeps the left side from going negative, since % in C++ keeps the sign. With 5
    // heroes, back from index 0 gives (0 - 1 + 5) % 5 = 4, and next from index 4 gives (4 + 1 + 5)
    // % 5 = 0.
    data->hero = list[static_cast<size_t>((i + delta + n) % n)];
    windows->Open(WindowType::HeroDetails, data, 0);
}

void HeroDetailsWindow::ActionInfo()
{
    auto* windows = WindowManager::Instance();
    if (hero == nullptr || windows == nullptr || windows->IsBusy())
    {
        return;
    }
    // The level table casts the record to its own Data type; this popup's Data would leave it
    // without a hero.
    auto data = std::make_shared<HeroLevelsWindow::Data>();
    data->hero = hero;
    windows->Open(WindowType::HeroLevels, data, 0);
}

} // namespace Presentation::Screens
