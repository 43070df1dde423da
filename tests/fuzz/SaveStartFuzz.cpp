// A whole saved game read as start-up reads it: the input holds the "savestate" text and, after the
// first zero byte, the "savestate.previous" text. Never crashes; a record that is used writes a text
// that reads back to the same text.
#include "game/foundation/PrefsHandlerPrefs.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/RecordJson.h"
#include "game/state/core/SaveHandlerPrefs.h"
#include "game/state/core/SaveState.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Utility::Serialization::RecordJson;
    static const bool installed = []
    {
        Utility::PrefsManager::RegisterHandler(Utility::PrefsHandlerPrefs::InMemory());
        return true;
    }();
    (void)installed;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    Utility::PrefsManager::DeleteAll();
    Utility::PrefsManager::SetString(State::SaveHandlerPrefs::Key, input.substr(0, cut));
    if (cut != std::string_view::npos)
    {
        Utility::PrefsManager::SetString(State::SaveHandlerPrefs::PreviousKey, input.substr(cut + 1));
    }
    State::SaveHandlerPrefs handler;
    auto loaded = handler.Load();
    if (!loaded.state)
    {
        return 0;
    }
    std::string written = RecordJson::Write(*loaded.state);
    auto again = RecordJson::TryRead<State::SaveState>(written);
    if (!again || RecordJson::Write(*again) != written)
    {
        std::abort();
    }
    return 0;
}
