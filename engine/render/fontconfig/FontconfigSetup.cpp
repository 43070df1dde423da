#include "engine/render/fontconfig/FontconfigSetup.h"

#include "engine/core/ThreadAside.h"

#include <future>
#include <mutex>

namespace Engine::Render::FontconfigSetup
{

namespace
{
std::mutex lock;
bool started = false;
// The load in progress, until someone waits for it; a process that ends first lets it finish
// before the statics it may use go.
struct Loading
{
    std::future<void> future;
    ~Loading()
    {
        if (future.valid())
        {
            future.wait();
        }
    }
};
Loading loading;

void WaitForLoad()
{
    if (loading.future.valid())
    {
        loading.future.get();
    }
}
} // namespace

void LoadInBackground(std::function<void(FcConfig*)> prepare)
{
    std::lock_guard guard(lock);
    if (!started)
    {
        started = true;
        loading.future = RunAside(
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
