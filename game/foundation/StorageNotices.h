#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Utility
{

// What the storage met at start-up that the player must hear of (a save recovered, a preference
// store moved aside, a folder that cannot be written, a full disk): text ids, posted by the storage
// and taken once by the screens, which show them in a popup.
class StorageNotices
{
public:
    // Adds a notice's text id (once: a second post of the same id is dropped).
    static void Post(std::string_view textId);
    // The notices posted so far, in order; none remain.
    static std::vector<std::string> Take();
    // Whether a notice waits.
    static bool Pending();
};

} // namespace Utility
