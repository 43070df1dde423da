/*
 * Keeps one process-wide list of text ids, filled without repeats and emptied when taken.
 */
#include "game/foundation/StorageNotices.h"

#include <algorithm>

namespace Utility
{

namespace
{
std::vector<std::string>& Notices()
{
    // Built on first call, so posts during static initialisation also work.
    static std::vector<std::string> notices;
    return notices;
}
} // namespace

void StorageNotices::Post(std::string_view textId)
{
    auto& notices = Notices();
    if (std::find(notices.begin(), notices.end(), textId) == notices.end())
    {
        notices.emplace_back(textId);
    }
}

std::vector<std::string> StorageNotices::Take()
{
    std::vector<std::string> taken;
    // Swapping empties the shared list, so an id already taken can be posted again.
    taken.swap(Notices());
    return taken;
}

bool StorageNotices::Pending()
{
    return !Notices().empty();
}

} // namespace Utility
