#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle/Cell.h"

namespace State
{
class GridManager;
}

namespace Presentation::Battle
{

class CellGrid;

// The view of one cell: its block, status, the chain glow in the segment's colour, the chain dot,
// the link line to the previous cell and, on a segment's last cell, the multiplier and damage.
// It also plays the replay's block drop and use effect.
class CellSlot : public Engine::UI::Widget
{
public:
    // The edge of a cell view in the grid's units.
    static constexpr float Size = 128;

    explicit CellSlot(std::string name = "Slot");
    ~CellSlot() override;

    // Builds the view's parts; the dot and the line go into the grid's line and cap layers.
    void Build(Engine::UI::Widget& lineLayer, Engine::UI::Widget& capLayer);
    // Binds a cell (unlinking the previous one's notices) and names the view "Slot-RxC".
    void Init(CellGrid& grid, State::GridManager& manager, State::Cell& cell);
    // Unbinds the cell (its notices and the pointer), as the grid is about to free it.
    void Release();
    // The bound cell, or null.
    State::Cell* GetCell() const { return cell; }
    // Redraws block, dot, line and chain marks.
    void Refresh();
    // Draws a block (the cell's own when null), then the chain marks.
    void RefreshBlock(const State::BlockPtr& block = nullptr);
    // Draws the glow and the segment-end labels.
    void RefreshChain();
    // Hides the block.
    void EmptyBlock();
    // Hides the segment-end labels, the dot and the line.
    void EmptyChain();
    // The block is used by an attack: a fading clone flies off, the block hides.
    void PlayUse();
    // Drops a block in from rows above; answers rows × 0.2 seconds.
    float PlayMove(const State::BlockPtr& block, int rows);
    // Input on or off (a shade shows while off).
    void SetInteractable(bool state);

    // The parts, for tests and the snapshot.
    Engine::UI::Widget* blockGroup = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Image* glow = nullptr;
    Engine::UI::Image* status = nullptr;
    Engine::UI::Image* lineStatic = nullptr;
    Engine::UI::Image* lineDynamic = nullptr;
    Engine::UI::Widget* attackEndGroup = nullptr;
    Engine::UI::Label* attackEndMult = nullptr;
    Engine::UI::Label* attackEndDmg = nullptr;

    void OnUpdate(float dt, float unscaledDt) override;

protected:
    void OnWidgetEnable() override;
    void OnWidgetDisable() override;

private:
    void Link();
    void Unlink();

    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* staminaDecal = nullptr;
    Engine::UI::Image* shade = nullptr;
    State::Cell* cell = nullptr;
    CellGrid* grid = nullptr;
    State::GridManager* manager = nullptr;
    Engine::SubscriptionId linkSub = 0, blockSub = 0, startedSub = 0, changedSub = 0;
    float dropTime = 0, dropDuration = 0, dropHeight = 0;
};

} // namespace Presentation::Battle
