#pragma once

#include <filesystem>

namespace Engine
{

// The application's folders: persistent data (preferences, protected storage, caches) in
// $XDG_DATA_HOME/runechain (else ~/.local/share/runechain) unless set with `--data-dir`, and the
// read-only application data, which is the resource folder.
class DataFolders
{
public:
    // The persistent-data folder, created on first use.
    static const std::filesystem::path& PersistentData();
    // Points the persistent-data folder elsewhere (start-up option, tests).
    static void SetPersistentData(std::filesystem::path folder);
    // The application's read-only data folder.
    static std::filesystem::path ApplicationData();
    // The preference database's file in the persistent-data folder.
    static std::filesystem::path PrefsFile() { return PersistentData() / "prefs.sqlite3"; }
};

} // namespace Engine
