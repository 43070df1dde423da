#pragma once

#include "engine/io/Resources.h"
#include "game/foundation/JsonRemoteSettings.h"
#include "game/foundation/PlatformLog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace QOV
{

// Settings objects by type, one per type for the whole process: read from the resource
// "<TypeName>.settings" on first request, or made with the type's defaults when there is none or it
// does not read.
class ProjectSettingsDatabase
{
public:
    // The settings object of a type (a SettingsAsset with RC_RECORD fields and a TypeName).
    template <class T> static std::shared_ptr<T> LoadOrCreateSettingsAsset()
    {
        auto& cache = SettingsCache();
        auto it = cache.find(std::type_index(typeid(T)));
        if (it != cache.end())
        {
            return std::static_pointer_cast<T>(it->second);
        }
        auto asset = std::make_shared<T>();
        std::string resourceName = ResourceName<T>();
        asset->name = resourceName;
        if (auto text = Engine::Resources::ReadText(resourceName))
        {
            try
            {
                // Fields the resource does not mention keep the type's defaults.
                Utility::Serialization::RecordJson::Overlay(*text, *asset);
            }
            catch (const std::exception& e)
            {
                Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error,
                                                  resourceName + " does not read (" + e.what() +
                                                      "); defaults apply");
                asset = std::make_shared<T>();
                asset->name = resourceName;
            }
        }
        cache[std::type_index(typeid(T))] = asset;
        return asset;
    }

    // Puts an object into the cache under its own type, replacing any previous one.
    template <class T> static void SetSettingsAsset(std::shared_ptr<T> asset)
    {
        SettingsCache()[std::type_index(typeid(T))] = std::move(asset);
    }

    // The resource name of a settings type: its TypeName followed by ".settings".
    template <class T> static std::string ResourceName() { return std::string(T::TypeName) + ".settings"; }

    // Makes a remote-capable settings type known to UpdateAllRemoteSettings.
    template <class T> static void RegisterRemoteSettings()
    {
        RemoteTypes().push_back(
            {std::string(T::TypeName),
             [] { return std::static_pointer_cast<RemoteSettings>(LoadOrCreateSettingsAsset<T>()); }});
    }

    // A routine that overlays every registered remote-capable settings object in turn, logging
    // "Updated [True|False] of <name>" after each; `onEnd` runs after the last.
    static void UpdateAllRemoteSettings(std::function<void()> onEnd = {});
    // The same for the ads settings ("AdsSettings") alone.
    static void UpdateAllRemoteSettingsForAds(std::function<void()> onEnd = {});
    // Empties the cache and the registrations (tests).
    static void ClearForTests();

private:
    struct RemoteType
    {
        std::string typeName;
        std::function<std::shared_ptr<RemoteSettings>()> load;
    };
    static std::map<std::type_index, std::shared_ptr<SettingsAsset>>& SettingsCache();
    static std::vector<RemoteType>& RemoteTypes();
    static void UpdateInTurn(std::vector<RemoteType> types, size_t next, std::function<void()> onEnd);
};

} // namespace QOV
