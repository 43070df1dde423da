#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Widget.h"
#include "game/battle/Cell.h"

#include <functional>
#include <string>
#include <vector>

namespace State
{
class GridManager;
}

namespace Presentation::Battle
{

class CellSlot;

// The grid input view: one cell view per cell of the battle grid; turns a single pointer into the
// chain operations (press starts or continues, entering a cell extends or steps back, lifting
// stops), zooms in while a chain is drawn so that the point under the finger stays put, and clears
// the chain on a double tap. Presses are ignored while the battle screen replays.
class CellGrid : public Engine::UI::Widget
{
public:
    explicit CellGrid(std::string name = "Grid");
    ~CellGrid() override;

    // The scale while a chain is drawn, its change per second, and the double-tap window.
    float zoomPower = 1.5f;
    float zoomSpeed = 2;
    float doubleClickWindow = 1;

    // Builds the zoom, move, cell, line and cap layers.
    void Build();
    // Binds the grid service and the lock query (true while a replay runs), and builds the views.
    void Init(State::GridManager& manager, std::function<bool()> locked);
    // Rebuilds the cell views from the grid's cell list, in list order.
    virtual void GridChanged();
    // Ends a drag: chain mode off, zoom back, the chain stopped.
    virtual void CancelChainMode();
    // The view bound to a cell, or null.
    CellSlot* GetSlot(const State::Cell* cell) const;
    // Every cell view in grid order.
    const std::vector<CellSlot*>& Slots() const { return slots; }
    // How a cell sound is played (the sound service unless replaced).
    std::function<void(const std::string&)> playSound;
    // The current zoom factor.
    float CurrentZoom() const { return currentZoom; }
    // Whether a drag is drawing a chain.
    bool ChainMode() const { return chainMode; }

    // Pointer input in UI world coordinates (also the automation driver's way in).
    void PointerDown(Engine::Render::Vec2 world);
    void PointerMove(Engine::Render::Vec2 world);
    void PointerUp();
    // Draws a chain through cells by the view's own input: press on the first, move over the rest, lift.
    bool DrawChain(const std::vector<State::CellPos>& cells);

    uint32_t HandledEvents() const override;
    void OnPointerDown(Engine::UI::PointerEvent& e) override;
    void OnPointerUp(Engine::UI::PointerEvent& e) override;
    void OnDrag(Engine::UI::PointerEvent& e) override;
    void OnUpdate(float dt, float unscaledDt) override;

protected:
    void OnWidgetEnable() override;
    void OnWidgetDisable() override;
    // The layer that zooms while a chain is drawn, holding the cells, lines and caps in that order.
    Engine::UI::Widget* ZoomLayer() const { return zoomTransform; }

private:
    void Hover(Engine::Render::Vec2 world);
    void EnterSlot(CellSlot& slot);
    void ExitSlot(CellSlot& slot);
    void Follow(Engine::Render::Vec2 world);
    CellSlot* SlotAt(Engine::Render::Vec2 world) const;

    Engine::UI::Widget* moveTransform = nullptr;
    Engine::UI::Widget* zoomTransform = nullptr;
    Engine::UI::Widget* cellLayer = nullptr;
    Engine::UI::Widget* lineTransform = nullptr;
    Engine::UI::Widget* capTransform = nullptr;
    std::vector<CellSlot*> slots;
    State::GridManager* manager = nullptr;
    std::function<bool()> locked;
    Engine::SubscriptionId gridSub = 0;
    // Held from Init on, shown or not: hidden views must let go of freed cells too.
    Engine::SubscriptionId releaseSub = 0;
    // The views let go of their cells and have not been bound to the new ones yet.
    bool released = false;
    bool chainMode = false;
    bool changingZoom = false;
    float currentZoom = 1;
    Engine::Render::Vec2 lastFollowPos{0, 0};
    double now = 0;
    double lastStaticClick = -1000;
    CellSlot* slotHovered = nullptr;
    int staticClicks = 0;
};

} // namespace Presentation::Battle
