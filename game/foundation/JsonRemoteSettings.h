#pragma once

#include "game/foundation/RecordJson.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class HttpClient;
}

namespace QOV
{

// A settings object authored with the project and packaged as the resource "<TypeName>.settings"
// (the JSON of its record).
class SettingsAsset : public std::enable_shared_from_this<SettingsAsset>
{
public:
    virtual ~SettingsAsset() = default;
    // The asset's name (its resource name).
    std::string name;
};

// A settings object that can overlay its fields from a remote source.
class RemoteSettings : public SettingsAsset
{
public:
    // Starts the overlay as a frame routine; `onEnd` receives true on success.
    virtual void LoadFromRemoteRoutine(std::function<void(bool)> onEnd) = 0;
};

// A settings object whose fields can be overlaid with a JSON document fetched from `remoteJsonUrl`.
// The routines run once per frame on the main thread (in the current frame loop's update step, or
// through PollRoutines() where there is no loop). Only https addresses are
// fetched, and a fetched document never changes the address itself.
class JsonRemoteSettings : public RemoteSettings
{
public:
    enum class FetchResult
    {
        NewVersion = 0,
        Latest = 1,
        InvalidJson = 2,
        ConnectionProblem = 3,
    };

    // The address of the JSON document.
    std::string remoteJsonUrl;

    // Stores the address.
    void SetRemoteJsonUrl(std::string url) { remoteJsonUrl = std::move(url); }
    // Overlays this object from its address; true for NewVersion or Latest.
    void LoadFromRemoteRoutine(std::function<void(bool)> onEnd) override;
    // Overlays this object from its address, handing over the result.
    void LoadFromRemoteRoutine(std::function<void(FetchResult)> onEnd);
    // Tells whether the document would change the settings (compared with a fresh object of the type
    // overlaid by it); this object is not changed.
    void FetchRoutine(std::function<void(FetchResult)> onEnd);
    // Overlays `target` from this object's document and compares it with this object. Objects owned by
    // a shared_ptr are kept alive until the routine ends; others must outlive it.
    void LoadToObject(JsonRemoteSettings& target, std::function<void(FetchResult)> onEnd);

    // The compact JSON of the settings' record.
    virtual std::string ToJson() = 0;
    // Overlays the members present in the text; throws Utility::Serialization::RecordError.
    virtual void OverlayJson(std::string_view text) = 0;
    // A new object of the same type with its defaults.
    virtual std::shared_ptr<JsonRemoteSettings> CreateDefault() const = 0;

    // Runs one frame of every running routine (and of the shared HTTP client).
    static void PollRoutines();
    // Number of routines still running.
    static size_t RunningRoutines();
    // The HTTP client shared by every instance.
    static Engine::HttpClient& Client();
    // Test switch: also fetch plain http from 127.0.0.1 (loopback test servers). Off by default.
    static void AllowLoopbackHttpForTests(bool allow);
    // Test switch: the request time-outs (the client's defaults otherwise).
    static void SetRequestTimeoutsForTests(long connectMs, long totalMs);
    // Whether an address may be fetched.
    static bool IsAllowedUrl(std::string_view url);

    // A frame routine: one step per frame until it answers true.
    using Routine = std::function<bool()>;
    // Starts a routine; its first step runs at once.
    static void StartRoutine(Routine routine);
};

// The record plumbing of a settings type: `Derived` lists its fields, `remoteJsonUrl` included, with
// RC_RECORD and names itself with `static constexpr std::string_view TypeName`.
template <class Derived> class JsonRemoteSettingsOf : public JsonRemoteSettings
{
public:
    std::string ToJson() override
    {
        return Utility::Serialization::RecordJson::Write(static_cast<Derived&>(*this));
    }
    void OverlayJson(std::string_view text) override
    {
        Utility::Serialization::RecordJson::Overlay(text, static_cast<Derived&>(*this));
    }
    std::shared_ptr<JsonRemoteSettings> CreateDefault() const override
    {
        auto fresh = std::make_shared<Derived>();
        fresh->name = std::string(Derived::TypeName) + ".settings";
        return fresh;
    }
};

} // namespace QOV
