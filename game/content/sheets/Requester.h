#pragma once

#include "engine/io/HttpClient.h"
#include "game/content/sheets/MonoSingleton.h"
#include "game/content/sheets/Request.h"
#include "game/foundation/NetworkState.h"
#include "game/foundation/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::GoogleDriveAccess::Internal
{

// Starts the sheet service's web requests and keeps them until they have completed or failed. The
// shared HTTP client is polled once per frame, in the frame's update step.
class Requester : public MonoSingleton<Requester>
{
public:
    // Starts a plain request.
    void StartRequest(const std::string& url, Request::CompleteHandler onComplete,
                      Request::FailureHandler onFailure, Request::ProgressHandler onProgressChange = {})
    {
        StartRequest<Request>(url, std::move(onComplete), std::move(onFailure), std::move(onProgressChange));
    }
    // Starts a request of kind T; fails at once with "No net" when the internet cannot be reached.
    template <typename T>
    void StartRequest(const std::string& url, Request::CompleteHandler onComplete,
                      Request::FailureHandler onFailure, Request::ProgressHandler onProgressChange = {})
    {
        if (!Networking::NetworkState::IsConnected())
        {
            if (onFailure)
            {
                onFailure("No net");
            }
            return;
        }
        auto request = std::make_unique<T>();
        request->name = Utility::FullTypeName<T>() + std::to_string(lastId);
        request->id = static_cast<int>(lastId);
        ++lastId;
        Launch(std::move(request), url, std::move(onComplete), std::move(onFailure),
               std::move(onProgressChange));
    }
    // Number of requests started and not finished.
    size_t ActiveRequestCount() const { return activeRequests.size(); }

    // The HTTP client shared by the sheet service.
    static Engine::HttpClient& Client() { return *SharedClient(); }
    // The same client, for holders that may outlive the program's statics (requests at exit).
    static const std::shared_ptr<Engine::HttpClient>& SharedClient();
    // Puts the client's per-frame poll on the current frame loop (once per loop).
    static void EnsurePolling();
    // Runs one poll of the client and drops the requests finished earlier (tests without a loop).
    static void Poll();
    // Whether an address may be fetched: https, or loopback http while the test switch is on.
    static bool IsAllowedUrl(std::string_view url);
    // Test switch: also fetch plain http from 127.0.0.1 (loopback test servers). Off by default.
    static void AllowLoopbackHttpForTests(bool allow);
    // Test switch: the request time-outs in milliseconds (0: the client's defaults).
    static void SetRequestTimeoutsForTests(long connectMs, long totalMs);
    // Applies the time-outs of the test switch to a request.
    static void ApplyTimeouts(Engine::HttpRequest& request);

private:
    friend class MonoSingleton<Requester>;
    Requester() = default;

    void Launch(std::unique_ptr<Request> request, const std::string& url, Request::CompleteHandler onComplete,
                Request::FailureHandler onFailure, Request::ProgressHandler onProgressChange);
    void Retire(Request* request);

    std::vector<std::unique_ptr<Request>> activeRequests;
    // Requests that have ended; destroyed at the next poll, after their own last step has run.
    std::vector<std::unique_ptr<Request>> retired;
    std::uint32_t lastId = 0;
};

} // namespace QOV::GoogleDriveAccess::Internal
