/*
 * Decides where persistent data lives and creates that folder on request. A folder that was set
 * wins; otherwise a default is worked out at first use and kept.
 */
#include "engine/io/DataFolders.h"

#include "engine/io/Resources.h"

#include <cstdlib>
#include <optional>

namespace Engine
{

namespace
{
std::optional<std::filesystem::path>& Slot()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path DefaultFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value is passed over in favour of the next choice.
    if (xdg && xdg[0] == '/')
    {
        return std::filesystem::path(xdg) / "runechain";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
    {
        return std::filesystem::path(home) / ".local" / "share" / "runechain";
    }
    return std::filesystem::current_path() / "runechain-data";
}
} // namespace

const std::filesystem::path& DataFolders::PersistentData()
{
    auto& folder = Slot();
    if (!folder)
    {
        folder = DefaultFolder();
    }
    std::error_code ignored;
    // Runs on every call, so a deleted folder comes back. Failure does not throw, and the path is
    // returned regardless.
    std::filesystem::create_directories(*folder, ignored);
    return *folder;
}

void DataFolders::SetPersistentData(std::filesystem::path folder)
{
    Slot() = std::move(folder);
}

std::filesystem::path DataFolders::ApplicationData()
{
    return Resources::Root();
}

} // namespace Engine
