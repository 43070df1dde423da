/*
 * Lets the base grid finish its work before it tells the tutorial's listeners, and makes the trace
 * layer on the first request for it.
 */
#include "game/presentation/screens/battle/TutorialCellGrid.h"

namespace Presentation::Battle
{

void TutorialCellGrid::GridChanged()
{
    CellGrid::GridChanged();
    EventGridChanged.Raise();
}

void TutorialCellGrid::CancelChainMode()
{
    CellGrid::CancelChainMode();
    EventChainCompleted.Raise();
}

Engine::UI::Widget& TutorialCellGrid::TraceLayer()
{
    if (traceLayer == nullptr)
    {
        Engine::UI::Widget* zoom = ZoomLayer();
        Engine::UI::Widget& parent = zoom != nullptr ? *zoom : static_cast<Engine::UI::Widget&>(*this);
        traceLayer = &parent.Add<Engine::UI::Widget>("Traces");
        traceLayer->Stretch();
        // The layer covers the cells, so it must let touches through to them.
        traceLayer->raycastTarget = false;
        // Right after the cells: the chain's lines and caps are drawn over the traces.
        if (zoom != nullptr)
        {
            // Index 1 counts on the cells being the zoom layer's first child.
            traceLayer->SetSiblingIndex(1);
        }
    }
    return *traceLayer;
}

} // namespace Presentation::Battle
