#pragma once

namespace QOV::GoogleDriveAccess
{

// The download state of a sheet.
enum class FileUpdateStatus
{
    Ready = 0,
    Queued = 1,
    Working = 2,
    Error = 3,
    Missing = 4,
};

} // namespace QOV::GoogleDriveAccess
