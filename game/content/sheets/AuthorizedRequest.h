#pragma once

#include "game/content/sheets/Request.h"

namespace QOV::GoogleDriveAccess::Internal
{

// A request that waits for the service-account sign-in and sends its GET with the access token
// ("Authorization: Bearer " + token). Gives up with "Timed out authing" when no token arrives in time.
class AuthorizedRequest : public Request
{
public:
    // Seconds a request waits for a token.
    static constexpr double AuthTimeout = 10.0;
    // Seconds between two looks at the sign-in.
    static constexpr double AuthCheckInterval = 2.0;

    // The GET of `url` with the current access token.
    Engine::HttpRequest GetWebRequest(const std::string& url) override;

protected:
    // Waits a frame, then for the sign-in, then runs the plain GET.
    Engine::Task<> GetRoutine(std::string url, CompleteHandler onComplete, FailureHandler onFailure,
                              ProgressHandler onProgressChange, Engine::CancellationToken token) override;

private:
    Engine::Task<> WaitForAuth(FailureHandler onFailure, Engine::CancellationToken token);
};

} // namespace QOV::GoogleDriveAccess::Internal
