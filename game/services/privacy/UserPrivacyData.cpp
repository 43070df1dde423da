/*
 * Keeps a privacy record in the preferences and fills in whichever of age and year of birth is
 * missing from the year a time server reports. A setter clears the opposite value, asks for the
 * completion and saves. The request goes to a single worker thread, and its outcome returns
 * through the main-thread queue to CompleteWithYear, which saves again. Offline, a connectivity
 * subscription starts the request later. The worker sees only a host name and a callback, and the
 * callback holds a weak handle on the record, so an answer that arrives after the record's
 * destruction does nothing.
 */
#include "game/services/privacy/UserPrivacyData.h"

#include "engine/io/HttpClient.h"
#include "game/foundation/LogManager.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/NetworkState.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/Singletons.h"
#include "game/services/privacy/HttpDate.h"
#include "game/services/privacy/UserPrivacySettings.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace QOV::Privacy
{

namespace
{

using NetTime = UserPrivacyData::NetTime;
using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

// Zero means that the constants of the header apply. They are atomic because the worker thread
// reads them while another thread may set them.
std::atomic<int> testPort{0};
std::atomic<long> testConnectMs{0};
std::atomic<long> testTotalMs{0};

Utility::Logs::LogHandler& Log()
{
    return Utility::Logs::LogManager::Get("UserPrivacyData");
}

// A host name or an IPv4 address: letters, digits, dots and hyphens, not starting with either.
bool IsValidHost(std::string_view host)
{
    // The accepted host is pasted into a URL, so characters that would change the URL's structure
    // must not pass: "a/b" fails at the slash and "a:80" at the colon.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
    {
        return false;
    }
    for (char c : host)
    {
        // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can
        // be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
        {
            return false;
        }
    }
    return true;
}

// Runs server-time requests one after the other on its own thread and hands each outcome to the
// main thread through the main-thread queue.
class ServerTimeWorker
{
public:
    using Done = std::function<void(const NetTime&)>;

    static ServerTimeWorker& Get()
    {
        static ServerTimeWorker worker;
        return worker;
    }

    ~ServerTimeWorker() { Stop(); }

    void Request(std::string host, Done done)
    {
        std::lock_guard guard(lock);
        jobs.push_back({std::move(host), std::move(done)});
        if (!thread.joinable())
        {
            // The thread starts with the first request, and again with the first one after Stop,
            // which leaves this member empty. The new thread cannot look at the queue before this
            // method releases the lock.
            thread = std::jthread([this](std::stop_token stop) { Run(stop); });
        }
        wake.notify_all();
    }

    void Stop()
    {
        std::jthread ending;
        {
            std::lock_guard guard(lock);
            jobs.clear();
            // The thread is moved out under the lock but joined outside it, because Run takes the
            // same lock to finish its job; joining while holding it would deadlock.
            ending = std::move(thread);
        }
        if (ending.joinable())
        {
            ending.request_stop();
            ending.join();
        }
    }

    void WaitIdle()
    {
        std::unique_lock guard(lock);
        // An empty queue is not enough: the last job leaves the queue before its request is sent,
        // and the flag covers that time.
        idle.wait(guard, [this] { return jobs.empty() && !running; });
    }

private:
    struct Job
    {
        std::string host;
        Done done;
    };

    void Run(std::stop_token stop)
    {
        while (true)
        {
            Job job;
            {
                std::unique_lock guard(lock);
                // The wait yields false only when a stop is requested and the queue is empty,
                // which is the way the thread ends.
                if (!wake.wait(guard, stop, [this] { return !jobs.empty(); }))
                {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
                running = true;
            }
            // Sent without the lock, so that Request and Stop can get in while the server is slow.
            // The stop token cuts the request short.
            NetTime outcome = UserPrivacyData::GetNetTime(job.host, stop);
            // A stopped request reports nothing, not even a failure, so its callback is never run.
            if (!stop.stop_requested())
            {
                QOV::MainThreadRunner::Enqueue([done = std::move(job.done), outcome] { done(outcome); });
            }
            {
                // Cleared only after the outcome was enqueued: when WaitIdle returns, the callback
                // is already in the main-thread queue, though it may not have run yet.
                std::lock_guard guard(lock);
                running = false;
            }
            idle.notify_all();
        }
    }

    // Guards the queue, the running flag and the thread handle.
    std::mutex lock;
    // Waiting with a stop token needs condition_variable_any; the plain condition_variable has no
    // such wait.
    std::condition_variable_any wake;
    std::condition_variable_any idle;
    std::deque<Job> jobs;
    bool running = false;
    std::jthread thread;
};

// The shared record's slot; never destroyed at exit, so that no late handler meets a dead record.
std::unique_ptr<UserPrivacyData>& GlobalSlot()
{
    static auto* slot = new std::unique_ptr<UserPrivacyData>();
    return *slot;
}

} // namespace

UserPrivacyData::UserPrivacyData(std::string prefsKey) : prefsKey(std::move(prefsKey))
{
}

UserPrivacyData::~UserPrivacyData()
{
    // Still set only if the record dies while it waits for the network.
    if (networkSubscription)
    {
        Networking::NetworkState::UnsubscribeStateChanged(*networkSubscription);
    }
}

UserPrivacyData& UserPrivacyData::Global()
{
    auto& slot = GlobalSlot();
    if (slot == nullptr)
    {
        // The static makes the registration happen once per process, however often the slot is
        // emptied and filled again.
        static const bool registered = []
        {
            Utility::Singletons::AddReset([] { ResetGlobalForTests(); });
            return true;
        }();
        (void)registered;
        slot = LoadGlobal();
        // An earlier completion did not happen (the network never returned, or the server failed).
        if ((slot->age != 0) != (slot->yearOfBirth != 0))
        {
            slot->TryUpdateDataBasedOnServerTime();
        }
    }
    return *slot;
}

std::unique_ptr<UserPrivacyData> UserPrivacyData::LoadGlobal()
{
    auto record = std::make_unique<UserPrivacyData>(std::string(GlobalPrefsKey));
    std::string text = Utility::PrefsManager::GetString(GlobalPrefsKey, "");
    if (text.empty())
    {
        return record;
    }
    try
    {
        Utility::Serialization::RecordJson::Overlay(text, *record);
        // Zero means unset, so it is accepted; a negative number takes the same path as text that
        // does not parse.
        if (record->age < 0 || record->yearOfBirth < 0)
        {
            throw Utility::Serialization::RecordError("a negative age or year of birth");
        }
    }
    catch (const std::exception& e)
    {
        PlatformLog::Write(LogType::Warning, std::string("The stored privacy record does not read (") +
                                                 e.what() + "); the player is asked again");
        // Starts over with a new object, because the failed one may already hold values from the
        // bad text, such as the negative age.
        record = std::make_unique<UserPrivacyData>(std::string(GlobalPrefsKey));
    }
    // The shared record always saves where it was read from, whatever key the stored text names.
    record->prefsKey = std::string(GlobalPrefsKey);
    return record;
}

void UserPrivacyData::SetAge(int value)
{
    // The old year must go first, since CompleteWithYear fills only a value that is 0. With 1990
    // left in place, a new age of 30 would be stored beside a year that does not belong to it.
    yearOfBirth = 0;
    age = value;
    TryUpdateDataBasedOnServerTime();
    Save();
}

void UserPrivacyData::SetYearOfBirth(int value)
{
    age = 0;
    yearOfBirth = value;
    TryUpdateDataBasedOnServerTime();
    // Saves the new year with age 0 at once, so the input survives even if no server answer ever
    // comes; Global then asks again on the next load.
    Save();
}

void UserPrivacyData::SetAdTargeting(bool value)
{
    adTargeting = value;
    Save();
}

std::string UserPrivacyData::ToJson()
{
    return Utility::Serialization::RecordJson::Write(*this);
}

void UserPrivacyData::Save()
{
    Utility::PrefsManager::SetString(prefsKey, ToJson());
    // A failed write is only logged; the values in memory stay as set, and the next Save tries
    // again.
    if (!Utility::PrefsManager::Save())
    {
        PlatformLog::Write(LogType::Error, "The privacy record could not be written to the preference store");
    }
}

void UserPrivacyData::TryUpdateDataBasedOnServerTime()
{
    if (Networking::NetworkState::IsConnected())
    {
        RequestServerYear();
        return;
    }
    WaitForNetwork();
}

void UserPrivacyData::RequestServerYear()
{
    auto settings = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
    if (settings->TimeServerHost().empty())
    {
        // No time server: nothing to wait for; the values stay as they were set.
        return;
    }
    // The callback carries a bare pointer to the record, and this handle tells whether it is still
    // valid. Check and use both happen on the main thread, where the record is also destroyed, so
    // it cannot vanish between them.
    std::weak_ptr<char> alive = lifetime;
    auto done = [this, alive](const NetTime& outcome)
    {
        if (alive.expired())
        {
            return;
        }
        if (outcome.time)
        {
            CompleteWithYear(outcome.time->Year());
            return;
        }
        Log().LogWarning("No server time (" + outcome.error + "); the record keeps what was set");
        Save();
    };
    ServerTimeWorker::Get().Request(settings->TimeServerHost(), std::move(done));
}

void UserPrivacyData::WaitForNetwork()
{
    // While the subscription is waiting, another call has nothing to add: the fields are read when
    // the answer arrives, not when the wait begins.
    if (registeredNetworkStateHandler)
    {
        return;
    }
    registeredNetworkStateHandler = true;
    auto fired = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<char> alive = lifetime;
    // Raised on the connectivity watcher's thread: only the first change to online is handed on, to
    // the main thread, where the subscription ends and the request starts.
    networkSubscription = Networking::NetworkState::SubscribeStateChanged(
        [this, alive, fired](bool connected)
        {
            if (!connected || fired->exchange(true))
            {
                return;
            }
            QOV::MainThreadRunner::Enqueue(
                [this, alive]
                {
                    // A record that is gone has ended its subscription itself.
                    if (alive.expired())
                    {
                        return;
                    }
                    if (networkSubscription)
                    {
                        // Done here and not in the handler, so that the subscription id is touched
                        // on the main thread only. The reset keeps the destructor from
                        // unsubscribing a second time.
                        Networking::NetworkState::UnsubscribeStateChanged(*networkSubscription);
                        networkSubscription.reset();
                    }
                    RequestServerYear();
                });
        });
}

void UserPrivacyData::CompleteWithYear(int year)
{
    // With year 2024, an age of 30 gives 1994, and a year of birth of 2000 gives 24. If both are
    // already set, neither changes and the record is just saved.
    if (yearOfBirth == 0)
    {
        if (age <= 0)
        {
            Save();
            return;
        }
        // An age beyond the year itself gives no year of birth.
        yearOfBirth = std::max(0, year - age);
    }
    if (yearOfBirth > 0 && age == 0)
    {
        // A year of birth in the server's year or later gives no age.
        age = std::max(0, year - yearOfBirth);
    }
    Save();
}

UserPrivacyData::NetTime UserPrivacyData::GetNetTime()
{
    auto settings = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
    return GetNetTime(settings->TimeServerHost(), std::stop_token());
}

UserPrivacyData::NetTime UserPrivacyData::GetNetTime(std::string_view host, std::stop_token stop)
{
    NetTime outcome;
    if (host.empty())
    {
        outcome.error = "no server";
        return outcome;
    }
    if (!IsValidHost(host))
    {
        outcome.error = "the time server's host is not a host name";
        return outcome;
    }
    // The test values replace the constants only when they are above 0.
    int port = testPort.load() > 0 ? testPort.load() : TimeServerPort;
    Engine::HttpRequest request;
    request.method = Engine::HttpRequest::Method::Post;
    request.url = "http://" + std::string(host) + ":" + std::to_string(port) + std::string(TimeServerPath);
    request.connectTimeoutMs = testConnectMs.load() > 0 ? testConnectMs.load() : ConnectTimeoutMs;
    request.totalTimeoutMs = testTotalMs.load() > 0 ? testTotalMs.load() : TotalTimeoutMs;
    Engine::HttpResponse response = Engine::HttpClient::SendBlocking(request, stop);
    if (!response.received)
    {
        // A timeout gets its own text; other transport failures pass on the client's message.
        outcome.error = response.timedOut ? "timed out" : response.error;
        return outcome;
    }
    if (!response.IsSuccess())
    {
        outcome.error = "status " + std::to_string(response.status);
        return outcome;
    }
    std::optional<std::string> date = response.Header("date");
    if (!date)
    {
        outcome.error = "no date header";
        return outcome;
    }
    std::optional<Utility::DateTime> utc = ParseServerDate(*date);
    if (!utc)
    {
        // At most 64 characters of the header are quoted, which bounds the log line whatever the
        // server sends.
        outcome.error = "an unreadable date '" + date->substr(0, 64) + "'";
        return outcome;
    }
    // The year is taken from local time, which matters around New Year: 31 December 23:30 GMT is
    // already 1 January, and so the next year, one hour further east.
    outcome.time = Utility::DateTime::UtcToLocal(*utc);
    return outcome;
}

std::optional<Utility::DateTime> UserPrivacyData::ParseServerDate(std::string_view text)
{
    return HttpDate::Parse(text);
}

void UserPrivacyData::StopServerTimeRequests()
{
    ServerTimeWorker::Get().Stop();
}

void UserPrivacyData::SetTimeServerPortForTests(int port)
{
    testPort = port;
}

void UserPrivacyData::SetRequestTimeoutsForTests(long connectMs, long totalMs)
{
    testConnectMs = connectMs;
    testTotalMs = totalMs;
}

void UserPrivacyData::WaitForServerTimeRequestsForTests()
{
    ServerTimeWorker::Get().WaitIdle();
}

void UserPrivacyData::ResetGlobalForTests()
{
    // The worker is stopped before the record goes. A completion that was already queued finds the
    // record's lifetime handle expired and returns, and the next Global call loads from the
    // preferences again.
    StopServerTimeRequests();
    GlobalSlot().reset();
}

} // namespace QOV::Privacy
