#pragma once

#include "engine/core/Task.h"
#include "engine/core/Waits.h"

namespace Bootstrap::Stubs
{

// The start-up work of a placeholder: it takes one frame.
inline Engine::Task<> OneFrame()
{
    co_await Engine::NextFrame();
}

} // namespace Bootstrap::Stubs
