#include "game/presentation/core/LoaderDisplay.h"

#include "game/presentation/core/SceneManager.h"

namespace Presentation
{

void LoaderDisplay::Awake()
{
    if (auto* scenes = SceneManager::Instance())
    {
        scenes->Register(*this);
    }
}

} // namespace Presentation
