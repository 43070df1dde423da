/*
 * Signs in with a signed JWT and keeps the resulting access token in memory and in protected
 * storage until it expires. Init restores a stored token through Load. RequestAuth signs a new JWT
 * and hands it to StartAuth, whose routine posts it and, on success, sets the token, raises the
 * refresh event and saves. Both ways start the expiry routine, which clears the token when its
 * time is up. The routines and the public methods share `status` and `accessToken`, so a routine
 * that is no longer wanted has to be stopped before it changes them.
 */
#include "game/content/sheets/AuthManager.h"

#include "engine/core/Waits.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/io/Resources.h"
#include "game/content/sheets/JWT.h"
#include "game/content/sheets/Requester.h"
#include "game/foundation/NetworkState.h"
#include "game/foundation/PlatformLog.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace QOV::GoogleDriveAccess::Internal
{

using Utility::DateTime;
using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
constexpr const char* kTokenKey = "AccessToken";
constexpr const char* kExpiryKey = "AccessTokenExp";
// The lifetime given to every token, from the moment its request started.
constexpr double kTokenLifetimeSeconds = 3600.0;

// Returns the pointer itself by reference, so that SetStorage can assign through it. The storage
// is not owned: whoever sets it must keep it alive until it is replaced.
Engine::ProtectedStorage*& StorageOverride()
{
    static Engine::ProtectedStorage* storage = nullptr;
    return storage;
}

AuthManager::Clock& TheClock()
{
    static AuthManager::Clock clock;
    return clock;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// Both routines capture `this`, so they are stopped before the members go away. `tokenTransfer` is
// reset once its answer is in, so one still held here may be unfinished and is cancelled.
AuthManager::~AuthManager()
{
    if (accessRoutine)
    {
        accessRoutine->Stop();
    }
    if (expiryRoutine)
    {
        expiryRoutine->Stop();
    }
    if (tokenTransfer && tokenClient)
    {
        tokenClient->Cancel(tokenTransfer);
    }
}

Engine::Event<>& AuthManager::AccessTokenRefreshedEvent()
{
    static Engine::Event<> event;
    return event;
}

void AuthManager::SetStorage(Engine::ProtectedStorage* storage)
{
    StorageOverride() = storage;
}

void AuthManager::SetClock(Clock clock)
{
    TheClock() = std::move(clock);
}

Engine::ProtectedStorage& AuthManager::Storage()
{
    return StorageOverride() ? *StorageOverride() : Engine::ProtectedStorage::Default();
}

DateTime AuthManager::LocalNow()
{
    // An empty function means the system clock. Local time and UTC are tested separately, so one
    // can be replaced without the other.
    return TheClock().localNow ? TheClock().localNow() : DateTime::Now();
}

void AuthManager::Init()
{
    status = AuthStatus::NotAuthd;
    // Only an empty path gets the default. SetSettings replaces all the settings at once, so a
    // call after Init has to bring its own path.
    if (settings.jwtParamsFile.empty())
    {
        settings.jwtParamsFile = Engine::Resources::PathOf(std::string(JWTParamsPath) + ".json");
    }
    Load();
}

std::int64_t AuthManager::ExpirationSeconds() const
{
    return accessToken ? accessToken->ExpirationSecondsFrom(LocalNow()) : 0;
}

// Returns early, leaving token and status as they were, unless both stored values are present,
// readable and not yet expired.
void AuthManager::Load()
{
    auto& storage = Storage();
    auto token = storage.Get(kTokenKey);
    auto expiry = storage.Get(kExpiryKey);
    if (!token || token->empty() || !expiry)
    {
        return;
    }
    // An expiry that does not read as a tick count counts as no stored token.
    std::int64_t ticks = 0;
    const char* end = expiry->data() + expiry->size();
    auto [next, error] = std::from_chars(expiry->data(), end, ticks);
    // The whole text has to be a number: "123abc" stops at the "a", so `next` is not `end` and the
    // value is refused. The range check comes before a DateTime is made from the ticks.
    if (error != std::errc() || next != end || ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
    {
        return;
    }
    AccessTokenInfo stored{*token, DateTime(ticks)};
    // An expiry equal to the present moment already counts as expired.
    if (stored.ExpirationDate <= LocalNow())
    {
        return;
    }
    // Set before the expiry routine starts, since that routine takes its waiting time from
    // `accessToken`.
    accessToken = std::move(stored);
    StartExpiryRoutine();
    status = AuthStatus::Authd;
}

void AuthManager::Save()
{
    auto& storage = Storage();
    std::string error;
    bool written = true;
    if (accessToken)
    {
        // The expiry is written only if the token was, and `error` then tells of the step that
        // failed.
        written = storage.Set(kTokenKey, accessToken->Token, &error) &&
                  storage.Set(kExpiryKey, std::to_string(accessToken->ExpirationDate.Ticks()), &error);
    }
    else
    {
        // The token goes first: if deleting the expiry then fails, Load finds no token and ignores
        // what is left.
        written = storage.Delete(kTokenKey, &error) && storage.Delete(kExpiryKey, &error);
    }
    if (!written)
    {
        // The storage's errors name the file, never a value.
        LogError("Cannot store the access token: " + error);
    }
}

bool AuthManager::IsReadyToRequest() const
{
    return status != AuthStatus::Authing && Networking::NetworkState::IsConnected();
}

bool AuthManager::IsTokenValid() const
{
    return status == AuthStatus::Authd && accessToken.has_value();
}

void AuthManager::ClearToken()
{
    accessToken.reset();
    Save();
}

void AuthManager::LoadJWTParams()
{
    // Cleared first, so that a missing, empty or unreadable file leaves no parameters and
    // RequestAuth stops with "No JWT params" instead of using those of an earlier sign-in.
    jwtParams.reset();
    std::ifstream in(settings.jwtParamsFile, std::ios::binary);
    if (!in)
    {
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty())
    {
        return;
    }
    try
    {
        jwtParams = JWTParams::FromJson(text);
    }
    catch (const std::exception& error)
    {
        if (LogLevelAtLeast(LogLevel::ErrorsOnly))
        {
            PlatformLog::Write(LogType::Warning, GetTag() + "Couldnt parse jwtParams: " + error.what());
        }
    }
}

// Signing happens within this call; only the exchange with the identity service runs on in a
// routine. Failures up to that point are therefore already in `status` when the call returns. The
// parameters are read anew each time, so an edited file counts from the next sign-in.
void AuthManager::RequestAuth()
{
    LoadJWTParams();
    if (!Networking::NetworkState::IsConnected())
    {
        status = AuthStatus::AuthFailed;
        authFailureReason = "No net";
        return;
    }
    if (!jwtParams)
    {
        status = AuthStatus::AuthFailed;
        authFailureReason = "No JWT params";
        return;
    }
    // The old token leaves memory and storage before signing, so a sign-in that fails later leaves
    // no token behind.
    ClearToken();

    JWT jwt(*jwtParams);
    DateTime utcNow = TheClock().utcNow ? TheClock().utcNow() : DateTime::UtcNow();
    // Ticks since 1970 turned into whole Unix seconds: one day after the epoch gives 86400.
    jwt.issueSeconds = (utcNow.Ticks() - DateTime(1970, 1, 1).Ticks()) / Utility::TimeSpan::TicksPerSecond;
    std::filesystem::path keyFile = jwtParams->keyPath;
    // A relative key path is taken from the folder of the parameters' file, not from the working
    // directory: "key.p12" beside "AuthParams/jwtParams.json" becomes "AuthParams/key.p12".
    if (!keyFile.empty() && keyFile.is_relative())
    {
        keyFile = settings.jwtParamsFile.parent_path() / keyFile;
    }
    if (auto bytes = keyFile.empty() ? std::nullopt : ReadBytes(keyFile))
    {
        jwt.SetCertData(std::move(*bytes));
    }
    else if (LogLevelAtLeast(LogLevel::ErrorsOnly))
    {
        PlatformLog::Write(LogType::Error, "[JWT] Key not found!");
    }
    jwt.SetCertPassword(settings.keyPassword);

    std::string packed;
    try
    {
        packed = jwt.Get();
    }
    catch (const JWTError& error)
    {
        // The old token is already cleared; if its expiry routine ran on, it would later change
        // AuthFailed to AuthExpired.
        if (expiryRoutine)
        {
            expiryRoutine->Stop();
        }
        Fail(std::string("Signing failed: ") + error.what());
        return;
    }
    if (expiryRoutine)
    {
        expiryRoutine->Stop();
    }
    // An earlier exchange still under way is stopped, so that only the new one sets the token and
    // the status.
    if (accessRoutine)
    {
        accessRoutine->Stop();
    }
    StartAuth(std::move(packed));
}

void AuthManager::StartAuth(std::string packedToken)
{
    status = AuthStatus::Authing;
    // Taken before the request is sent; the token's expiry is counted from here.
    requestStartTime = LocalNow();
    auto routine = UniversalRoutine::Create();
    accessRoutine = routine;
    routine->Run([this, packedToken = std::move(packedToken)](Engine::CancellationToken token)
                 { return GetAccessRoutine(packedToken, std::move(token)); });
}

void AuthManager::Fail(std::string reason)
{
    status = AuthStatus::AuthFailed;
    authFailureReason = std::move(reason);
    LogError("Auth failed:\n" + authFailureReason);
}

void AuthManager::LogError(const std::string& message) const
{
    if (LogLevelAtLeast(LogLevel::ErrorsOnly))
    {
        PlatformLog::Write(LogType::Error, GetTag() + message);
    }
}

void AuthManager::LogInfo(const std::string& message) const
{
    if (LogLevelAtLeast(LogLevel::All))
    {
        PlatformLog::Write(LogType::Log, GetTag() + message);
    }
}

Engine::Task<> AuthManager::GetAccessRoutine(std::string packedToken, Engine::CancellationToken token)
{
    LogInfo("Starting auth");
    std::string url = settings.identityServiceUrl + std::string(TokenPath);
    if (settings.identityServiceUrl.empty() || !Requester::IsAllowedUrl(url))
    {
        // The signed token is a credential: it goes only to a configured https host.
        status = AuthStatus::AuthFailed;
        authFailureReason = settings.identityServiceUrl.empty() ? "No identity service address set"
                                                                : "The identity service address is not https";
        LogError("Auth failed:\n" + authFailureReason);
        co_return;
    }
    Engine::HttpRequest request;
    request.method = Engine::HttpRequest::Method::Post;
    request.url = url;
    request.form = {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                    {"assertion", packedToken}};
    Requester::ApplyTimeouts(request);
    tokenClient = Requester::SharedClient();
    auto operation = tokenClient->Send(std::move(request));
    // Kept as a member so that the destructor can cancel the transfer while the loop below is
    // waiting.
    tokenTransfer = operation;
    Requester::EnsurePolling();
    while (!operation->IsDone())
    {
        // Checks once a frame without blocking the main thread. The wait takes the routine's
        // cancellation token, so stopping the routine can end it here.
        co_await Engine::NextFrame(token);
    }
    tokenTransfer.reset();

    const auto& response = operation->Response();
    std::string error;
    // No answer at all is a transport failure; an answer with any status but 200 is an HTTP
    // failure. Both end the sign-in in the same way.
    if (!response.received)
    {
        error = response.error.empty() ? "no answer" : response.error;
    }
    else if (response.status != 200)
    {
        error = "HTTP error " + std::to_string(response.status);
    }
    if (!error.empty())
    {
        // Only the transport's text or the status: an error body may echo what was sent.
        LogError("Auth failed:\n" + error);
        status = AuthStatus::AuthFailed;
        authFailureReason = "WWW error:\n" + error;
        co_return;
    }

    nlohmann::json body;
    try
    {
        body = nlohmann::json::parse(response.body);
    }
    catch (const nlohmann::json::exception&)
    {
        body = nullptr; // not JSON: no token
    }
    // `find` is called only on an object. For anything else `hasMember` is false, and the test
    // below ends there without touching `member`.
    auto member = body.is_object() ? body.find("access_token") : body.end();
    bool hasMember = body.is_object() && member != body.end();
    if (!hasMember || !member->is_string() || member->get_ref<const std::string&>().empty())
    {
        // An answer that names no token holds none and may be shown; one whose token member is not a
        // usable text is not shown, since it may still be a credential.
        std::string shown = hasMember ? "(the answer's access_token is not a text)" : response.body;
        LogError("Auth response, but no access token:\n" + shown);
        status = AuthStatus::AuthFailed;
        authFailureReason = "No token returned:\n" + shown;
        co_return;
    }

    LogInfo("Auth succeeded");
    // Counted from the start of the request, so the time spent waiting shortens the lifetime: an
    // answer after 5 seconds leaves 3595 of the 3600.
    accessToken =
        AccessTokenInfo{member->get<std::string>(), requestStartTime.AddSeconds(kTokenLifetimeSeconds)};
    status = AuthStatus::Authd;
    authFailureReason.clear();
    StartExpiryRoutine();
    // Raised after the token, the status and the expiry routine are in place, so listeners can use
    // the token at once. Storage is written after they have run.
    AccessTokenRefreshedEvent().Raise();
    Save();
}

void AuthManager::StartExpiryRoutine()
{
    // Only one expiry routine may run: one left from an earlier token would clear the new token
    // too soon.
    if (expiryRoutine)
    {
        expiryRoutine->Stop();
    }
    auto routine = UniversalRoutine::Create();
    expiryRoutine = routine;
    routine->Run([this](Engine::CancellationToken token)
                 { return TokenInvalidatorRoutine(std::move(token)); });
}

Engine::Task<> AuthManager::TokenInvalidatorRoutine(Engine::CancellationToken token)
{
    // Read once at the start, in whole seconds, so the token is cleared up to a second early
    // rather than late: 59.9 seconds left means a wait of 59.
    double seconds = static_cast<double>(ExpirationSeconds());
    co_await UniversalRoutine::WaitForRealSeconds(seconds, token);
    LogInfo("Token expired, clearing");
    status = AuthStatus::AuthExpired;
    // Empties the stored copy too, since ClearToken saves the now missing token.
    ClearToken();
}

} // namespace QOV::GoogleDriveAccess::Internal
