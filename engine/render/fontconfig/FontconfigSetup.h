#pragma once

#include <fontconfig/fontconfig.h>
#include <functional>

namespace Engine::Render::FontconfigSetup
{

// Starts loading fontconfig's configuration and font caches on a thread of their own (some
// milliseconds of parsing), so that the first font lookup finds them ready; `prepare`, when given,
// then runs on that thread with the configuration (null when fontconfig cannot start), and Config
// waits for it too. Does nothing once a load has started, until Release.
void LoadInBackground(std::function<void(FcConfig*)> prepare = nullptr);

// The process's configuration, loaded on first use; waits for a load in progress. Null when
// fontconfig cannot start. Lookups with it stay on one thread at a time, as fontconfig's own do.
FcConfig* Config();

// Frees fontconfig's process-wide state (after a load in progress ends); only once nothing in the
// process uses fontconfig any more. A later Config loads it again.
void Release();

} // namespace Engine::Render::FontconfigSetup
