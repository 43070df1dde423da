#pragma once

#include "engine/io/PrefsStore.h"
#include "game/foundation/IPrefsHandler.h"

#include <filesystem>
#include <memory>

namespace Utility
{

// The preference handler on the platform store (prefs.sqlite3 in the persistent-data folder). A store
// moved aside or opened read-only at first use is told to the player (StorageNotices) and logged
// once; a flush that fails is logged once until one succeeds again, and not at all while the store
// is read-only (the player was told).
class PrefsHandlerPrefs : public IPrefsHandler
{
public:
    // The handler on the store in the persistent-data folder, opened on first use.
    PrefsHandlerPrefs() = default;
    // The handler on a given store (tests use an in-memory one).
    explicit PrefsHandlerPrefs(std::unique_ptr<Engine::PrefsStore> store);
    // The handler on a store file.
    static std::shared_ptr<PrefsHandlerPrefs> OpenFile(const std::filesystem::path& file);
    // A handler on a store kept in memory only.
    static std::shared_ptr<PrefsHandlerPrefs> InMemory();
    // Starts opening a store file on another thread; the first handler opened on first use on
    // that file takes it (waiting for it when it is not open yet), with what its opening found.
    static void OpenAhead(const std::filesystem::path& file);

    void SetInt(std::string_view key, int32_t value) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    int32_t GetInt(std::string_view key) override { return GetInt(key, 0); }
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    float GetFloat(std::string_view key) override { return GetFloat(key, 0.0f); }
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    std::string GetString(std::string_view key) override { return GetString(key, ""); }
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    bool HasString(std::string_view key) override;
    bool MoveKey(std::string_view from, std::string_view to) override;
    void DeleteAll() override;
    bool Save() override;

private:
    Engine::PrefsStore& Store();

    std::unique_ptr<Engine::PrefsStore> store;
    bool failing = false;
};

} // namespace Utility
