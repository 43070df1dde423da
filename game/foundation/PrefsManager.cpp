/*
 * Holds the process-wide preference handler in one static slot; registering null empties it, and
 * the next Handler call then makes the default PrefsHandlerPrefs.
 */
#include "game/foundation/PrefsManager.h"

#include "game/foundation/PrefsHandlerPrefs.h"

namespace Utility
{

namespace
{
std::shared_ptr<IPrefsHandler>& Slot()
{
    static std::shared_ptr<IPrefsHandler> handler;
    return handler;
}
} // namespace

void PrefsManager::RegisterHandler(std::shared_ptr<IPrefsHandler> handler)
{
    Slot() = std::move(handler);
}

IPrefsHandler& PrefsManager::Handler()
{
    auto& handler = Slot();
    if (!handler)
    {
        handler = std::make_shared<PrefsHandlerPrefs>();
    }
    return *handler;
}

} // namespace Utility
