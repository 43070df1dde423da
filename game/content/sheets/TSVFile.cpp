/*
 * Builds a sheet definition from its name, document and tab, and prints it as one line.
 */
#include "game/content/sheets/TSVFile.h"

namespace QOV::GoogleDriveAccess
{

// displayName is declared first, so it copies the parameter before internalName moves from it.
TSVFile::TSVFile(std::string internalName, std::string id, std::string gid)
    : displayName(internalName), internalName(std::move(internalName)), id(std::move(id)), gid(std::move(gid))
{
}

std::string TSVFile::ToString() const
{
    return "[TSVFile: displayName=" + displayName + ", internalName=" + internalName + ", id=" + id +
           ", gid=" + gid + ", modifiedDate=" + (modifiedDate ? modifiedDate->ToString() : std::string()) +
           "]";
}

} // namespace QOV::GoogleDriveAccess
