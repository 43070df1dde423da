#pragma once

#include "game/foundation/INetworkStateBroadcaster.h"
#include "game/foundation/NetworkState.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/privacy/UserPrivacyData.h"
#include "game/services/privacy/UserPrivacySettings.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Testing
{

// A connectivity source whose answer the test sets and whose changes it raises from a thread of its own,
// as the real watcher does.
class FakeNetwork : public QOV::Networking::INetworkStateBroadcaster
{
public:
    Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)> handler) override
    {
        std::lock_guard guard(lock);
        handlers[++lastId] = std::move(handler);
        return lastId;
    }
    void UnsubscribeStateChanged(Engine::SubscriptionId id) override
    {
        std::lock_guard guard(lock);
        handlers.erase(id);
    }
    bool IsConnected() override { return connected; }
    bool IsConnectedWifi() override { return connected; }
    bool IsConnectedMobile() override { return false; }

    // Raises a change on another thread and waits for the handlers to have run.
    void Raise(bool value)
    {
        connected = value;
        std::thread(
            [this, value]
            {
                std::map<Engine::SubscriptionId, std::function<void(bool)>> copy;
                {
                    std::lock_guard guard(lock);
                    copy = handlers;
                }
                for (auto& [id, handler] : copy)
                {
                    handler(value);
                }
            })
            .join();
    }
    size_t Subscribers()
    {
        std::lock_guard guard(lock);
        return handlers.size();
    }

    std::atomic<bool> connected{true};

private:
    std::mutex lock;
    std::map<Engine::SubscriptionId, std::function<void(bool)>> handlers;
    Engine::SubscriptionId lastId = 0;
};

// A loopback time server answering POST /system/time as the test tells it, counting the requests.
class TimeServer
{
public:
    TimeServer()
    {
        server.Post("/system/time",
                    [this](const httplib::Request&, httplib::Response& res)
                    {
                        ++requests;
                        std::string answerDate;
                        int answerStatus = 200;
                        int answerDelayMs = 0;
                        {
                            std::lock_guard guard(lock);
                            answerDate = date;
                            answerStatus = status;
                            answerDelayMs = delayMs;
                        }
                        if (answerDelayMs > 0)
                        {
                            std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs));
                        }
                        res.status = answerStatus;
                        if (!answerDate.empty())
                        {
                            res.set_header("date", answerDate);
                        }
                        res.set_content("", "text/plain");
                    });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TimeServer()
    {
        server.stop();
        thread.join();
    }
    // What the next answers hold: the "date" header (empty: none), the status and a delay.
    void Answer(std::string newDate, int newStatus = 200, int newDelayMs = 0)
    {
        std::lock_guard guard(lock);
        date = std::move(newDate);
        status = newStatus;
        delayMs = newDelayMs;
    }

    int port = 0;
    std::atomic<int> requests{0};

private:
    httplib::Server server;
    std::thread thread;
    std::mutex lock;
    std::string date = "Fri, 26 Jun 2026 12:00:00 GMT";
    int status = 200;
    int delayMs = 0;
};

// A fresh privacy record world: in-memory preferences, the fake network (online), the loopback time
// server named by the privacy settings, and short request time-outs.
class PrivacyTest : public GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        QOV::ProjectSettingsDatabase::ClearForTests();
        settings = std::make_shared<QOV::Privacy::UserPrivacySettings>();
        settings->timeServerHost = "127.0.0.1";
        QOV::ProjectSettingsDatabase::SetSettingsAsset(settings);
        network = std::make_shared<FakeNetwork>();
        QOV::Networking::NetworkState::SetBroadcaster(network);
        QOV::Privacy::UserPrivacyData::SetTimeServerPortForTests(server.port);
        QOV::Privacy::UserPrivacyData::SetRequestTimeoutsForTests(1000, 300);
        previousSink = Utility::Logs::PlatformLog::SetSink(
            [this](Utility::Logs::LogType, std::string_view line)
            {
                std::lock_guard guard(logLock);
                log.emplace_back(line);
            });
    }
    void TearDown() override
    {
        QOV::Privacy::UserPrivacyData::ResetGlobalForTests();
        Utility::Logs::PlatformLog::SetSink(previousSink);
        QOV::Privacy::UserPrivacyData::SetTimeServerPortForTests(0);
        QOV::Privacy::UserPrivacyData::SetRequestTimeoutsForTests(0, 0);
        QOV::Networking::NetworkState::SetBroadcaster(nullptr);
        QOV::ProjectSettingsDatabase::ClearForTests();
        GameRuntimeTest::TearDown();
    }

    // Lets the main thread start what it was handed, the server-time requests end and the main
    // thread take in their outcome.
    void Settle()
    {
        Frames(2);
        QOV::Privacy::UserPrivacyData::WaitForServerTimeRequestsForTests();
        Frames(2);
    }

    // Whether a log line holds the text.
    bool Logged(const std::string& text)
    {
        std::lock_guard guard(logLock);
        for (const auto& line : log)
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    // The stored text of the shared record.
    std::string Stored() { return Utility::PrefsManager::GetString("UserDataGlobal", "(none)"); }

    TestSupport::ScopedMemoryPrefs prefs;
    TimeServer server;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<QOV::Privacy::UserPrivacySettings> settings;
    std::mutex logLock;
    std::vector<std::string> log;
    Utility::Logs::PlatformLog::Sink previousSink;
};

} // namespace Testing
