/*
 * The fixture's constructor points the process-wide settings of the sheet service at test doubles,
 * and its destructor puts them back or clears them. A test prepares the server's answers, starts
 * an operation, steps frames with RunUntil and then reads what the server or the log recorded.
 * Server handlers run on other threads than the test, so logMutex guards the answers, the recorded
 * requests and the log.
 */
#pragma once

// A loopback world for the sheet service: a frame loop stepped by hand, an HTTP server on
// 127.0.0.1, a network that is up or down at will, protected storage and caches in a fresh
// folder, a test RSA key in a PKCS#12 container made on the spot, and the platform log captured.

#include "engine/core/Frame.h"
#include "engine/io/DataFolders.h"
#include "engine/io/ProtectedStorage.h"
#include "game/content/sheets/AuthManager.h"
#include "game/content/sheets/Requester.h"
#include "game/content/sheets/TSVManager.h"
#include "game/foundation/INetworkStateBroadcaster.h"
#include "game/foundation/NetworkState.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/Singletons.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace SheetTest
{

namespace GDA = QOV::GoogleDriveAccess;
namespace Internal = QOV::GoogleDriveAccess::Internal;

class FakeNetwork : public QOV::Networking::INetworkStateBroadcaster
{
public:
    std::atomic<bool> connected{true};
    // The callback is dropped and a fixed id returned, so a change of `connected` is announced to
    // nobody; it is seen only by code that asks.
    Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)>) override { return 1; }
    void UnsubscribeStateChanged(Engine::SubscriptionId) override {}
    bool IsConnected() override { return connected; }
    // A connection counts as Wi-Fi, so the mobile query stays false even while connected.
    bool IsConnectedWifi() override { return connected; }
    bool IsConnectedMobile() override { return false; }
};

// An RSA key made once per test program, and its PKCS#12 container under a password.
struct TestKey
{
    static constexpr const char* Password = "pw-of-test";
    // A raw pointer that copies of this struct would share; the static object in Get() holds it
    // for the rest of the program.
    EVP_PKEY* key = nullptr;
    std::vector<unsigned char> container;

    static const TestKey& Get()
    {
        // A function-local static is initialised once, even with several threads calling, so the
        // slow key generation is not repeated and the container always matches the key.
        static TestKey made = []
        {
            TestKey k;
            k.key = EVP_RSA_gen(2048);
            // Both certificate arguments are null, so the container holds just the private key.
            // The zeros leave the encryption and iteration counts at the library's defaults.
            PKCS12* p12 = PKCS12_create(Password, "test", k.key, nullptr, nullptr, 0, 0, 0, 0, 0);
            unsigned char* bytes = nullptr;
            // Given a null pointer, i2d_PKCS12 allocates the buffer itself, so it has to go back
            // through OPENSSL_free once the bytes are copied.
            int length = i2d_PKCS12(p12, &bytes);
            k.container.assign(bytes, bytes + length);
            OPENSSL_free(bytes);
            PKCS12_free(p12);
            return k;
        }();
        return made;
    }

    // Whether `signature` is this key's RS256 signature of `data`.
    bool Verifies(const std::string& data, const std::string& signature) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // EVP_DigestVerify returns 1 only for a match; 0 and other values mean a mismatch or an
        // error, so the result is compared with 1. RSA keys use PKCS#1 v1.5 padding by default,
        // which is the one RS256 prescribes.
        bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                  EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                                   signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                                   data.size()) == 1;
        EVP_MD_CTX_free(context);
        return ok;
    }
};

class SheetServiceFixture : public ::testing::Test
{
protected:
    // The process id keeps test programs that run at once apart, and the counter does so for the
    // fixtures within one program. root is declared before storage, so it is already set when the
    // storage path is built from it.
    SheetServiceFixture()
        : root(std::filesystem::temp_directory_path() /
               ("rc_sheets_" + std::to_string(getpid()) + "_" + std::to_string(counter++))),
          storage(root / "protected.json")
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "cache");
        // Read before it is overwritten, so the destructor can restore it.
        previousData = Engine::DataFolders::PersistentData();
        Engine::DataFolders::SetPersistentData(root / "data");
        QOV::Networking::NetworkState::SetBroadcaster(network);
        // The sink refers to this fixture, so the destructor has to put the previous one back
        // before the log and its mutex are gone.
        previousSink = Utility::Logs::PlatformLog::SetSink(
            [this](Utility::Logs::LogType, std::string_view line)
            {
                std::lock_guard lock(logMutex);
                log.emplace_back(line);
            });
        // Singletons left over from an earlier test are dropped, so the services are created anew
        // when a test first asks for them, under the settings made here.
        Utility::Singletons::ResetForTests();
        Internal::AuthManager::SetStorage(&storage);
        Internal::Requester::AllowLoopbackHttpForTests(true);
        Internal::Requester::SetRequestTimeoutsForTests(1000, 2000);
        GDA::TSVManager::externalTSVPath = (root / "cache").string() + "/";

        server.Post("/oauth2/v3/token",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        // The handler runs on a server thread. It records the assertion and the
                        // grant type before answering, so refused sign-ins are recorded as well.
                        std::lock_guard lock(logMutex);
                        assertions.push_back(request.get_param_value("assertion"));
                        grants.push_back(request.get_param_value("grant_type"));
                        response.status = tokenStatus;
                        response.set_content(tokenBody, "application/json");
                    });
        server.Get("/spreadsheets/export",
                   [this](const httplib::Request& request, httplib::Response& response)
                   {
                       std::lock_guard lock(logMutex);
                       Export seen{request.get_param_value("id"), request.get_param_value("gid"),
                                   request.get_param_value("exportFormat"),
                                   request.get_header_value("Authorization"),
                                   std::chrono::steady_clock::now()};
                       // Recorded before the lookup, so a request for an unknown tab, which gets
                       // 404 and an empty body, also appears in Exports().
                       exports.push_back(seen);
                       auto it = sheets.find(seen.gid);
                       response.status = it == sheets.end() ? 404 : it->second.first;
                       response.set_content(it == sheets.end() ? "" : it->second.second,
                                            "text/tab-separated-values");
                   });
        // With one request per connection, no server thread stays waiting on an idle connection
        // when the server is stopped.
        server.set_keep_alive_max_count(1);
        // The system picks a free port, so test programs running at once do not collide. Binding
        // before the thread starts makes the number known here.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server runs, so that neither a first request nor the destructor's stop()
        // comes too early.
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Set after the binding, because Url() needs the port.
        GDA::TSVManager::exportServiceUrl = Url("");
    }

    ~SheetServiceFixture() override
    {
        // The singletons go first, while the loop, storage and settings they were given still
        // exist, and the loop follows.
        Utility::Singletons::ResetForTests();
        loop.reset();
        Internal::AuthManager::SetStorage(nullptr);
        Internal::AuthManager::SetClock({});
        Internal::Requester::AllowLoopbackHttpForTests(false);
        Internal::Requester::SetRequestTimeoutsForTests(0, 0);
        GDA::TSVManager::externalTSVPath.clear();
        GDA::TSVManager::exportServiceUrl.clear();
        QOV::Networking::NetworkState::SetBroadcaster(nullptr);
        Utility::Logs::PlatformLog::SetSink(previousSink);
        server.stop();
        // The handlers use members of this fixture, so the server thread must have ended before
        // those are destroyed. Destroying a std::thread that was not joined would also end the
        // program.
        thread.join();
        Engine::DataFolders::SetPersistentData(previousData);
        std::filesystem::remove_all(root);
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Writes the sign-in's parameters and key under the test folder and points the sign-in at them
    // and at the loopback server's token endpoint.
    Internal::AuthManager& SignInWithTestKey(const std::string& password = TestKey::Password)
    {
        // The temporary stream closes at the end of the statement, so the key is completely on
        // disk before the settings lead to it. Binary mode keeps its bytes unchanged.
        std::ofstream(root / "key.p12", std::ios::binary)
            .write(reinterpret_cast<const char*>(TestKey::Get().container.data()),
                   static_cast<std::streamsize>(TestKey::Get().container.size()));
        // keyPath is a bare file name, and the key lies beside this file. aud is just a claim
        // inside the token; the address to contact is passed separately in the settings.
        std::ofstream(root / "jwtParams.json")
            << R"({"user":"builder@service.test","scope":"sheets.read","aud":"https://identity.test/token",)"
            << R"("expireSeconds":600,"keyPath":"key.p12"})";
        Internal::AuthManager& auth = *Internal::AuthManager::Instance();
        auth.SetSettings({root / "jwtParams.json", password, Url("")});
        return auth;
    }

    // What the token endpoint answers (the access token "tok-123" unless changed).
    void AnswerToken(int status, std::string body)
    {
        std::lock_guard lock(logMutex);
        tokenStatus = status;
        tokenBody = std::move(body);
    }
    // What the export endpoint answers for a sheet tab.
    void AnswerSheet(const std::string& gid, int status, std::string body)
    {
        std::lock_guard lock(logMutex);
        // Replaces an earlier answer for the same tab, so one test can go through several answers.
        sheets[gid] = {status, std::move(body)};
    }
    // One export request as the server saw it.
    struct Export
    {
        std::string id;
        std::string gid;
        std::string format;
        std::string authorization;
        // Taken from a steady clock, so the time between two requests is not upset by a change of
        // the system time.
        std::chrono::steady_clock::time_point at;
    };
    std::vector<Export> Exports()
    {
        // The copy is made under the lock, because the server may add an entry while the test
        // reads.
        std::lock_guard lock(logMutex);
        return exports;
    }
    std::vector<std::string> Assertions()
    {
        std::lock_guard lock(logMutex);
        return assertions;
    }

    // Stores a token that is valid for an hour, as a previous sign-in would have.
    void StoreValidToken(const std::string& token = "tok-stored")
    {
        auto expiry = Utility::DateTime::Now().AddSeconds(3600);
        storage.Set("AccessToken", token);
        // The expiry is stored as text, as a decimal count of ticks.
        storage.Set("AccessTokenExp", std::to_string(expiry.Ticks()));
    }

    // Runs frames of `dt` seconds until `done` holds or `seconds` of frame time have passed; the
    // loopback server gets a moment of wall time each frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0, double dt = 0.05)
    {
        // The limit counts frame time, not real time: 5 seconds in steps of 0.05 are about 100
        // frames, which may pass in little more than a tenth of a second.
        for (double t = 0; t < seconds; t += dt)
        {
            if (done())
            {
                return true;
            }
            loop->Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last step may have met the condition, so it is tested once more.
        return done();
    }
    // Runs frames for `seconds` of frame time.
    void RunFor(double seconds, double dt = 0.05)
    {
        // The condition never holds, so the whole time is run.
        RunUntil([] { return false; }, seconds, dt);
    }

    bool LogContains(const std::string& text)
    {
        std::lock_guard lock(logMutex);
        for (const auto& line : log)
        {
            // Finds the text anywhere in a line, and in all lines since the fixture was built, so
            // an earlier message can match too.
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::string ReadFile(const std::filesystem::path& file)
    {
        // Binary mode keeps line breaks as they are. A file that cannot be opened gives an empty
        // text.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static inline int counter = 0;
    std::filesystem::path root;
    std::filesystem::path previousData;
    // Shared with NetworkState, so a test can still switch the connection through this pointer.
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    Engine::ProtectedStorage storage;
    // Held by pointer so that the destructor can end the loop before the other members.
    std::unique_ptr<Engine::FrameLoop> loop = std::make_unique<Engine::FrameLoop>();
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;
    std::vector<std::string> assertions;
    std::vector<std::string> grants;
    int tokenStatus = 200;
    std::string tokenBody = R"({"access_token":"tok-123","expires_in":3599})";
    std::map<std::string, std::pair<int, std::string>> sheets;
    std::vector<Export> exports;
    Utility::Logs::PlatformLog::Sink previousSink;
};

} // namespace SheetTest
