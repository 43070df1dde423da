#pragma once

#include <fontconfig/fontconfig.h>
#include <functional>

namespace Engine::Render::FontconfigSetup
{

// Starts loading fontconfig's configuration and font caches on a thread of their own (some
// milliseconds of parsing), so that the first font lookup finds them ready; `prepare`, when given,
// then runs on that thread with the configuration (null when fontconfig cannot start), while
// lookups on other threads may already use it. Does nothing once a load has started, until Release.
void LoadInBackground(std::function<void(FcConfig*)> prepare = nullptr);

// The process's configuration, loaded on first use; waits for a load in progress to have it, not
// for its preparation. Null when fontconfig cannot start. Fontconfig's lookups may run on several
// threads at once.
FcConfig* Config();

// Waits for a load in progress and its preparation to end.
void WaitForPreparation();

// Frees fontconfig's process-wide state (after a load in progress ends); only once nothing in the
// process uses fontconfig any more. A later Config loads it again.
void Release();

} // namespace Engine::Render::FontconfigSetup
