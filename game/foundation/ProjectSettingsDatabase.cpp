/*
 * Holds the process-wide settings cache and the list of remote types, and runs remote updates one
 * after another. Both public update methods pass a list of types to UpdateInTurn, which starts the
 * next one only from the callback of the one before.
 */
#include "game/foundation/ProjectSettingsDatabase.h"

#include "game/foundation/LogText.h"

namespace QOV
{

std::map<std::type_index, std::shared_ptr<SettingsAsset>>& ProjectSettingsDatabase::SettingsCache()
{
    static std::map<std::type_index, std::shared_ptr<SettingsAsset>> cache;
    return cache;
}

std::vector<ProjectSettingsDatabase::RemoteType>& ProjectSettingsDatabase::RemoteTypes()
{
    static std::vector<RemoteType> types;
    return types;
}

void ProjectSettingsDatabase::ClearForTests()
{
    SettingsCache().clear();
    RemoteTypes().clear();
}

// The list is taken by value, so types registered during a run do not affect it. An empty list
// runs onEnd at once.
void ProjectSettingsDatabase::UpdateInTurn(std::vector<RemoteType> types, size_t next,
                                           std::function<void()> onEnd)
{
    if (next >= types.size())
    {
        if (onEnd)
        {
            onEnd();
        }
        return;
    }
    auto settings = types[next].load();
    // The callback holds its own copies of the list, onEnd and the settings pointer, since this
    // call may have returned before it runs.
    settings->LoadFromRemoteRoutine(
        [types, next, onEnd, settings](bool success)
        {
            Utility::Logs::PlatformLog::Write(
                Utility::Logs::LogType::Log,
                Utility::Logs::LogText::Format("Updated [{0}] of {1}", success, settings->name));
            // Goes on whether or not this update succeeded, so one failure does not hold back the
            // rest.
            UpdateInTurn(types, next + 1, onEnd);
        });
}

void ProjectSettingsDatabase::UpdateAllRemoteSettings(std::function<void()> onEnd)
{
    UpdateInTurn(RemoteTypes(), 0, std::move(onEnd));
}

void ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds(std::function<void()> onEnd)
{
    std::vector<RemoteType> ads;
    for (const auto& type : RemoteTypes())
    {
        if (type.typeName == "AdsSettings")
        {
            ads.push_back(type);
        }
    }
    UpdateInTurn(std::move(ads), 0, std::move(onEnd));
}

} // namespace QOV
