#pragma once

#include "engine/core/Frame.h"

#include <functional>
#include <memory>

namespace Utility
{

// A hook of one frame stage that is put on the current frame loop when first needed and again on any
// later loop (a loop drops its hooks when it is destroyed).
class FrameHook
{
public:
    FrameHook(Engine::FrameStage stage, std::function<void()> run) : stage(stage), run(std::move(run)) {}

    // Puts the hook on the current loop unless it is there already; nothing when no loop exists.
    void Ensure()
    {
        Engine::FrameLoop* loop = Engine::FrameLoop::Current();
        if (!loop || (*hooked && hookedLoop == loop))
        {
            return;
        }
        // The guard lives inside the loop's hook; when the loop goes, the flag drops with it.
        auto flag = std::make_shared<bool>(true);
        hooked = flag;
        hookedLoop = loop;
        struct Guard
        {
            std::shared_ptr<bool> flag;
            ~Guard()
            {
                if (flag)
                {
                    *flag = false;
                }
            }
        };
        auto guard = std::make_shared<Guard>();
        guard->flag = flag;
        loop->AddHook(stage, [guard, run = run] { run(); });
    }

private:
    Engine::FrameStage stage;
    std::function<void()> run;
    std::shared_ptr<bool> hooked = std::make_shared<bool>(false);
    Engine::FrameLoop* hookedLoop = nullptr;
};

} // namespace Utility
