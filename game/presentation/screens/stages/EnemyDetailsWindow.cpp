/*
 * Shows one enemy of a stage at a time, with its health, its two attacks and the details of one
 * debuff, and steps through the stage's enemies with two arrows. EnemyList turns a stage's placed
 * enemies into pointers to rows of the enemy table, and SetData receives such a list with the
 * enemy to start from. SetData and the arrows both end in Refresh, which rewrites the widgets from
 * currentEnemy. Build has to come first, since it stores the widget references Refresh writes to.
 */
#include "game/presentation/screens/stages/EnemyDetailsWindow.h"

#include "game/presentation/screens/popups/ScreenKit.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

// The popup's height with the attacks only, and with the details of a debuff below them.
constexpr float framePlainHeight = 880;
// The attack columns start 520 units down and are 300 tall, ending at 820. The details panel is
// 300 tall and stands 50 above the bottom, so in the tall frame it begins at 1180 - 350 = 830,
// just under them.
constexpr float frameWithDetailsHeight = 1180;

using Engine::UI::Vec2;

// One attack range's column: its title, wait, damage and debuff.
EnemyDetailsWindow::RangeGroup AddRange(Engine::UI::Widget& frame, const std::string& name,
                                        const std::string& titleId, float x)
{
    // The returned references are what SetAttackInfo writes to. Columns are 390 wide and centred
    // at -205 and 205, which leaves 20 units between them.
    EnemyDetailsWindow::RangeGroup group;
    auto& column = Kit::AddImage(frame, name, "ui_frame_dark", {0.5f, 1}, {x, -520}, {390, 300}, true);
    auto& title = Kit::AddLocalizedLabel(column, "Title", {0.5f, 1}, {0, -14}, {370, 60}, 40, Kit::gold);
    title.Refresh(titleId);
    group.attackTime = &Kit::AddLocalizedLabel(column, "Wait", {0.5f, 1}, {0, -80}, {370, 56}, 34);
    // The text takes the wait as an argument, which SetAttackInfo supplies through Refresh.
    group.attackTime->SetLocalizationId("enemy_attack_wait");
    auto& damage = column.Add<Engine::UI::Widget>("Damage");
    Kit::Place(damage, {0.5f, 0}, {-80, 40}, {170, 110});
    damage.pivot = {0.5f, 0};
    Kit::AddImage(damage, "Icon", "attack_enemy_dmg", {0, 0.5f}, {0, 0}, {90, 90}).pivot = {0, 0.5f};
    auto& amount = Kit::AddLabel(damage, "Amount", {1, 0.5f}, {0, 0}, {80, 80}, 46);
    amount.pivot = {1, 0.5f};
    amount.bold = true;
    // The group holds icon and number, so both go together for an attack without damage.
    group.effectDamageGroup = &damage.GetNode();
    group.effectDamageLabel = &Kit::FontLabelOf(amount);
    auto& status = Kit::AddImage(column, "Status", "", {0.5f, 0}, {100, 50}, {100, 100});
    status.pivot = {0.5f, 0};
    group.effectStatusGroup = &status.GetNode();
    group.effectStatusIcon = &status;
    return group;
}

Engine::UI::Button& AddArrow(Engine::UI::Widget& frame, const std::string& name, float x, const char* glyph,
                             std::function<void()> action)
{
    auto& arrow =
        Kit::AddButton(frame, name, "ui_button_blue", {0.5f, 1}, {x, -200}, {130, 120}, std::move(action));
    Kit::AddLabel(arrow, "Arrow", {0.5f, 0.5f}, {0, 4}, {130, 120}, 60).SetText(glyph);
    return arrow;
}

} // namespace

WindowSettings EnemyDetailsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::EnemyDetails;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

EnemyDetailsWindow& EnemyDetailsWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("EnemyDetails");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<EnemyDetailsWindow>();
    // The window exists before its buttons because their actions capture this reference; it is
    // resolved at the press, so a press after the popup is gone does nothing.
    Engine::Ref<EnemyDetailsWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {880, framePlainHeight});
    window.frameImage = &frame;
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* popup = self.Get())
                            {
                                popup->ActionClose();
                            }
                        });
    auto& portrait =
        Kit::AddImage(frame, "Portrait", "ui_frame_panel", {0.5f, 1}, {0, -50}, {300, 300}, true);
    window.pic = &Kit::AddImage(portrait, "Pic", "", {0.5f, 0.5f}, {0, 0}, {260, 260});
    window.nameLabel = &Kit::AddLocalizedLabel(frame, "Name", {0.5f, 1}, {0, -358}, {620, 64}, 48, Kit::gold);
    if (auto* label = window.nameLabel->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    AddArrow(frame, "Left", -330, "<b>\xE2\x97\x80</b>",
             [self]
             {
                 if (auto* popup = self.Get())
                 {
                     popup->ActionLeft();
                 }
             });
    AddArrow(frame, "Right", 330, "<b>\xE2\x96\xB6</b>",
             [self]
             {
                 if (auto* popup = self.Get())
                 {
                     popup->ActionRight();
                 }
             });
    auto& health = frame.Add<Engine::UI::Widget>("Health");
    Kit::Place(health, {0.5f, 1}, {0, -420}, {300, 90});
    Kit::AddImage(health, "Icon", "life", {0, 0.5f}, {0, 0}, {80, 80}).pivot = {0, 0.5f};
    auto& amount = Kit::AddLabel(health, "Amount", {1, 0.5f}, {0, 0}, {200, 80}, 56);
    amount.pivot = {1, 0.5f};
    amount.bold = true;
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    window.healthLabel = &Kit::FontLabelOf(amount);
    window.melee = AddRange(frame, "Melee", "enemy_melee", -205);
    window.ranged = AddRange(frame, "Ranged", "enemy_ranged", 205);

    auto& details =
        Kit::AddImage(frame, "StatusDetails", "ui_frame_panel", {0.5f, 0}, {0, 50}, {800, 300}, true);
    // Fixed to the frame's bottom edge, while the attacks hang from the top. Refresh can therefore
    // make room for the panel by changing the frame's height alone.
    details.pivot = {0.5f, 0};
    auto& icon = Kit::AddImage(details, "Icon", "", {0, 1}, {30, -30}, {110, 110});
    window.statusDetailsIcon = &icon;
    auto& name = Kit::AddLocalizedLabel(details, "Name", {0, 1}, {170, -30}, {600, 60}, 42, Kit::ink);
    auto& desc = Kit::AddLocalizedLabel(details, "Desc", {0, 1}, {170, -100}, {600, 170}, 34, Kit::ink);
    for (auto* label : {&name, &desc})
    {
        if (auto* text = label->GetNode().GetComponent<Engine::UI::Label>())
        {
            text->horizontal = Engine::UI::Label::HAlign::Left;
            text->vertical = Engine::UI::Label::VAlign::Top;
        }
    }
    window.statusDetailsName = &name;
    window.statusDetailsDesc = &desc;
    window.statusDetailsGroup = &details.GetNode();
    return window;
}

// Lists each placed kind once, in the order first met, and leaves out ids the table lacks: placed
// a, b, a, x with no row for x gives a, b. The pointers lead into the table's own data, so they
// hold only while those rows stay where they are.
std::vector<const EnemyDetailsWindow::ParsedEnemy*>
EnemyDetailsWindow::EnemyList(const std::vector<Content::ContentStages::ParsedEnemy>& placed)
{
    std::vector<const ParsedEnemy*> list;
    const auto* table = Content::ContentEnemies::Instance();
    if (table == nullptr)
    {
        return list;
    }
    for (const auto& enemy : placed)
    {
        auto row = std::find_if(table->data.begin(), table->data.end(),
                                [&enemy](const ParsedEnemy& candidate) { return candidate.id == enemy.id; });
        // The end test comes first, because there is no row to take the address of when the id
        // wasn't found.
        if (row != table->data.end() && std::find(list.begin(), list.end(), &*row) == list.end())
        {
            list.push_back(&*row);
        }
    }
    return list;
}

std::string EnemyDetailsWindow::NameTextId(const ParsedEnemy& enemy)
{
    return "enemy_" + enemy.id;
}

std::string EnemyDetailsWindow::GetDebuffIcon(const std::string& debuffId)
{
    return "attack_debuff_" + debuffId;
}

// Data of another type, or none, counts as an empty list. With a list but no starting enemy the
// first one is shown; with neither, Refresh returns at once and the widgets keep what they had.
void EnemyDetailsWindow::SetData(std::shared_ptr<IData> data)
{
    auto record = std::dynamic_pointer_cast<Data>(data);
    enemies = record != nullptr ? record->enemies : std::vector<const ParsedEnemy*>{};
    currentEnemy = record != nullptr ? record->currentEnemy : nullptr;
    if (currentEnemy == nullptr && !enemies.empty())
    {
        currentEnemy = enemies.front();
    }
    Refresh();
}

void EnemyDetailsWindow::Refresh()
{
    if (currentEnemy == nullptr)
    {
        return;
    }
    Kit::ShowSprite(pic.Get(), "icon_enemy_head_" + currentEnemy->id);
    if (auto* label = nameLabel.Get())
    {
        label->Refresh(NameTextId(*currentEnemy));
    }
    if (auto* label = healthLabel.Get())
    {
        label->SetLabelText(std::to_string(currentEnemy->health));
    }
    SetAttackInfo(melee, currentEnemy->melee);
    SetAttackInfo(ranged, currentEnemy->ranged);
    // The panel has room for one debuff and the melee one goes first; if both attacks carry one,
    // the ranged debuff shows only as an icon in its column. With neither, this is the ranged
    // attack with its empty id, and the panel is hidden.
    const ParsedEnemyAttack& debuffed =
        !currentEnemy->melee.debuffId.empty() ? currentEnemy->melee : currentEnemy->ranged;
    Engine::Node* group = statusDetailsGroup.Get();
    // The frame ends below the attacks, or below the debuff's details when there is one.
    if (auto* frame = frameImage.Get())
    {
        frame->sizeDelta.y = debuffed.debuffId.empty() ? framePlainHeight : frameWithDetailsHeight;
    }
    if (debuffed.debuffId.empty())
    {
        if (group != nullptr)
        {
            group->SetActive(false);
        }
        return;
    }
    if (group != nullptr)
    {
        group->SetActive(true);
    }
    Kit::ShowSprite(statusDetailsIcon.Get(), GetDebuffIcon(debuffed.debuffId));
    if (auto* label = statusDetailsName.Get())
    {
        label->Refresh("debuff_" + debuffed.debuffId);
    }
    if (auto* label = statusDetailsDesc.Get())
    {
        label->Refresh("debuff_" + debuffed.debuffId + "_desc", {std::to_string(debuffed.debuffPower)});
    }
}

// An attack may do damage, set a debuff or both. With damage 0 and a debuff, the column shows the
// wait and the status icon alone.
void EnemyDetailsWindow::SetAttackInfo(RangeGroup& group, const ParsedEnemyAttack& attack)
{
    if (auto* label = group.attackTime.Get())
    {
        label->Refresh("enemy_attack_wait", {std::to_string(attack.wait)});
    }
    if (Engine::Node* damage = group.effectDamageGroup.Get())
    {
        damage->SetActive(attack.damage > 0);
    }
    if (auto* label = group.effectDamageLabel.Get())
    {
        label->SetLabelText(std::to_string(attack.damage));
    }
    if (Engine::Node* status = group.effectStatusGroup.Get())
    {
        status->SetActive(!attack.debuffId.empty());
    }
    if (!attack.debuffId.empty())
    {
        Kit::ShowSprite(group.effectStatusIcon.Get(), GetDebuffIcon(attack.debuffId));
    }
}

void EnemyDetailsWindow::OnOpen()
{
    Kit::PlayPopupSound(*this);
}

void EnemyDetailsWindow::ActionLeft()
{
    ChangeEnemy(-1);
}

void EnemyDetailsWindow::ActionRight()
{
    ChangeEnemy(1);
}

// Steps through the list in a circle: of three enemies, right from index 2 gives 3 and then 0, and
// left from 0 gives -1 and then 2. The enemy is found by its pointer, which works because the
// entries lead to the same table rows.
void EnemyDetailsWindow::ChangeEnemy(int delta)
{
    if (enemies.empty())
    {
        return;
    }
    auto found = std::find(enemies.begin(), enemies.end(), currentEnemy);
    // An enemy outside the list starts from -1, so right goes to the first, and left reaches -2
    // and wraps to the last.
    int index = found == enemies.end() ? -1 : static_cast<int>(found - enemies.begin());
    index += delta;
    if (index >= static_cast<int>(enemies.size()))
    {
        index = 0;
    }
    if (index < 0)
    {
        index = static_cast<int>(enemies.size()) - 1;
    }
    currentEnemy = enemies[static_cast<size_t>(index)];
    Refresh();
}

} // namespace Presentation::Screens
