/*
 * Draws one weapon's details and, when it can be upgraded, its next level with the price. Build
 * lays out the widgets once and leaves references to them in the window; SetData takes the weapon
 * and list from the open record, and Refresh writes their values into those widgets. While the
 * popup is open, a subscription to the weapons-changed event triggers the redraw, so ActionUpgrade
 * draws nothing itself. Leafing opens the same window type with a new record, and the next weapon
 * arrives through SetData. Upgrading, leafing and opening the level table do nothing while the
 * window manager is busy.
 */
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"

#include "engine/ui/Label.h"
#include "game/foundation/EnumInfo.h"
#include "game/foundation/FormatHelper.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/weapons/WeaponLevelsWindow.h"
#include "game/presentation/screens/weapons/WeaponShardBar.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>
#include <cctype>

namespace Presentation::Screens
{

namespace
{

// What is still missing of the costs, as inline sprites and amounts ("" when all can be paid).
std::string MissingCostsText(const std::vector<Content::Common::ItemStack>& costs)
{
    // Without an inventory the loop skips every cost, so the text is empty although nothing can be
    // paid; Refresh disables the button in that case by its own check.
    auto* inventory = State::InventoryManager::Instance();
    std::string text;
    for (const auto& cost : costs)
    {
        if (inventory == nullptr || inventory->CanAfford(cost))
        {
            continue;
        }
        // The gap to the full cost: a price of 500 with 320 owned gives 180.
        const int missing = cost.amount - inventory->GetItem(cost.id).GetAmount();
        // A refused cost is shown as at least 1, so the line can't ask for zero or a negative
        // amount. Two spaces part it from the cost before.
        text += (text.empty() ? "" : "  ") + Generic::InlineSpriteTag::GetItem(cost.id) + " " +
                std::to_string(std::max(missing, 1));
    }
    return text;
}

using Engine::UI::Vec2;

// An icon and a number side by side; returns the group's node and sets `amount` to the number.
Engine::Node& AddStat(Engine::UI::Widget& parent, const std::string& name, const std::string& sprite, float x,
                      float y, Kit::Color color, Engine::Ref<QOV::Localization::RichTextFontLabel>& amount)
{
    // A group is 200 wide, so the offsets -250, 0 and 250 used by the callers leave 50 units
    // between neighbours.
    auto& group = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(group, {0.5f, 1}, {x, y}, {200, 64});
    Kit::AddImage(group, "Icon", sprite, {0, 0.5f}, {0, 0}, {58, 58});
    auto& label = Kit::AddLabel(group, "Amount", {0, 0.5f}, {68, 0}, {132, 64}, 46, color);
    // With the pivot and the alignment on the left, the number starts at 68, just past the 58 wide
    // icon, however many digits it has.
    label.pivot = {0, 0.5f};
    label.bold = true;
    label.horizontal = Engine::UI::Label::HAlign::Left;
    amount = &Kit::FontLabelOf(label);
    return group.GetNode();
}

// A label whose text starts at its top-left corner and wraps.
QOV::Localization::RichTextLocalizedLabel& AddText(Engine::UI::Widget& parent, const std::string& name,
                                                   float y, Vec2 size, float fontSize, Kit::Color color)
{
    auto& text = Kit::AddLocalizedLabel(parent, name, {0.5f, 1}, {0, y}, size, fontSize, color);
    // Vertical alignment belongs to the plain Label on the same node. RefreshAbility changes it
    // again for the ability text.
    if (auto* label = text.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->vertical = Engine::UI::Label::VAlign::Top;
    }
    return text;
}

// The callers pass -310 and 310 for `x`, which sets the arrows at equal distances on both sides of
// the icon.
Engine::UI::Button& AddArrow(Engine::UI::Widget& frame, const std::string& name, float x, const char* glyph,
                             std::function<void()> action)
{
    auto& arrow =
        Kit::AddButton(frame, name, "ui_button_blue", {0.5f, 1}, {x, -120}, {120, 120}, std::move(action));
    Kit::AddLabel(arrow, "Arrow", {0.5f, 0.5f}, {0, 4}, {120, 120}, 56).SetText(glyph);
    return arrow;
}

} // namespace

// Static because the constructor passes the result to the Window base, before this class's own
// members exist.
WindowSettings WeaponDetailsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::WeaponDetails;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

WeaponDetailsWindow& WeaponDetailsWindow::Build(Engine::UI::Widget& parent,
                                                const WindowMaker<WeaponDetailsWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("WeaponDetails"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    // The component may be of a subclass; AddWidgets works on the base reference, so a variant
    // gets the same widgets.
    auto& window = maker.Attach(root.GetNode());
    maker.Fill(window, [&root, &window] { AddWidgets(root, window); });
    return window;
}

void WeaponDetailsWindow::AddWidgets(Engine::UI::Widget& root, WeaponDetailsWindow& window)
{
    // The handlers hold a Ref and look it up at each press; once it yields no window, the press
    // does nothing.
    Engine::Ref<WeaponDetailsWindow> self = &window;
    // Turns a member function into a press handler. The call goes through a member pointer, so a
    // subclass's override of the virtual ActionUpgrade is the one that runs.
    auto call = [self](void (WeaponDetailsWindow::*action)())
    {
        return [self, action]
        {
            if (auto* popup = self.Get())
            {
                (popup->*action)();
            }
        };
    };
    auto& frame = Kit::AddPopupFrame(root, {840, 1360});
    Kit::AddCloseButton(frame, call(&WeaponDetailsWindow::ActionClose));
    auto& info = Kit::AddButton(frame, "Info", "ui_button_blue", {0, 1}, {-20, 20}, {110, 110},
                                call(&WeaponDetailsWindow::ActionInfo));
    auto& infoGlyph = Kit::AddLabel(info, "Glyph", {0.5f, 0.5f}, {0, 4}, {110, 110}, 64);
    infoGlyph.bold = true;
    infoGlyph.SetText("i");
    AddArrow(frame, "Back", -310, "<b>\xE2\x97\x80</b>", call(&WeaponDetailsWindow::ActionBack));
    AddArrow(frame, "Next", 310, "<b>\xE2\x96\xB6</b>", call(&WeaponDetailsWindow::ActionNext));

    // The weapon: icon with its level, name, shards and numbers.
    auto& icon = WeaponIcon::Build(frame, "Icon", 220);
    if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0.5f, 1}, {0, -60}, {220, 220});
    }
    window.weaponIcon = &icon;
    auto& badge =
        Kit::AddImage(frame, "LevelBadge", "ui_button_yellow", {0.5f, 1}, {-125, -50}, {84, 84}, true);
    auto& level = Kit::AddLabel(badge, "Level", {0.5f, 0.5f}, {0, 3}, {84, 84}, 46);
    level.bold = true;
    window.levelLabel = &Kit::FontLabelOf(level);
    window.nameLabel = &Kit::AddLocalizedLabel(frame, "Name", {0.5f, 1}, {0, -290}, {720, 76}, 54);
    if (auto* label = window.nameLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    window.shardBar = &WeaponShardBar::Build(frame, "Shards", {0.5f, 1}, {0, -376}, {540, 58}, 36);
    AddStat(frame, "Damage", "attack_enemy_dmg", -250, -452, Kit::cream, window.damageLabel);
    AddStat(frame, "Mana", "st_mana", 0, -452, Kit::cream, window.manaLabel);
    AddStat(frame, "Stamina", "stamina", 250, -452, Kit::cream, window.staminaLabel);

    // The ability and the description of its status.
    auto& ability = Kit::AddImage(frame, "Ability", "ui_frame_dark", {0.5f, 1}, {0, -540}, {760, 200}, true);
    // The status line below starts where this text ends: 18 units of margin and 110 of height make
    // 128.
    window.abilityLabel = &AddText(ability, "Text", -18, {700, 110}, 38, Kit::cream);
    window.symbolLabel = &AddText(ability, "Status", -128, {700, 60}, 30, Kit::cream.WithAlpha(0.85f));

    // The next level: what changes, the new ability text and the button with its price.
    auto& block = Kit::AddImage(frame, "Upgrade", "ui_frame_panel", {0.5f, 1}, {0, -764}, {760, 540}, true);
    // Keeping the block's node lets Refresh hide the whole next level with one call.
    window.upgrade = &block.GetNode();
    AddText(block, "Caption", -22, {700, 56}, 38, Kit::ink).Refresh("weapon_next_level");
    window.damageUpgrade =
        &AddStat(block, "Damage", "attack_enemy_dmg", -250, -90, Kit::ink, window.damageUpgradeLabel);
    window.manaUpgrade = &AddStat(block, "Mana", "st_mana", 0, -90, Kit::ink, window.manaUpgradeLabel);
    window.staminaUpgrade =
        &AddStat(block, "Stamina", "stamina", 250, -90, Kit::ink, window.staminaUpgradeLabel);
    window.abilityUpgradeLabel = &AddText(block, "Ability", -176, {700, 120}, 36, Kit::ink);
    auto& missing = Kit::AddLabel(block, "Missing", {0.5f, 0}, {0, 12}, {700, 48}, 32, Kit::ink);
    // Hidden until Refresh finds a cost that can't be paid.
    missing.GetNode().SetActive(false);
    window.missingLabel = &missing;
    auto& button = Kit::AddButton(block, "UpgradeButton", "ui_button_green", {0.5f, 0}, {0, 64}, {480, 150},
                                  call(&WeaponDetailsWindow::ActionUpgrade));
    window.upgradeCostLabel = &Kit::AddCaption(button, "", 44);
    // The action and its cost on one line, drawn smaller when a language needs more room.
    if (auto* caption = window.upgradeCostLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        caption->wrap = false;
    }
    // A starting text; Refresh fills in the cost and switches to the unlock text for a weapon at
    // level 0.
    window.upgradeCostLabel->SetLocalizationId("upgrade_with_cost");
    window.upgradeButton = &button;
}

std::string WeaponDetailsWindow::CostText(const State::Weapon& weapon)
{
    const auto& costs = weapon.Costs();
    // Shards are listed under the weapon's own id, so the first stack with another id is the
    // price. For 20 of the weapon's id and 500 of a currency, the result is the currency's sprite
    // tag, a space and "500".
    auto price = std::find_if(costs.begin(), costs.end(),
                              [&weapon](const auto& stack) { return stack.id != weapon.Id(); });
    // Reached with no costs at all and also with a cost in shards alone.
    if (price == costs.end())
    {
        // The English text reads "FREE"; each language has its own word.
        return QOV::Localization::LocalizationManager::GetText("cost_free");
    }
    return Generic::InlineSpriteTag::GetItem(price->id) + " " + std::to_string(price->amount);
}

size_t WeaponDetailsWindow::Step(size_t index, size_t count, int delta)
{
    // Guards the remainder below against a division by zero.
    if (count == 0)
    {
        return 0;
    }
    // Signed arithmetic is needed here: with size_t, stepping back from index 0 would wrap to a
    // huge number.
    const auto n = static_cast<long long>(count);
    // The remainder keeps the sign of the dividend, so a negative one is moved up by the count.
    // With 5 weapons, index 0 and delta -1 give -1 and then 4; index 4 and delta 1 give 0.
    const long long moved = (static_cast<long long>(index) + delta) % n;
    return static_cast<size_t>(moved < 0 ? moved + n : moved);
}

void WeaponDetailsWindow::SetData(std::shared_ptr<IData> data)
{
    // A null record or one of another type gives null here, which clears the list and the weapon;
    // Refresh then returns without drawing.
    auto record = std::dynamic_pointer_cast<Data>(data);
    // This copies pointers, not weapons, so the weapons must stay alive for as long as the window
    // uses them.
    list = record != nullptr ? record->list : std::vector<State::Weapon*>{};
    weapon = record != nullptr ? record->weapon : nullptr;
    Refresh();
}

void WeaponDetailsWindow::Refresh()
{
    if (weapon == nullptr)
    {
        return;
    }
    if (auto* icon = weaponIcon.Get())
    {
        icon->Set(*weapon);
    }
    if (auto* label = nameLabel.Get())
    {
        label->Refresh(weapon->Id());
    }
    if (auto* label = levelLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->Level()));
    }
    WeaponShardBar::Show(shardBar.Get(), *weapon);
    if (auto* label = damageLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->DamageDisplay()));
    }
    if (auto* label = manaLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->ManaMaxDisplay()));
    }
    if (auto* label = staminaLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->StaminaRegenDisplay()));
    }
    RefreshAbility();

    Engine::Node* block = upgrade.Get();
    // The upper half is complete at this point. Without a next level the method ends here, so the
    // upgrade values below are read just for a weapon that has one.
    if (!weapon->CanUpgrade())
    {
        if (block != nullptr)
        {
            block->SetActive(false);
        }
        return;
    }
    if (auto* label = upgradeCostLabel.Get())
    {
        // At level 0 the weapon is still locked and the button offers to unlock it; from level 1
        // on it offers the upgrade. Both texts take the same price argument.
        label->Refresh(weapon->Level() > 0 ? "upgrade_with_cost" : "unlock_with_cost", {CostText(*weapon)});
    }
    if (block != nullptr)
    {
        // An earlier refresh may have hidden the block for a weapon that couldn't be upgraded.
        block->SetActive(true);
    }
    auto showUpgrade = [](const Engine::Ref<Engine::Node>& group,
                          const Engine::Ref<QOV::Localization::RichTextFontLabel>& label,
                          const std::string& text)
    {
        if (auto* value = label.Get())
        {
            value->SetLabelText(text);
        }
        if (auto* node = group.Get())
        {
            node->SetActive(true);
        }
    };
    showUpgrade(damageUpgrade, damageUpgradeLabel, std::to_string(weapon->UpgradeDamage()));
    showUpgrade(manaUpgrade, manaUpgradeLabel, std::to_string(weapon->UpgradeManaMax()));
    // The plus sign is added for the next level; the current value in the upper half is written
    // without one.
    showUpgrade(staminaUpgrade, staminaUpgradeLabel,
                Utility::General::FormatHelper::Prefixed("+", std::to_string(weapon->UpgradeStaminaRegen())));
    if (auto* button = upgradeButton.Get())
    {
        auto* inventory = State::InventoryManager::Instance();
        // The check covers the full list of costs, shards included, while the caption names just
        // the price from CostText. The missing line can therefore name shards that the button
        // doesn't mention.
        button->SetInteractable(inventory != nullptr && inventory->CanAfford(weapon->Costs()));
        // A refused upgrade says which cost is missing, under the button.
        const std::string missing = MissingCostsText(weapon->Costs());
        if (auto* label = missingLabel.Get())
        {
            // Switched both ways, so a line left by an earlier refresh disappears once the costs
            // are covered.
            label->GetNode().SetActive(!missing.empty());
            label->SetText(missing.empty() ? std::string()
                                           : QOV::Localization::LocalizationManager::GetText(
                                                 "upgrade_missing", {missing}));
        }
    }
}

void WeaponDetailsWindow::RefreshAbility()
{
    // Uses the weapon without a null check, so it must be called after the one at the top of
    // Refresh.
    const State::AbilityText text = weapon->GetAbilityTranslation();
    if (auto* label = abilityLabel.Get())
    {
        label->Refresh(text.textId, text.parameters);
    }
    if (auto* label = symbolLabel.Get())
    {
        const Content::BlockStatus status = weapon->AbilityStatus();
        const bool shown = status != Content::BlockStatus::None;
        label->GetNode().SetActive(shown);
        // Without a status line the ability's text takes the whole box and sits in its middle.
        if (auto* text = abilityLabel.Get())
        {
            if (auto* plain = text->GetNode().GetComponent<Engine::UI::Label>())
            {
                // The box is 200 high and the text starts 18 below its top, so a height of 164
                // leaves 18 at the bottom too, while 110 ends where the status line begins. Both
                // cases are set because the same label serves different weapons.
                plain->sizeDelta.y = shown ? 110.0f : 164.0f;
                plain->vertical = shown ? Engine::UI::Label::VAlign::Top : Engine::UI::Label::VAlign::Middle;
            }
        }
        if (shown)
        {
            // The text id is built from the enum's name in lower case: a status named "Abc" would
            // look up "block_status_desc_abc". Adding or renaming a status therefore needs a
            // matching text.
            std::string name(Utility::EnumName(status));
            // The lambda takes an unsigned char because std::tolower is undefined for negative
            // values other than EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            label->Refresh("block_status_desc_" + name,
                           {std::string(Generic::InlineSpriteTag::GetStatus(status))});
        }
    }
    if (weapon->CanUpgrade())
    {
        if (auto* label = abilityUpgradeLabel.Get())
        {
            // The ability's text again, this time worded with the power of the next level.
            const State::AbilityText next = weapon->GetAbilityTranslation(weapon->UpgradeSkillPower());
            label->Refresh(next.textId, next.parameters);
        }
    }
}

void WeaponDetailsWindow::OnOpen()
{
    // An existing subscription is kept, so the handler isn't registered anew if the window is
    // opened again without a close between.
    if (!whileOpen)
    {
        whileOpen = Kit::RefreshOn(*this, State::WeaponManager::EventWeaponsChanged);
    }
    Kit::PlayPopupSound(*this);
}

void WeaponDetailsWindow::OnClose()
{
    // Ends the redraws and empties the handle, which lets the next OnOpen subscribe again.
    whileOpen.Reset();
}

void WeaponDetailsWindow::ActionUpgrade()
{
    auto* roster = State::WeaponManager::Instance();
    auto* windows = WindowManager::Instance();
    // A busy window manager blocks the upgrade, but an absent one doesn't.
    if (weapon == nullptr || roster == nullptr || (windows != nullptr && windows->IsBusy()))
    {
        return;
    }
    // Unlocking takes the same path: a weapon at level 0 is handed over just like an owned one.
    roster->UpgradeWeapon(*weapon);
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("menu_upgrade_armament");
    }
}

void WeaponDetailsWindow::ActionNext()
{
    Leaf(1);
}

void WeaponDetailsWindow::ActionBack()
{
    Leaf(-1);
}

void WeaponDetailsWindow::Leaf(int delta)
{
    auto* windows = WindowManager::Instance();
    // The window keeps no index, so the position is found by pointer. An empty list, or a weapon
    // outside it, ends the method below, and Step then gets a count of at least 1.
    auto found = std::find(list.begin(), list.end(), weapon);
    if (windows == nullptr || windows->IsBusy() || found == list.end())
    {
        return;
    }
    auto data = std::make_shared<Data>();
    // SetData replaces the window's list with the record's, so without this copy the next press
    // would find nothing to leaf through.
    data->list = list;
    // In a list of three, Next at index 2 leads to index 0. A list of one leads back to the same
    // weapon.
    data->weapon = list[Step(static_cast<size_t>(found - list.begin()), list.size(), delta)];
    windows->Open(Type(), data, 0);
}

void WeaponDetailsWindow::ActionInfo()
{
    auto* windows = WindowManager::Instance();
    if (weapon == nullptr || windows == nullptr || windows->IsBusy())
    {
        return;
    }
    // The level table has its own record type, which takes the weapon without the list.
    auto data = std::make_shared<WeaponLevelsWindow::Data>();
    data->weapon = weapon;
    windows->Open(WindowType::WeaponLevels, data, 0);
}

} // namespace Presentation::Screens
