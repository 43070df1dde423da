#pragma once

#include "engine/core/Event.h"
#include "engine/io/HttpClient.h"
#include "game/content/sheets/AccessTokenInfo.h"
#include "game/content/sheets/JWTParams.h"
#include "game/content/sheets/MonoSingleton.h"
#include "game/content/sheets/UniversalRoutine.h"
#include "game/foundation/DateTime.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class ProtectedStorage;
}

namespace QOV::GoogleDriveAccess::Internal
{

// The service-account sign-in: a token signed with the key of a PKCS#12 container is exchanged
// for an access token (OAuth 2.0 JWT bearer grant). The access token and its expiry live in
// protected storage ("AccessToken", "AccessTokenExp"); the key stays in the developer's file; the
// container's password is a setting. None of them is ever logged.
class AuthManager : public MonoSingleton<AuthManager>
{
public:
    // The sign-in's state.
    enum class AuthStatus
    {
        NotAuthd = 0,
        Authing = 1,
        Authd = 2,
        AuthFailed = 3,
        AuthExpired = 4,
    };
    // Which of the sign-in's messages are logged.
    enum class LogLevel
    {
        None = 0,
        ErrorsOnly = 1,
        All = 2,
    };

    // Where the parameters and the key are found, and the identity service; set before signing in.
    struct Settings
    {
        // The parameters' JSON file (default: the resource "AuthParams/jwtParams.json").
        std::filesystem::path jwtParamsFile;
        // The key container's password.
        std::string keyPassword;
        // The identity service's address ("https://host"); the token endpoint is its "/oauth2/v3/token".
        std::string identityServiceUrl;
    };

    // The wall clock: local time and UTC (replaceable for tests).
    struct Clock
    {
        std::function<Utility::DateTime()> localNow;
        std::function<Utility::DateTime()> utcNow;
    };

    // The resource of the parameters.
    static constexpr std::string_view JWTParamsPath = "AuthParams/jwtParams";
    // Path of the token endpoint on the identity service.
    static constexpr std::string_view TokenPath = "/oauth2/v3/token";

    // Stops the routines and the token request.
    ~AuthManager() override;

    // Which messages are logged (all when made; the sheet manager sets it).
    LogLevel logLevel = LogLevel::All;

    // The sign-in's state.
    AuthStatus Status() const { return status; }
    // Why the last sign-in failed ("" after a success).
    const std::string& AuthFailureReason() const { return authFailureReason; }
    // The current token, or none.
    const std::optional<AccessTokenInfo>& AccessToken() const { return accessToken; }
    // Whole seconds until the current token expires (0 without one).
    std::int64_t ExpirationSeconds() const;

    // Reads the stored token; keeps it when it is still valid.
    void Load();
    // Stores the token, or clears the stored one when there is none.
    void Save();
    // Not signing in now, and the internet can be reached.
    bool IsReadyToRequest() const;
    // Starts a sign-in.
    void RequestAuth();
    // Forgets the token and clears the stored one.
    void ClearToken();
    // Signed in with a token.
    bool IsTokenValid() const;
    // Whether the log level is at least `level`.
    bool LogLevelAtLeast(LogLevel level) const
    {
        return static_cast<int>(logLevel) >= static_cast<int>(level);
    }

    // Replaces the settings.
    void SetSettings(Settings value) { settings = std::move(value); }
    // The settings.
    const Settings& GetSettings() const { return settings; }
    // The parameters of the last sign-in, or none.
    const std::optional<JWTParams>& Params() const { return jwtParams; }

    // Raised when a new token arrives.
    static Engine::Event<>& AccessTokenRefreshedEvent();
    // The protected storage of the token (the default one unless replaced; tests).
    static void SetStorage(Engine::ProtectedStorage* storage);
    // Replaces the wall clock (empty functions: the system clock).
    static void SetClock(Clock clock);

protected:
    void Init() override;

private:
    friend class MonoSingleton<AuthManager>;
    AuthManager() = default;

    void LoadJWTParams();
    void StartAuth(std::string packedToken);
    Engine::Task<> GetAccessRoutine(std::string packedToken, Engine::CancellationToken token);
    Engine::Task<> TokenInvalidatorRoutine(Engine::CancellationToken token);
    void StartExpiryRoutine();
    void Fail(std::string reason);
    void LogError(const std::string& message) const;
    void LogInfo(const std::string& message) const;
    static Utility::DateTime LocalNow();
    static Engine::ProtectedStorage& Storage();

    AuthStatus status = AuthStatus::NotAuthd;
    std::string authFailureReason;
    std::optional<AccessTokenInfo> accessToken;
    Utility::DateTime requestStartTime;
    std::shared_ptr<UniversalRoutine> accessRoutine;
    std::shared_ptr<UniversalRoutine> expiryRoutine;
    std::shared_ptr<const Engine::HttpOperation> tokenTransfer;
    std::shared_ptr<Engine::HttpClient> tokenClient;
    std::optional<JWTParams> jwtParams;
    Settings settings;
};

} // namespace QOV::GoogleDriveAccess::Internal
