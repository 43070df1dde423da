#include "game/presentation/core/InitialDisplay.h"

#include "engine/scene/Node.h"
#include "game/state/core/InitManager.h"

namespace Presentation
{

void InitialDisplay::Awake()
{
    if (auto* sequencer = State::InitManager::Instance())
    {
        GetNode().SetParent(&sequencer->GetNode());
    }
    Refresh();
}

void InitialDisplay::Update()
{
    Refresh();
}

void InitialDisplay::Refresh()
{
    State::InitPhase current = State::InitManager::Current();
    if (current == State::InitPhase::Completed)
    {
        GetNode().Destroy();
        return;
    }
    progressBar = static_cast<float>(static_cast<int32_t>(current)) / static_cast<float>(steps);
    state = State::InitManager::Failed() ? DisplayState::Failed : DisplayState::Loading;
}

} // namespace Presentation
