#pragma once

#include "engine/core/Event.h"
#include "game/presentation/screens/battle/CellGrid.h"

#include <string>

namespace Presentation::Battle
{

// The grid view of the tutorial's battle screen: an ordinary grid view that announces when its
// cell views were rebuilt and when the finger was lifted, and holds the traces the tutorial's hand
// draws over the cells.
class TutorialCellGrid : public CellGrid
{
public:
    explicit TutorialCellGrid(std::string name = "Grid") : CellGrid(std::move(name)) {}

    // Raised after the cell views were rebuilt.
    inline static Engine::Event<> EventGridChanged;
    // Raised after chain drawing ended (the finger was lifted).
    inline static Engine::Event<> EventChainCompleted;

    void GridChanged() override;
    void CancelChainMode() override;

    // The layer for traces over the cells: it zooms with them and lies under the chain's lines.
    Engine::UI::Widget& TraceLayer();

private:
    Engine::UI::Widget* traceLayer = nullptr;
};

} // namespace Presentation::Battle
