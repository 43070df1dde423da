#include "engine/render/fontconfig/FontconfigSetup.h"

#include <future>
#include <mutex>

namespace Engine::Render::FontconfigSetup
{

namespace
{
std::mutex lock;
bool started = false;
// The load in progress, until someone waits for it.
std::future<void> loading;

void WaitForLoad()
{
    if (loading.valid())
    {
        loading.get();
    }
}
} // namespace

void LoadInBackground(std::function<void(FcConfig*)> prepare)
{
    std::lock_guard guard(lock);
    if (!started)
    {
        started = true;
        loading = std::async(std::launch::async,
                             [prepare = std::move(prepare)]
                             {
                                 FcConfig* config = FcInit() ? FcConfigGetCurrent() : nullptr;
                                 if (prepare)
                                 {
                                     prepare(config);
                                 }
                             });
    }
}

FcConfig* Config()
{
    std::lock_guard guard(lock);
    WaitForLoad();
    started = true;
    // Once loaded, FcInit only answers that it is.
    return FcInit() ? FcConfigGetCurrent() : nullptr;
}

void Release()
{
    std::lock_guard guard(lock);
    WaitForLoad();
    FcFini();
    started = false;
}

} // namespace Engine::Render::FontconfigSetup
