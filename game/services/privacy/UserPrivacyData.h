#pragma once

#include "engine/core/Event.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/RecordFields.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace QOV::Privacy
{

// The player's privacy record: age, year of birth and consent to targeted ads, saved as compact JSON
// under its preference key after every change. When one of age and year of birth is known, the record
// completes the other from the current year, taken from the time server (never from the device clock).
// The request runs on a worker thread; its completion and save run on the main thread through the
// main-thread queue. Without a network the record waits, once per process, for connectivity to return.
// Main thread only, except where a member says otherwise.
//
//   UserPrivacyData::Global().SetAge(30);   // saved now; the year of birth follows from the server
class UserPrivacyData
{
public:
    // The preference key of the shared record.
    static constexpr std::string_view GlobalPrefsKey = "UserDataGlobal";
    // The time server's port and path (plain HTTP, POST without a body, answer in the "date" header).
    static constexpr int TimeServerPort = 3000;
    static constexpr std::string_view TimeServerPath = "/system/time";
    // How long the server-time request may take to connect and in all.
    static constexpr long ConnectTimeoutMs = 3000;
    static constexpr long TotalTimeoutMs = 5000;

    // The outcome of a server-time request: the time, or why there is none.
    struct NetTime
    {
        std::optional<Utility::DateTime> time;
        std::string error;
    };

    // A fresh record saving under `prefsKey` (nothing is read or written).
    explicit UserPrivacyData(std::string prefsKey);
    ~UserPrivacyData();
    UserPrivacyData(const UserPrivacyData&) = delete;
    UserPrivacyData& operator=(const UserPrivacyData&) = delete;

    // The shared record, loaded on first access; a record with exactly one of age and year of birth
    // then asks for the server time at once.
    static UserPrivacyData& Global();
    // The record stored under "UserDataGlobal", or a fresh one when nothing is stored or the text
    // does not read as a record (a negative age or year counts as not reading).
    static std::unique_ptr<UserPrivacyData> LoadGlobal();

    // The age in years (0: unset).
    int Age() const { return age; }
    // Sets the age and clears the year of birth, asks for the completion, and saves.
    void SetAge(int value);
    // The year of birth (0: unset).
    int YearOfBirth() const { return yearOfBirth; }
    // Sets the year of birth and clears the age, asks for the completion, and saves.
    void SetYearOfBirth(int value);
    // The consent to targeted ads.
    bool AdTargeting() const { return adTargeting; }
    // Stores the consent and saves.
    void SetAdTargeting(bool value);
    // The key the record saves under.
    const std::string& PrefsKey() const { return prefsKey; }
    // Whether the record has subscribed to connectivity changes.
    bool RegisteredNetworkStateHandler() const { return registeredNetworkStateHandler; }

    // The saved form: {"yearOfBirth":..,"age":..,"adTargeting":..,"prefsKey":".."}.
    std::string ToJson();
    // Writes the saved form under the key and flushes the preference store.
    void Save();
    // Completes the missing value from the server's year: online, the request starts now; offline,
    // once connectivity returns (the record subscribes at most once per process).
    void TryUpdateDataBasedOnServerTime();
    // Fills the missing value from the year `year` and saves (what a server answer leads to).
    void CompleteWithYear(int year);

    // Asks the time server of the privacy settings for the current time and waits for the answer on
    // the calling thread; the answer's "date" header, read as UTC, comes back as local time. Fails at
    // once with "no server" when the settings name no time server host.
    static NetTime GetNetTime();
    // The same with the server's host given (any thread), ended early when `stop` is requested.
    static NetTime GetNetTime(std::string_view host, std::stop_token stop);
    // Reads an HTTP date of the form "ddd, dd MMM yyyy HH:mm:ss 'GMT'" exactly (English names, the
    // day name matching the date); nothing for any other text.
    static std::optional<Utility::DateTime> ParseServerDate(std::string_view text);
    // Ends the request in flight and drops the queued ones; waits for the worker to stop.
    static void StopServerTimeRequests();

    // Test switches: the time server's port in place of 3000 (0: 3000 again), the request time-outs
    // (0: the defaults), waiting until no server-time request is queued or running, and forgetting the
    // shared record.
    static void SetTimeServerPortForTests(int port);
    static void SetRequestTimeoutsForTests(long connectMs, long totalMs);
    static void WaitForServerTimeRequestsForTests();
    static void ResetGlobalForTests();

    RC_RECORD(UserPrivacyData, yearOfBirth, age, adTargeting, prefsKey)

private:
    void RequestServerYear();
    void WaitForNetwork();

    int yearOfBirth = 0;
    int age = 0;
    bool adTargeting = false;
    std::string prefsKey;
    bool registeredNetworkStateHandler = false;
    // The connectivity subscription while the record waits for the network.
    std::optional<Engine::SubscriptionId> networkSubscription;
    // Held by the record; completions queued for it run only while it lives.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

} // namespace QOV::Privacy
