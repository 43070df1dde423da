/*
 * Holds a GET back until the shared AuthManager has an access token, then sends it with a bearer
 * header. GetRoutine lets a frame pass and starts WaitForAuth, and the fetch begins only when that
 * wait ends normally. The shared `routine` names the wait first and the fetch afterwards. A
 * timeout reports the failure and stops the wait instead.
 */
#include "game/content/sheets/AuthorizedRequest.h"

#include "engine/core/Waits.h"
#include "game/content/sheets/AuthManager.h"
#include "game/foundation/NetworkState.h"

namespace QOV::GoogleDriveAccess::Internal
{

namespace
{
bool HasToken(const AuthManager& auth)
{
    return auth.Status() == AuthManager::AuthStatus::Authd && auth.AccessToken().has_value();
}
} // namespace

Engine::HttpRequest AuthorizedRequest::GetWebRequest(const std::string& url)
{
    Engine::HttpRequest request = Request::GetWebRequest(url);
    std::string token;
    if (AuthManager* auth = AuthManager::Instance(); auth && auth->AccessToken())
    {
        token = auth->AccessToken()->Token;
    }
    request.headers.emplace_back("Authorization", "Bearer " + token);
    return request;
}

Engine::Task<> AuthorizedRequest::GetRoutine(std::string url, CompleteHandler onComplete,
                                             FailureHandler onFailure, ProgressHandler onProgressChange,
                                             Engine::CancellationToken token)
{
    co_await Engine::NextFrame(token);
    // The wait becomes the request's routine before its first step, which may already finish it.
    auto wait = UniversalRoutine::Create(
        [this, url, onComplete, onFailure, onProgressChange]
        {
            auto fetch = UniversalRoutine::Create();
            routine = fetch;
            fetch->Run(
                [this, url, onComplete, onFailure, onProgressChange](Engine::CancellationToken fetchToken) {
                    return FetchRoutine(url, onComplete, onFailure, onProgressChange, std::move(fetchToken));
                });
        });
    routine = wait;
    wait->Run([this, onFailure](Engine::CancellationToken waitToken)
              { return WaitForAuth(onFailure, std::move(waitToken)); });
}

Engine::Task<> AuthorizedRequest::WaitForAuth(FailureHandler onFailure, Engine::CancellationToken token)
{
    AuthManager* auth = AuthManager::Instance();
    if (!auth || HasToken(*auth))
    {
        co_return;
    }
    // Skips a sign-in that already runs and does nothing offline. Asking again after each check
    // lets a connection that returns later still start the sign-in.
    auto ask = [](AuthManager& manager)
    {
        if (manager.Status() != AuthManager::AuthStatus::Authing && Networking::NetworkState::IsConnected())
        {
            manager.RequestAuth();
        }
    };
    ask(*auth);
    double spent = 0.0;
    while (true)
    {
        co_await UniversalRoutine::WaitForRealSeconds(AuthCheckInterval, token);
        spent += AuthCheckInterval;
        // The manager is looked up again because it may have gone during the suspension.
        auth = AuthManager::Instance();
        // The time is tested before the token: checks at 2, 4, 6, 8 and 10 seconds can succeed,
        // and the one at 12 fails.
        if (spent > AuthTimeout || !auth)
        {
            // The failure ends this request (the requester drops it): nothing of it is touched after.
            auto self = routine;
            if (onFailure)
            {
                onFailure("Timed out authing");
            }
            // Works on the local copy, since the handler may have dropped the request. Stopping
            // keeps the wait from going on to the fetch.
            if (self)
            {
                self->Stop();
            }
            co_return;
        }
        if (HasToken(*auth))
        {
            co_return;
        }
        ask(*auth);
    }
}

} // namespace QOV::GoogleDriveAccess::Internal
