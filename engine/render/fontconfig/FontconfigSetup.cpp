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
// The load in progress: its configuration, then its preparation, until someone waits for them; a
// process that ends first lets it finish before the statics it may use go.
struct Loading
{
    std::shared_future<void> configured;
    std::future<void> finished;
    ~Loading()
    {
        if (finished.valid())
        {
            finished.wait();
        }
    }
};
Loading loading;

void WaitForLoad()
{
    if (loading.finished.valid())
    {
        loading.finished.get();
    }
    loading.configured = {};
}
} // namespace

void LoadInBackground(std::function<void(FcConfig*)> prepare)
{
    std::lock_guard guard(lock);
    if (!started)
    {
        started = true;
        auto configured = std::make_shared<std::promise<void>>();
        loading.configured = configured->get_future().share();
        loading.finished = RunAside(
            [configured, prepare = std::move(prepare)]
            {
                FcConfig* config = FcInit() ? FcConfigGetCurrent() : nullptr;
                configured->set_value();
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
    if (loading.configured.valid())
    {
        loading.configured.wait();
    }
    started = true;
    // Once loaded, FcInit only answers that it is.
    return FcInit() ? FcConfigGetCurrent() : nullptr;
}

void WaitForPreparation()
{
    std::lock_guard guard(lock);
    WaitForLoad();
}

void Release()
{
    std::lock_guard guard(lock);
    WaitForLoad();
    FcFini();
    started = false;
}

} // namespace Engine::Render::FontconfigSetup
