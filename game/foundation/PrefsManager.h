#pragma once

#include "game/foundation/IPrefsHandler.h"

#include <memory>
#include <string>
#include <string_view>

namespace Utility
{

// The game's one way to the preference store: every call goes to the current handler.
class PrefsManager
{
public:
    static void SetInt(std::string_view key, int32_t value) { Handler().SetInt(key, value); }
    static int32_t GetInt(std::string_view key, int32_t defaultValue)
    {
        return Handler().GetInt(key, defaultValue);
    }
    static int32_t GetInt(std::string_view key) { return Handler().GetInt(key); }
    static void SetFloat(std::string_view key, float value) { Handler().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue)
    {
        return Handler().GetFloat(key, defaultValue);
    }
    static float GetFloat(std::string_view key) { return Handler().GetFloat(key); }
    static void SetString(std::string_view key, std::string_view value) { Handler().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue)
    {
        return Handler().GetString(key, defaultValue);
    }
    static std::string GetString(std::string_view key) { return Handler().GetString(key); }
    static bool HasKey(std::string_view key) { return Handler().HasKey(key); }
    static void DeleteKey(std::string_view key) { Handler().DeleteKey(key); }
    static bool HasString(std::string_view key) { return Handler().HasString(key); }
    static bool MoveKey(std::string_view from, std::string_view to) { return Handler().MoveKey(from, to); }
    static void DeleteAll() { Handler().DeleteAll(); }
    // Flushes the store to disk; false when the flush failed.
    static bool Save() { return Handler().Save(); }

    // Replaces the handler (tests install an in-memory store).
    static void RegisterHandler(std::shared_ptr<IPrefsHandler> handler);
    // The current handler; a PrefsHandlerPrefs on the platform store when none was registered.
    static IPrefsHandler& Handler();
};

} // namespace Utility
