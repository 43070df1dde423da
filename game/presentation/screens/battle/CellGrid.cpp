/*
 * Shows a battle grid as a pool of slot views and turns pointer input into chain calls on the grid
 * manager, which decides whether a cell may start or join a chain. Build creates the layers and
 * Init binds a manager. From then on GridChanged lays out and rebinds the slots whenever the
 * manager reports a change while the widget is enabled. A press starts a chain, moves extend it
 * through the hovered slot and a release stops it. The same chain state drives a zoom around the
 * pointer, which OnUpdate eases in and out.
 */
#include "game/presentation/screens/battle/CellGrid.h"

#include "game/battle/GridManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/screens/battle/CellSlot.h"

#include <algorithm>
#include <cmath>

namespace Presentation::Battle
{

using Engine::Render::Vec2;

CellGrid::CellGrid(std::string name) : Widget(std::move(name))
{
    raycastTarget = true;
    playSound = [](const std::string& id)
    {
        if (auto* sound = SoundManager::Instance())
        {
            sound->PlayOneShot(id);
        }
    };
}

// The subscribed callbacks capture this, so they must be gone before the grid is. The manager is
// dereferenced here and therefore has to outlive the grid.
CellGrid::~CellGrid()
{
    if (manager != nullptr && gridSub != 0)
    {
        manager->EventGridChanged.Unsubscribe(gridSub);
    }
    if (manager != nullptr && releaseSub != 0)
    {
        manager->EventGridReleasing.Unsubscribe(releaseSub);
    }
}

void CellGrid::Build()
{
    // The move object is outside the zoom, so its offset is in unscaled units: (1 - zoom) × p.
    moveTransform = &Add<Engine::UI::Widget>("Move");
    moveTransform->Stretch();
    zoomTransform = &moveTransform->Add<Engine::UI::Widget>("Zoom");
    zoomTransform->Stretch();
    cellLayer = &zoomTransform->Add<Engine::UI::Widget>("Cells");
    cellLayer->Stretch();
    // New blocks fall in from above the grid: the grid masks them until they enter it.
    cellLayer->clipsChildren = true;
    // Lines and caps are siblings of the cell layer, so its clipping does not cut them.
    lineTransform = &zoomTransform->Add<Engine::UI::Widget>("Lines");
    lineTransform->Stretch();
    capTransform = &zoomTransform->Add<Engine::UI::Widget>("Caps");
    capTransform->Stretch();
}

// Can be called again with another manager: the old subscriptions are dropped while the old
// pointer is still held. An empty lockQuery means input is never locked.
void CellGrid::Init(State::GridManager& gridManager, std::function<bool()> lockQuery)
{
    if (manager != nullptr && gridSub != 0)
    {
        manager->EventGridChanged.Unsubscribe(gridSub);
        gridSub = 0;
    }
    if (manager != nullptr && releaseSub != 0)
    {
        manager->EventGridReleasing.Unsubscribe(releaseSub);
    }
    manager = &gridManager;
    locked = std::move(lockQuery);
    // Unlike the change subscription, this one stays while the widget is hidden, so a release in
    // that time is remembered in the released flag for OnWidgetEnable.
    releaseSub = manager->EventGridReleasing.Subscribe(
        [this]
        {
            // A drag in progress ends with the old cells; the new grid starts without a chain.
            chainMode = false;
            changingZoom = true;
            for (CellSlot* slot : slots)
            {
                slot->Release();
            }
            slotHovered = nullptr;
            released = true;
        });
    if (ActiveInHierarchy())
    {
        gridSub = manager->EventGridChanged.Subscribe([this] { GridChanged(); });
    }
    // Called directly because a hidden grid has no change subscription yet. Before Build there is
    // no cell layer and the call does nothing.
    GridChanged();
}

void CellGrid::OnWidgetEnable()
{
    if (manager != nullptr && gridSub == 0)
    {
        gridSub = manager->EventGridChanged.Subscribe([this] { GridChanged(); });
    }
    // The grid was rebuilt while hidden: bind the views to its new cells.
    if (manager != nullptr && released)
    {
        GridChanged();
    }
}

void CellGrid::OnWidgetDisable()
{
    if (manager != nullptr && gridSub != 0)
    {
        manager->EventGridChanged.Unsubscribe(gridSub);
        gridSub = 0;
    }
}

void CellGrid::GridChanged()
{
    if (manager == nullptr || cellLayer == nullptr)
    {
        return;
    }
    const auto& cells = manager->GetCells();
    const int rows = manager->Rows();
    const int cols = manager->Cols();
    // The pool only grows. Surplus views are switched off below and reused when a larger grid
    // arrives.
    while (slots.size() < cells.size())
    {
        auto& slot = cellLayer->Add<CellSlot>("Slot");
        slot.Build(*lineTransform, *capTransform);
        slots.push_back(&slot);
    }
    for (size_t i = 0; i < slots.size(); ++i)
    {
        CellSlot& slot = *slots[i];
        const bool used = i < cells.size();
        slot.SetActive(used);
        slot.lineDynamic->SetActive(false);
        slot.lineStatic->SetActive(false);
        slot.attackEndGroup->SetActive(false);
        if (!used)
        {
            continue;
        }
        State::Cell& cell = *cells[i];
        // Centres the grid on the layer's origin, with row 0 at the top. With 5 columns, column 0
        // lies at -2 sizes and column 4 at +2; with 4 columns they lie at -1.5 and +1.5.
        slot.anchoredPosition = {(static_cast<float>(cell.col) - (cols - 1) / 2.0f) * CellSlot::Size,
                                 ((rows - 1) / 2.0f - static_cast<float>(cell.row)) * CellSlot::Size};
        slot.Init(*this, *manager, cell);
        slot.Refresh();
    }
    slotHovered = nullptr;
    released = false;
}

CellSlot* CellGrid::GetSlot(const State::Cell* cell) const
{
    for (CellSlot* slot : slots)
    {
        // A surplus view may still hold the cell of an earlier grid, so only active ones count.
        if (slot->GetCell() == cell && slot->ActiveSelf())
        {
            return slot;
        }
    }
    return nullptr;
}

CellSlot* CellGrid::SlotAt(Vec2 world) const
{
    for (CellSlot* slot : slots)
    {
        // A view switched off (CellSlot::SetInteractable) takes no touches.
        if (slot->ActiveInHierarchy() && slot->raycastTarget && slot->GetCell() != nullptr &&
            slot->ContainsWorld(world))
        {
            return slot;
        }
    }
    return nullptr;
}

uint32_t CellGrid::HandledEvents() const
{
    using Engine::UI::Bit;
    using Engine::UI::PointerEventType;
    return Bit(PointerEventType::Down) | Bit(PointerEventType::Up) | Bit(PointerEventType::Drag) |
           Bit(PointerEventType::BeginDrag) | Bit(PointerEventType::EndDrag);
}

void CellGrid::OnPointerDown(Engine::UI::PointerEvent& e)
{
    PointerDown(e.position);
}

void CellGrid::OnPointerUp(Engine::UI::PointerEvent&)
{
    PointerUp();
}

void CellGrid::OnDrag(Engine::UI::PointerEvent& e)
{
    PointerMove(e.position);
}

void CellGrid::PointerDown(Vec2 world)
{
    if (manager == nullptr || (locked && locked()))
    {
        return;
    }
    // Hovering comes first: entering or leaving a slot zeroes the click count, so two presses pair
    // up only if the pointer stayed on the same slot.
    Hover(world);
    staticClicks += 1;
    if (staticClicks > 1)
    {
        if (now - lastStaticClick < doubleClickWindow)
        {
            staticClicks = 0;
            manager->ResetChain(true);
        }
        else
        {
            // Too late for a pair, so this press counts as the first of a new one.
            staticClicks = 1;
        }
    }
    lastStaticClick = now;
    if (slotHovered != nullptr && manager->TryStartCell(slotHovered->GetCell()))
    {
        chainMode = true;
        changingZoom = true;
        Follow(world);
    }
}

void CellGrid::PointerMove(Vec2 world)
{
    if (manager == nullptr)
    {
        return;
    }
    if (chainMode && !(locked && locked()))
    {
        Follow(world);
    }
    // Hover tracking goes on while input is locked, but EnterSlot then chains nothing.
    Hover(world);
}

// There is no lock check, so a chain begun before the lock still ends on release.
void CellGrid::PointerUp()
{
    if (manager == nullptr)
    {
        return;
    }
    CancelChainMode();
}

void CellGrid::CancelChainMode()
{
    chainMode = false;
    changingZoom = true;
    if (manager != nullptr)
    {
        manager->StopChain();
    }
}

void CellGrid::Hover(Vec2 world)
{
    CellSlot* under = SlotAt(world);
    if (under == slotHovered)
    {
        return;
    }
    if (slotHovered != nullptr)
    {
        ExitSlot(*slotHovered);
    }
    if (under != nullptr)
    {
        EnterSlot(*under);
    }
}

void CellGrid::EnterSlot(CellSlot& slot)
{
    slotHovered = &slot;
    staticClicks = 0;
    if (!chainMode || (locked && locked()))
    {
        return;
    }
    State::Cell* cell = slot.GetCell();
    // The sound plays only if the manager accepts the cell. A block with both a buff and a debuff
    // gets the buff sound.
    if (manager->TryChainCell(cell) && playSound)
    {
        const auto& block = cell->block;
        playSound(block && block->HasBuff()     ? "combat_artifact_buff"
                  : block && block->HasDebuff() ? "combat_artifact_debuff"
                                                : "combat_artifact");
    }
}

void CellGrid::ExitSlot(CellSlot& slot)
{
    if (slotHovered == &slot)
    {
        slotHovered = nullptr;
    }
    staticClicks = 0;
}

void CellGrid::Follow(Vec2 world)
{
    lastFollowPos = world;
    if (moveTransform == nullptr)
    {
        return;
    }
    const Vec2 p = WorldToLocal(world);
    // Keeps the point under the pointer in place while the content scales. At zoom 1.5 and p.x =
    // 100 the offset is -50, and the content point at 100 lands on 150 - 50 = 100.
    moveTransform->anchoredPosition = {(1 - currentZoom) * p.x, (1 - currentZoom) * p.y};
}

void CellGrid::OnUpdate(float dt, float unscaledDt)
{
    Widget::OnUpdate(dt, unscaledDt);
    // Double clicks are timed on unscaled time, so the game's time scale does not alter their
    // window, while the zoom below follows dt.
    now += unscaledDt;
    if (!changingZoom)
    {
        return;
    }
    const float target = chainMode ? zoomPower : 1.0f;
    // Snaps once the rest is less than 0.01 seconds of zooming, which ends the updates.
    if (std::fabs(target - currentZoom) < zoomSpeed * 0.01f)
    {
        currentZoom = target;
        changingZoom = false;
    }
    else
    {
        const float stepSize = zoomSpeed * dt;
        currentZoom = target > currentZoom ? std::min(target, currentZoom + stepSize)
                                           : std::max(target, currentZoom - stepSize);
    }
    zoomTransform->scale = {currentZoom, currentZoom};
    // The offset depends on the zoom, so it is recomputed at each step and reaches zero at zoom 1.
    Follow(lastFollowPos);
}

// Replays a chain through the pointer handlers, so the usual lock, hover and sound rules apply.
// True means that each position had a view, not that the manager accepted the cells.
bool CellGrid::DrawChain(const std::vector<State::CellPos>& cells)
{
    if (manager == nullptr || cells.empty() || (locked && locked()))
    {
        return false;
    }
    auto center = [this](State::CellPos pos) -> std::optional<Vec2>
    {
        State::Cell* cell = manager->GetCell(pos.row, pos.col);
        CellSlot* slot = cell != nullptr ? GetSlot(cell) : nullptr;
        if (slot == nullptr)
        {
            return std::nullopt;
        }
        return slot->WorldPosition();
    };
    auto first = center(cells.front());
    if (!first)
    {
        return false;
    }
    PointerDown(*first);
    for (size_t i = 1; i < cells.size(); ++i)
    {
        // Looked up just before each move, because Follow can shift the slots.
        auto point = center(cells[i]);
        if (!point)
        {
            // Ends the started chain so that chain mode does not stay on.
            PointerUp();
            return false;
        }
        PointerMove(*point);
    }
    PointerUp();
    return true;
}

} // namespace Presentation::Battle
