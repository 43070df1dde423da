#include "engine/sdk/ads/MediationSdk.h"

#include "engine/sdk/ads/MediationStandIn.h"

#include <mutex>

namespace Engine::Sdk
{

namespace
{
std::mutex& CurrentMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<MediationSdk>& CurrentSdk()
{
    static std::shared_ptr<MediationSdk> sdk;
    return sdk;
}
} // namespace

MediationSdk& MediationSdk::Current()
{
    // The reference carries no ownership: it stays valid only while something holds the service,
    // so a caller that may outlive a SetCurrent should keep Shared() instead.
    return *Shared();
}

std::shared_ptr<MediationSdk> MediationSdk::Shared()
{
    std::lock_guard lock(CurrentMutex());
    auto& sdk = CurrentSdk();
    if (!sdk)
    {
        sdk = std::make_shared<MediationStandIn>();
    }
    return sdk;
}

void MediationSdk::SetCurrent(std::shared_ptr<MediationSdk> sdk)
{
    std::shared_ptr<MediationSdk> previous;
    {
        std::lock_guard lock(CurrentMutex());
        previous = std::exchange(CurrentSdk(), std::move(sdk));
    }
    // The previous service (and its worker thread) ends outside the lock.
    previous.reset();
}

} // namespace Engine::Sdk
