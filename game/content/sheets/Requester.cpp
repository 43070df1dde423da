/*
 * Owns the running requests and drives the HTTP client they share. Launch stores a request, starts
 * its GET and wraps both outcome handlers, so that Retire takes the request off the active list
 * before the caller hears of the outcome. Poll, run by the hook of EnsurePolling, destroys the
 * retired requests and then polls the client. The address check and the time-outs read
 * process-wide switches that the test setters change.
 */
#include "game/content/sheets/Requester.h"

#include "game/foundation/FrameHook.h"

#include <algorithm>

namespace QOV::GoogleDriveAccess::Internal
{

namespace
{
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

// Folds only A to Z, and only in `text`, so `prefix` must be given in lower case.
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

const std::shared_ptr<Engine::HttpClient>& Requester::SharedClient()
{
    static const std::shared_ptr<Engine::HttpClient> client = std::make_shared<Engine::HttpClient>();
    return client;
}

void Requester::EnsurePolling()
{
    static Utility::FrameHook hook(Engine::FrameStage::Update, [] { Poll(); });
    hook.Ensure();
}

void Requester::Poll()
{
    // Asking HasInstance first keeps a poll from creating a Requester.
    if (HasInstance())
    {
        // Cleared before the client is polled, so a request retired from here on lives until the
        // next poll.
        Instance()->retired.clear();
    }
    Client().Poll();
}

bool Requester::IsAllowedUrl(std::string_view url)
{
    if (StartsWithNoCase(url, "https://") && url.size() > 8)
    {
        return true;
    }
    return TheSwitches().loopbackHttp && StartsWithNoCase(url, "http://127.0.0.1:");
}

void Requester::AllowLoopbackHttpForTests(bool allow)
{
    TheSwitches().loopbackHttp = allow;
}

void Requester::SetRequestTimeoutsForTests(long connectMs, long totalMs)
{
    TheSwitches().connectMs = connectMs;
    TheSwitches().totalMs = totalMs;
}

void Requester::ApplyTimeouts(Engine::HttpRequest& request)
{
    // connectMs counts only beside a positive totalMs: 500 and 0 leave the request unchanged.
    if (TheSwitches().totalMs > 0)
    {
        request.connectTimeoutMs = TheSwitches().connectMs;
        request.totalTimeoutMs = TheSwitches().totalMs;
    }
}

void Requester::Launch(std::unique_ptr<Request> request, const std::string& url,
                       Request::CompleteHandler onComplete, Request::FailureHandler onFailure,
                       Request::ProgressHandler onProgressChange)
{
    EnsurePolling();
    Request* started = request.get();
    // Stored before Get, since a refused address fails without waiting a frame and Retire must
    // then find the request. `started` stays valid because only the owning pointer moves.
    activeRequests.push_back(std::move(request));
    started->Get(
        url,
        [this, started, onComplete = std::move(onComplete)](const std::string& text)
        {
            Retire(started);
            if (onComplete)
            {
                onComplete(text);
            }
        },
        [this, started, onFailure = std::move(onFailure)](const std::string& reason)
        {
            Retire(started);
            if (onFailure)
            {
                onFailure(reason);
            }
        },
        std::move(onProgressChange));
}

void Requester::Retire(Request* request)
{
    auto it = std::find_if(activeRequests.begin(), activeRequests.end(),
                           [request](const auto& active) { return active.get() == request; });
    if (it != activeRequests.end())
    {
        // Moved, not destroyed: this runs inside the request's own routine, which still has to
        // call Finish.
        retired.push_back(std::move(*it));
        activeRequests.erase(it);
    }
}

} // namespace QOV::GoogleDriveAccess::Internal
