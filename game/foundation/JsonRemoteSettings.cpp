/*
 * Fetches a settings document over HTTP, overlays it on a settings object and reports the outcome
 * to a callback. LoadToObject checks the address, sends the request and gives StartRoutine a
 * closure that is called again each frame until it returns true. PollRoutines, run by a frame
 * hook, polls the shared client before those closures. The client, the routine list and the test
 * switches are function-local statics shared across settings objects.
 */
#include "game/foundation/JsonRemoteSettings.h"

#include "engine/io/HttpClient.h"
#include "game/foundation/FrameHook.h"
#include "game/foundation/PlatformLog.h"

#include <vector>

namespace QOV
{

using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
// Overrides set by the ForTests methods. A `totalMs` of 0 leaves both timeouts of a request
// untouched, even when `connectMs` is set.
struct Switches
{
    bool loopbackHttp = false;
    long connectMs = 0;
    long totalMs = 0;
};

Switches& TheSwitches()
{
    static Switches switches;
    return switches;
}

std::vector<JsonRemoteSettings::Routine>& Routines()
{
    static std::vector<JsonRemoteSettings::Routine> routines;
    return routines;
}

// Only `text` is lowered, and only its ASCII letters, so `prefix` must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
    {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool JsonRemoteSettings::IsAllowedUrl(std::string_view url)
{
    // The length check refuses a bare scheme with no host after its 8 characters.
    if (StartsWithNoCase(url, "https://") && url.size() > 8)
    {
        return true;
    }
    return TheSwitches().loopbackHttp && StartsWithNoCase(url, "http://127.0.0.1:");
}

void JsonRemoteSettings::AllowLoopbackHttpForTests(bool allow)
{
    TheSwitches().loopbackHttp = allow;
}

void JsonRemoteSettings::SetRequestTimeoutsForTests(long connectMs, long totalMs)
{
    TheSwitches().connectMs = connectMs;
    TheSwitches().totalMs = totalMs;
}

Engine::HttpClient& JsonRemoteSettings::Client()
{
    static Engine::HttpClient client;
    return client;
}

void JsonRemoteSettings::StartRoutine(Routine routine)
{
    // The routines are polled once per frame, in the frames' update step.
    static Utility::FrameHook hook(Engine::FrameStage::Update, [] { PollRoutines(); });
    // Repeated on each start because the hook has to be put on again once a new frame loop
    // replaces the old one.
    hook.Ensure();
    // The first call happens right here, so a routine that finishes at once is never queued, and
    // an exception it throws reaches the caller.
    if (!routine())
    {
        Routines().push_back(std::move(routine));
    }
}

void JsonRemoteSettings::PollRoutines()
{
    Client().Poll();
    auto& routines = Routines();
    // Routines started during this step wait for the next frame.
    std::vector<Routine> running;
    // Taking the list out first lets a callback start another routine without invalidating the
    // loop below.
    running.swap(routines);
    std::vector<Routine> still;
    for (auto& routine : running)
    {
        // Stays true when the routine throws, so a failing routine is logged once and dropped
        // instead of being retried every frame.
        bool done = true;
        try
        {
            done = routine();
        }
        catch (const std::exception& e)
        {
            PlatformLog::Write(LogType::Exception, e.what());
        }
        if (!done)
        {
            still.push_back(std::move(routine));
        }
    }
    // Routines started meanwhile go behind the unfinished older ones, which keeps the starting
    // order.
    for (auto& routine : routines)
    {
        still.push_back(std::move(routine));
    }
    routines.swap(still);
}

// Called from inside a routine during PollRoutines, it counts only those started in that step, as
// the others are swapped out.
size_t JsonRemoteSettings::RunningRoutines()
{
    return Routines().size();
}

void JsonRemoteSettings::LoadFromRemoteRoutine(std::function<void(bool)> onEnd)
{
    LoadToObject(*this,
                 [onEnd = std::move(onEnd)](FetchResult result)
                 {
                     // Tested here because the wrapper itself is never empty, so the checks in
                     // LoadToObject would let an empty `onEnd` through.
                     if (onEnd)
                     {
                         onEnd(result == FetchResult::NewVersion || result == FetchResult::Latest);
                     }
                 });
}

void JsonRemoteSettings::LoadFromRemoteRoutine(std::function<void(FetchResult)> onEnd)
{
    LoadToObject(*this, std::move(onEnd));
}

void JsonRemoteSettings::FetchRoutine(std::function<void(FetchResult)> onEnd)
{
    // The document lands on a fresh default object, so this one keeps its values and serves as the
    // side to compare with.
    auto fresh = CreateDefault();
    LoadToObject(*fresh,
                 [fresh, onEnd = std::move(onEnd)](FetchResult result)
                 {
                     if (onEnd)
                     {
                         onEnd(result);
                     }
                 });
}

void JsonRemoteSettings::LoadToObject(JsonRemoteSettings& target, std::function<void(FetchResult)> onEnd)
{
    JsonRemoteSettings& source = *this;
    // Copied by value because the failure closure may run frames later.
    std::string sourceName = source.name;
    auto failConnection = [sourceName, onEnd]()
    {
        PlatformLog::Write(LogType::Error, "Remote data fetch failed. [" + sourceName + "]");
        if (onEnd)
        {
            onEnd(FetchResult::ConnectionProblem);
        }
    };
    if (!IsAllowedUrl(source.remoteJsonUrl))
    {
        // Only https: the document changes what the program does, so it must come from a server
        // whose identity was checked.
        PlatformLog::Write(LogType::Error, "Only https addresses are fetched. [" + sourceName + "]");
        // `onEnd` runs before LoadToObject returns here, with the same result as a failed
        // transfer.
        failConnection();
        return;
    }
    Engine::HttpRequest request;
    request.url = source.remoteJsonUrl;
    if (TheSwitches().totalMs > 0)
    {
        request.connectTimeoutMs = TheSwitches().connectMs;
        request.totalTimeoutMs = TheSwitches().totalMs;
    }
    auto operation = Client().Send(std::move(request));
    // The routine holds plain references, so these shared pointers keep both objects alive until
    // it ends. They are null for an object no shared_ptr owns, and then the caller must keep it
    // alive.
    std::shared_ptr<SettingsAsset> keepSource = source.weak_from_this().lock();
    std::shared_ptr<SettingsAsset> keepTarget = target.weak_from_this().lock();
    StartRoutine(
        [operation, &source, &target, keepSource, keepTarget, onEnd, failConnection]()
        {
            if (!operation->IsDone())
            {
                return false;
            }
            const auto& response = operation->Response();
            if (!response.IsSuccess())
            {
                failConnection();
                return true;
            }
            try
            {
                std::string url = source.remoteJsonUrl;
                target.OverlayJson(response.body);
                // The document may not move the settings to another address.
                target.remoteJsonUrl = url;
                if (onEnd)
                {
                    // Compared as text after the address is restored, so a different address in
                    // the document alone does not count as a new version.
                    onEnd(target.ToJson() == source.ToJson() ? FetchResult::Latest : FetchResult::NewVersion);
                }
            }
            catch (const std::exception& e)
            {
                PlatformLog::Write(LogType::Error, e.what());
                if (onEnd)
                {
                    onEnd(FetchResult::InvalidJson);
                }
            }
            return true;
        });
}

} // namespace QOV
