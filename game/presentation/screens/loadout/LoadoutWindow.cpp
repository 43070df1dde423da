/*
 * Builds the loadout editor's widget tree and turns taps and drops on it into changes of the
 * arena's loadout. Build leaves the card lists unfilled; the first SetData runs Init, which wires
 * the drag controller, lists, tabs and slots. After that, ChangeCategory picks a tab's weapons,
 * and Refresh redraws cards, tab marks, focus text and frame height from the window's fields. Card
 * taps change the focus and call Refresh directly. Slot taps and drops go to ArenaManager instead,
 * whose change event leads back to Refresh between OnOpen and OnClose.
 */
#include "game/presentation/screens/loadout/LoadoutWindow.h"

#include "engine/ui/LayoutGroup.h"
#include "game/battle/ArenaConstants.h"
#include "game/battle/ArenaManager.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/DragVisualizer.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/Stage.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

using Engine::UI::Vec2;

constexpr float frameWidth = 820;
constexpr Vec2 cardSize{180, 250};
constexpr float cardSpacing = 12;
// Four cards of 180 with three gaps of 12 take 756, which fits the 780 wide card area.
constexpr int cardsPerRow = 4;
// Where the cards begin below the frame's top, and the margin below the last row.
constexpr float cardsTop = 775;
constexpr float cardsBottomMargin = 50;

// The frame's height for rows of cards.
float FrameHeight(size_t cards)
{
    // Rounds up to whole rows: 5 cards give (5 + 3) / 4 = 2 rows and a height of 775 + 500 + 12 +
    // 50 = 1337. The minimum of one row also keeps rows - 1 below from wrapping around when there
    // are no cards.
    const size_t rows = std::max<size_t>(1, (cards + cardsPerRow - 1) / cardsPerRow);
    return cardsTop + static_cast<float>(rows) * cardSize.y + static_cast<float>(rows - 1) * cardSpacing +
           cardsBottomMargin;
}

// The card or slot an element belongs to: on the element's own object or one of its parents
// (the pictures that are picked up sit inside their card).
template <typename T> T* OwnerOf(Engine::Component& element)
{
    Engine::Node* node = &element.GetNode();
    // Looks at the element's own node, its parent and its grandparent. Anything nested deeper
    // yields null, which the handlers treat as not theirs.
    for (int depth = 0; node != nullptr && depth < 3; ++depth, node = node->Parent())
    {
        if (T* owner = node->GetComponent<T>())
        {
            return owner;
        }
    }
    return nullptr;
}

void PlaySwap()
{
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("loadout_swap", 0);
    }
}

// A grid of cards, four a row, that takes the height its cards need.
Engine::UI::Widget& AddCardGrid(Engine::UI::Widget& parent, const std::string& name)
{
    auto& grid = parent.Add<Engine::UI::Widget>(name);
    auto& layout = grid.SetLayout<Engine::UI::GridLayout>();
    layout.cellSize = cardSize;
    layout.spacing = {cardSpacing, cardSpacing};
    // The column count is fixed, so extra cards add rows; this must agree with the row count in
    // FrameHeight.
    layout.constraint = Engine::UI::GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = cardsPerRow;
    layout.childAlignment = {0.5f, 0};
    return grid;
}

} // namespace

WindowSettings LoadoutWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Loadout;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

LoadoutWindow& LoadoutWindow::Build(Engine::UI::Widget& parent, const std::vector<Content::BlockColor>& tabs,
                                    const WindowMaker<LoadoutWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("Loadout"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    // The callback holds its own copy of the tabs but refers to root and window, so both must
    // still exist when it runs.
    maker.Fill(window, [&root, &window, tabs] { AddWidgets(root, window, tabs); });
    return window;
}

void LoadoutWindow::AddWidgets(Engine::UI::Widget& root, LoadoutWindow& window,
                               const std::vector<Content::BlockColor>& tabs)
{
    // The close button keeps this handle instead of a plain pointer and looks the window up at
    // each press.
    Engine::Ref<LoadoutWindow> self = &window;
    window.dragController = &root.GetNode().AddComponent<Generic::DragDrop::DragController>();
    // The frame ends below the tab's cards (Refresh sizes it); its top stays put between tabs.
    auto& frame = Kit::AddPopupFrame(root, {frameWidth, FrameHeight(1)});
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is. SizeFrame depends on this.
    frame.pivot = {0.5f, 1};
    window.frame = &frame;
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* popup = self.Get())
                            {
                                popup->ActionClose();
                            }
                        });
    auto& title = Kit::AddLocalizedLabel(frame, "Title", {0.5f, 1}, {0, -36}, {600, 80}, 56);
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    title.Refresh("stage_loadout");

    // The loadout: the hero slot and the four weapon slots on a dark band.
    auto& band = Kit::AddImage(frame, "Slots", "ui_frame_dark", {0.5f, 1}, {0, -130}, {780, 300}, true);
    auto& heroSlot = LoadoutHeroSlot::Build(band, {180, 270});
    if (auto* widget = heroSlot.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0, 0.5f}, {16, 0}, {180, 270});
    }
    window.heroSlot = &heroSlot;
    for (int i = 0; i < 4; ++i)
    {
        // The slot's index equals its position in weaponSlots and is the number later passed to
        // ArenaManager. The x offsets are 216, 354, 492 and 630: a width of 128 plus a gap of 10.
        auto& slot = LoadoutWeaponSlot::Build(band, i, {128, 270});
        if (auto* widget = slot.GetNode().GetComponent<Engine::UI::Widget>())
        {
            Kit::Place(*widget, {0, 0.5f}, {216 + 138 * static_cast<float>(i), 0}, {128, 270});
        }
        window.weaponSlots.emplace_back(&slot);
    }

    // The focused card's name and skill.
    window.focusedName =
        &Kit::AddLocalizedLabel(frame, "FocusedName", {0.5f, 1}, {0, -445}, {760, 64}, 46, Kit::gold);
    if (auto* label = window.focusedName->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    window.focusedAbility =
        &Kit::AddLocalizedLabel(frame, "FocusedAbility", {0.5f, 1}, {0, -512}, {760, 110}, 36);

    // The colour tabs.
    auto& tabRow = frame.Add<Engine::UI::Widget>("Tabs");
    Kit::Place(tabRow, {0.5f, 1}, {0, -640}, {780, 110});
    auto& tabLayout = tabRow.SetLayout<Engine::UI::HorizontalLayout>();
    tabLayout.spacing = 10;
    tabLayout.childAlignment = {0.5f, 0.5f};
    for (Content::BlockColor color : tabs)
    {
        auto& tab = ColorCategoryElement::Build(tabRow, "Tab-" + std::string(Utility::EnumName(color)), color,
                                                {100, 100});
        window.categories.emplace_back(&tab);
    }

    // The cards: the heroes (on the colourless tab), then the weapons of the tab.
    auto& cards = frame.Add<Engine::UI::Widget>("Cards");
    Kit::Place(cards, {0.5f, 1}, {0, -cardsTop}, {780, 890});
    auto& column = cards.SetLayout<Engine::UI::VerticalLayout>();
    column.spacing = 12;
    // The column takes each grid's height from its layout, so the weapon grid follows directly
    // below however many rows of heroes there are.
    column.controlHeight = true;
    column.controlWidth = true;
    column.forceExpandWidth = true;
    column.childAlignment = {0.5f, 0};
    auto& heroGrid = AddCardGrid(cards, "Heroes");
    auto& weaponGrid = AddCardGrid(cards, "Weapons");
    window.heroes.parent = &heroGrid.GetNode();
    // The list makes its cards through this blueprint. The holder must carry a Widget, since the
    // builder dereferences it.
    window.heroes.template_ = std::make_shared<Blueprint>(
        "loadout_hero",
        [](Engine::Node& holder) -> Engine::Node&
        { return LoadoutHero::Build(*holder.GetComponent<Engine::UI::Widget>(), cardSize).GetNode(); });
    window.weapons.parent = &weaponGrid.GetNode();
    window.weapons.template_ = std::make_shared<Blueprint>(
        "loadout_weapon",
        [](Engine::Node& holder) -> Engine::Node&
        { return LoadoutWeapon::Build(*holder.GetComponent<Engine::UI::Widget>(), cardSize).GetNode(); });

    // The copy of a dragged card moves over the whole window, above everything else in it.
    auto& area = root.Add<Engine::UI::Widget>("DragArea");
    area.Stretch();
    auto& visualizer = area.GetNode().AddComponent<Generic::DragDrop::DragVisualizer>();
    visualizer.rect = &area;
    // The visualizer listens to the same controller that Init subscribes to, so the moving picture
    // and the drop handlers follow the same drag.
    visualizer.dragController = window.dragController;
}

void LoadoutWindow::SetData(std::shared_ptr<IData> data)
{
    // The one-time set-up waits for the first data; later calls reuse the widgets and
    // subscriptions. The tab and the focused card are not reset here, so they carry over from one
    // opening to the next.
    if (!init)
    {
        Init();
    }
    auto record = std::dynamic_pointer_cast<Data>(data);
    if (record != nullptr && record->stage != nullptr)
    {
        enemyColors = record->stage->EnemyColors();
    }
    else
    {
        // Without a stage the colours of an earlier opening must go, or its tabs would stay marked
        // as effective.
        enemyColors.reset();
    }
    // Needed even right after Init, whose own refresh ran before the enemy colours were set.
    Refresh();
}

void LoadoutWindow::Init()
{
    // Set before the rest because ChangeCategory at the end calls Refresh, which does nothing
    // while this is false.
    init = true;
    if (auto* controller = dragController.Get())
    {
        Engine::Ref<LoadoutWindow> self = this;
        controller->EventClick.Subscribe(
            [self](Generic::DragDrop::Clickable& clicked)
            {
                // Each handler acts only on the elements it knows.
                if (auto* window = self.Get())
                {
                    window->OnClickLoadoutHero(clicked);
                    window->OnClickLoadoutHeroSlot(clicked);
                    window->OnClickLoadoutWeapon(clicked);
                    window->OnClickLoadoutWeaponSlot(clicked);
                }
            });
        controller->EventDrop.Subscribe(
            [self](Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target)
            {
                if (auto* window = self.Get())
                {
                    window->OnHeroDrop(dragged, target);
                    window->OnWeaponDrop(dragged, target);
                    window->OnWeaponSlotDrop(dragged, target);
                }
            });
    }
    // Binds a pooled card to its hero whenever the list fills it. The captured window pointer
    // relies on the lists being members of this window.
    heroes.Init([this](LoadoutHero& card, State::Hero* const& hero) { card.Init(*this, *hero); });
    weapons.Init([this](LoadoutWeapon& card, State::Weapon* const& weapon) { card.Init(*this, *weapon); });
    for (const auto& held : categories)
    {
        if (auto* tab = held.Get())
        {
            tab->Init(this);
        }
    }
    if (auto* slot = heroSlot.Get())
    {
        slot->Init(*this);
    }
    for (const auto& held : weaponSlots)
    {
        if (auto* slot = held.Get())
        {
            slot->Init(*this);
        }
    }
    // Fills currentWeapons for the starting tab; until this runs the list is empty and Refresh
    // would show no weapons.
    ChangeCategory(currentCategory);
}

void LoadoutWindow::ActionCategorySelected(Content::BlockColor category)
{
    ChangeCategory(category);
}

// Rebuilds currentWeapons from the roster, then redraws. Refresh reuses this list and does not
// filter the roster again. Without a weapon manager the tab shows no weapons.
void LoadoutWindow::ChangeCategory(Content::BlockColor category)
{
    currentCategory = category;
    currentWeapons.clear();
    if (auto* roster = State::WeaponManager::Instance())
    {
        for (auto& weapon : roster->weapons)
        {
            if (weapon.Color() == category)
            {
                // The list holds pointers to the manager's own weapons, not copies, so the cards
                // show their live state.
                currentWeapons.push_back(&weapon);
            }
        }
    }
    // The sort has to be stable: levels 3, 5, 3 become 5, 3, 3 with the two 3s still in roster
    // order, whereas std::sort could exchange them.
    std::stable_sort(currentWeapons.begin(), currentWeapons.end(),
                     [](const State::Weapon* a, const State::Weapon* b) { return a->Level() > b->Level(); });
    Refresh();
}

bool LoadoutWindow::IsWeaponEffective(Content::BlockColor weaponColor) const
{
    if (!enemyColors)
    {
        return false;
    }
    // One matching enemy colour is enough. For an empty list any_of gives false, so a stage
    // without enemy colours marks no tab.
    return std::any_of(enemyColors->begin(), enemyColors->end(),
                       [weaponColor](Content::BlockColor c)
                       { return State::ArenaConstants::ColorMultiplier(weaponColor, c) > 0; });
}

// Redraws from the fields without changing the tab or the focus, so it can run after any change of
// state. Calls that come before Init are ignored.
void LoadoutWindow::Refresh()
{
    if (!init)
    {
        return;
    }
    weapons.Remake(currentWeapons);
    std::vector<State::Hero*> shownHeroes;
    auto* roster = State::HeroManager::Instance();
    if (currentCategory == Content::BlockColor::Colorless && roster != nullptr)
    {
        for (auto& hero : roster->heroes)
        {
            shownHeroes.push_back(&hero);
        }
    }
    // Remade on every tab: away from the colourless one the list is empty, which removes the hero
    // cards shown before.
    heroes.Remake(shownHeroes);
    for (const auto& held : categories)
    {
        if (auto* tab = held.Get())
        {
            tab->Set(currentCategory);
            tab->SetEffective(IsWeaponEffective(tab->category));
        }
    }
    auto* name = focusedName.Get();
    auto* ability = focusedAbility.Get();
    // The weapon is tested first, so a focused hero shows only when focusedWeapon is null. The tap
    // handlers keep at most one of the two set.
    if (focusedWeapon != nullptr)
    {
        const State::AbilityText text = focusedWeapon->GetAbilityTranslation();
        if (name != nullptr)
        {
            name->Refresh(focusedWeapon->Id());
        }
        if (ability != nullptr)
        {
            ability->Refresh(text.textId, text.parameters);
        }
    }
    else if (focusedHero != nullptr)
    {
        if (name != nullptr)
        {
            name->Refresh("hero_" + focusedHero->Id());
        }
        if (ability != nullptr)
        {
            // A hero with id "x" uses the texts "hero_x" and "hero_x_skill_desc"; the passive
            // power fills the text's parameter.
            ability->Refresh("hero_" + focusedHero->Id() + "_skill_desc",
                             {std::to_string(focusedHero->PassivePowerDisplay())});
        }
    }
    else
    {
        // Nothing tapped yet: how the editor is used.
        if (name != nullptr)
        {
            name->RefreshExplicit("");
        }
        if (ability != nullptr)
        {
            ability->Refresh("loadout_hint");
        }
    }
    SizeFrame(shownHeroes.size() + currentWeapons.size());
}

void LoadoutWindow::SizeFrame(size_t shownCards)
{
    auto* image = frame.Get();
    if (image == nullptr)
    {
        return;
    }
    // The tallest tab fixes where the top lies, so that a shorter tab only lifts the bottom edge.
    size_t most = 1;
    if (auto* roster = State::HeroManager::Instance())
    {
        most = std::max(most, roster->heroes.size());
    }
    if (auto* roster = State::WeaponManager::Instance())
    {
        for (const auto& held : categories)
        {
            if (auto* tab = held.Get())
            {
                // Counts the whole roster per tab, not just the tab shown, so the result does not
                // change when the player switches tabs. Colours without a tab are left out.
                const auto count = std::count_if(roster->weapons.begin(), roster->weapons.end(),
                                                 [tab](const State::Weapon& weapon)
                                                 { return weapon.Color() == tab->category; });
                most = std::max(most, static_cast<size_t>(count));
            }
        }
    }
    // The position follows `most` and the height follows the cards shown. With most = 8 the height
    // is 1337 and y is 668.5; a tab of 3 cards keeps that y but gets a height of 1075, so its
    // bottom edge lies 262 higher.
    image->anchoredPosition.y = FrameHeight(most) / 2;
    image->sizeDelta.y = FrameHeight(shownCards);
}

void LoadoutWindow::OnOpen()
{
    // The flag keeps a second OnOpen without a close between them from subscribing twice. If there
    // is no arena yet it stays false, and the next opening tries again.
    if (!subscribed)
    {
        if (auto* arena = State::ArenaManager::Instance())
        {
            Engine::Ref<LoadoutWindow> self = this;
            // The slot and drop handlers do not call Refresh themselves; this subscription is what
            // redraws the window after they change the loadout.
            loadoutSubscription = arena->EventLoadoutChanged.Subscribe(
                [self]
                {
                    if (auto* window = self.Get())
                    {
                        window->Refresh();
                    }
                });
            subscribed = true;
        }
    }
    Kit::PlayPopupSound(*this);
}

void LoadoutWindow::OnClose()
{
    Unsubscribe();
}

// Can be called repeatedly, as the flag makes further calls do nothing. When the arena is already
// gone, just the flag is cleared.
void LoadoutWindow::Unsubscribe()
{
    if (!subscribed)
    {
        return;
    }
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->EventLoadoutChanged.Unsubscribe(loadoutSubscription);
    }
    subscribed = false;
}

void LoadoutWindow::OnClickLoadoutHero(Generic::DragDrop::Clickable& clicked)
{
    auto* card = OwnerOf<LoadoutHero>(clicked);
    if (card == nullptr)
    {
        return;
    }
    // Must be cleared, because Refresh prefers the weapon and would go on showing it instead of
    // the tapped hero.
    focusedWeapon = nullptr;
    focusedHero = card->hero;
    Refresh();
}

// Counterpart of OnClickLoadoutHero: a tap on anything but a weapon card leaves the focus alone.
void LoadoutWindow::OnClickLoadoutWeapon(Generic::DragDrop::Clickable& clicked)
{
    auto* card = OwnerOf<LoadoutWeapon>(clicked);
    if (card == nullptr)
    {
        return;
    }
    focusedWeapon = card->weapon;
    focusedHero = nullptr;
    Refresh();
}

void LoadoutWindow::OnClickLoadoutHeroSlot(Generic::DragDrop::Clickable& clicked)
{
    auto* arena = State::ArenaManager::Instance();
    if (OwnerOf<LoadoutHeroSlot>(clicked) == nullptr || arena == nullptr)
    {
        return;
    }
    // A null hero empties the slot. The focus stays, so the text of the last tapped card remains.
    arena->SetHero(nullptr);
    PlaySwap();
}

void LoadoutWindow::OnClickLoadoutWeaponSlot(Generic::DragDrop::Clickable& clicked)
{
    auto* arena = State::ArenaManager::Instance();
    auto* slot = OwnerOf<LoadoutWeaponSlot>(clicked);
    if (slot == nullptr || arena == nullptr)
    {
        return;
    }
    // Null empties the slot with the tapped slot's own index.
    arena->SetWeapon(nullptr, slot->index);
    PlaySwap();
}

void LoadoutWindow::OnHeroDrop(Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target)
{
    auto* arena = State::ArenaManager::Instance();
    auto* card = OwnerOf<LoadoutHero>(dragged);
    // Both ends must fit: a hero card dropped on a weapon slot, or a weapon card on the hero slot,
    // changes nothing and plays no sound.
    if (card == nullptr || card->hero == nullptr || OwnerOf<LoadoutHeroSlot>(target) == nullptr ||
        arena == nullptr)
    {
        return;
    }
    arena->SetHero(card->hero);
    PlaySwap();
}

// Handles cards dragged from the roster; a drag that starts on a weapon slot is left to
// OnWeaponSlotDrop.
void LoadoutWindow::OnWeaponDrop(Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target)
{
    auto* arena = State::ArenaManager::Instance();
    auto* card = OwnerOf<LoadoutWeapon>(dragged);
    auto* slot = OwnerOf<LoadoutWeaponSlot>(target);
    if (card == nullptr || card->weapon == nullptr || slot == nullptr || arena == nullptr)
    {
        return;
    }
    arena->SetWeapon(card->weapon, slot->index);
    PlaySwap();
}

// Exchanges the contents of two weapon slots. An empty target passes null back to the source slot,
// so the weapon simply moves.
void LoadoutWindow::OnWeaponSlotDrop(Generic::DragDrop::Draggable& dragged,
                                     Generic::DragDrop::Droppable& target)
{
    auto* arena = State::ArenaManager::Instance();
    auto* from = OwnerOf<LoadoutWeaponSlot>(dragged);
    auto* to = OwnerOf<LoadoutWeaponSlot>(target);
    // Both indices are used to read arena->weapons directly below, so they must lie within 0 to 3.
    if (from == nullptr || to == nullptr || arena == nullptr || from->index < 0 || from->index >= 4 ||
        to->index < 0 || to->index >= 4)
    {
        return;
    }
    // Both weapons are read before either slot is written, or the second read could return the
    // value just stored. Dragging slot 0 (A) onto slot 2 (B) gives a = B and b = A, then writes B
    // to slot 0 and A to slot 2.
    State::Weapon* a = arena->weapons[static_cast<size_t>(to->index)];
    State::Weapon* b = arena->weapons[static_cast<size_t>(from->index)];
    arena->SetWeapon(a, from->index);
    arena->SetWeapon(b, to->index);
    PlaySwap();
}

} // namespace Presentation::Screens
