/*
 * Runs remote settings against a real HTTP server on the loopback address, then checks the
 * database that supplies settings objects. A test sets the reply, starts a routine on the settings
 * and polls frames until its callback has delivered a FetchResult. Loading overlays the document
 * on the object, while fetching just reports whether it would differ. The timeouts, loopback
 * permission and log sink are shared by the process, so the fixture puts them back.
 */
#include "game/foundation/JsonRemoteSettings.h"

#include "engine/io/Resources.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/ProjectSettingsDatabase.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using QOV::JsonRemoteSettings;
using QOV::ProjectSettingsDatabase;
using FetchResult = QOV::JsonRemoteSettings::FetchResult;

namespace
{
// The address is itself a record member, so a document can name it; the overlay test relies on
// this to show that the address is kept.
struct TestSettings : QOV::JsonRemoteSettingsOf<TestSettings>
{
    static constexpr std::string_view TypeName = "TestSettings";
    int version = 1;
    std::string label = "default";
    RC_RECORD(TestSettings, remoteJsonUrl, version, label)
};

class JsonRemoteSettingsTest : public ::testing::Test
{
protected:
    JsonRemoteSettingsTest()
    {
        server.Get("/doc",
                   [this](const httplib::Request&, httplib::Response& res)
                   {
                       res.status = status;
                       res.set_content(body, "application/json");
                   });
        server.Get("/never",
                   [](const httplib::Request&, httplib::Response& res)
                   {
                       // The delay is longer than the 200 given to SetRequestTimeoutsForTests, so
                       // the client gives up before this reply and reports a connection problem.
                       std::this_thread::sleep_for(std::chrono::milliseconds(500));
                       res.set_content("{}", "application/json");
                   });
        server.set_keep_alive_max_count(1); // the shared client's cached connections do not hold stop()
        // The system picks a free port. Binding happens before the thread starts, so the port is
        // known when Url builds an address.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Wait until the server thread is accepting requests, so that neither a request nor stop()
        // can run ahead of it.
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        JsonRemoteSettings::AllowLoopbackHttpForTests(true);
        JsonRemoteSettings::SetRequestTimeoutsForTests(1000, 200);
        // The sink captures this fixture, so the previous one must be kept and put back before the
        // fixture is destroyed.
        previousSink = Utility::Logs::PlatformLog::SetSink(
            [this](Utility::Logs::LogType, std::string_view line) { log.emplace_back(line); });
        settings = std::make_shared<TestSettings>();
        settings->name = "TestSettings.settings";
        settings->SetRemoteJsonUrl(Url("/doc"));
    }
    ~JsonRemoteSettingsTest() override
    {
        Utility::Logs::PlatformLog::SetSink(previousSink);
        JsonRemoteSettings::AllowLoopbackHttpForTests(false);
        JsonRemoteSettings::SetRequestTimeoutsForTests(0, 0);
        // stop() makes listen_after_bind return, which lets join finish. Destroying the thread
        // member while it is still joinable would end the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Runs frames until the routines have ended.
    void RunFrames()
    {
        // The bound keeps a stuck routine from hanging the test: 400 frames of at least 5 ms allow
        // about 2 s, well above the 500 ms of the slow handler.
        for (int frame = 0; frame < 400 && JsonRemoteSettings::RunningRoutines() > 0; ++frame)
        {
            JsonRemoteSettings::PollRoutines();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(JsonRemoteSettings::RunningRoutines(), 0u);
    }

    // Collects results in a list so that a callback that is missing or called twice shows up as a
    // wrong count. The fallback value just avoids indexing an empty list after such a failure.
    FetchResult Load()
    {
        std::vector<FetchResult> results;
        settings->LoadFromRemoteRoutine([&](FetchResult r) { results.push_back(r); });
        RunFrames();
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? FetchResult::ConnectionProblem : results[0];
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    // The handler reads status and body on the server's thread, so set them before starting a
    // request and leave them until it ends.
    int status = 200;
    std::string body;
    std::vector<std::string> log;
    Utility::Logs::PlatformLog::Sink previousSink;
    std::shared_ptr<TestSettings> settings;
};
} // namespace

TEST_F(JsonRemoteSettingsTest, ADocumentOverlaysOnlyItsMembersButNeverTheAddress)
{
    // Of the three members sent, just version takes effect: the address is protected and the
    // unknown name is ignored.
    body = R"({"version":2,"remoteJsonUrl":"https://elsewhere.example/x.json","unknown":1})";
    EXPECT_EQ(Load(), FetchResult::Latest); // compared with itself after the overlay
    EXPECT_EQ(settings->version, 2);
    EXPECT_EQ(settings->label, "default");
    EXPECT_EQ(settings->remoteJsonUrl, Url("/doc"));

    body = R"({"label":"remote"})";
    bool success = false;
    // A callback taking bool gets plain success instead of a FetchResult. Version 2 from the first
    // load survives, since this document doesn't mention it.
    settings->LoadFromRemoteRoutine([&](bool ok) { success = ok; });
    RunFrames();
    EXPECT_TRUE(success);
    EXPECT_EQ(settings->label, "remote");
    EXPECT_EQ(settings->version, 2);
}

// The settings start at version 1, so the first document matches them and the second differs.
// NewVersion is a report only: version is still 1 afterwards.
TEST_F(JsonRemoteSettingsTest, FetchTellsWhetherTheDocumentWouldChangeTheSettings)
{
    std::vector<FetchResult> results;
    body = R"({"version":1})";
    settings->FetchRoutine([&](FetchResult r) { results.push_back(r); });
    RunFrames();
    body = R"({"version":5})";
    settings->FetchRoutine([&](FetchResult r) { results.push_back(r); });
    RunFrames();
    EXPECT_EQ(results, (std::vector<FetchResult>{FetchResult::Latest, FetchResult::NewVersion}));
    EXPECT_EQ(settings->version, 1);
}

TEST_F(JsonRemoteSettingsTest, FailuresKeepTheSettingsAndAreReported)
{
    // The rows cover an error status with a valid body, cut-off JSON, a member of the wrong type
    // and a timeout. Since no failure alters the settings, the rows can share one object.
    struct Case
    {
        int status;
        std::string body;
        std::string path;
        FetchResult result;
        std::string logged;
    };
    const Case cases[] = {
        {404, "{}", "/doc", FetchResult::ConnectionProblem,
         "Remote data fetch failed. [TestSettings.settings]"},
        {200, "{\"version\":", "/doc", FetchResult::InvalidJson, "not valid JSON"},
        {200, "{\"version\":\"two\"}", "/doc", FetchResult::InvalidJson, "version: expected a number"},
        {200, "{}", "/never", FetchResult::ConnectionProblem,
         "Remote data fetch failed. [TestSettings.settings]"},
    };
    for (const auto& c : cases)
    {
        status = c.status;
        body = c.body;
        settings->SetRemoteJsonUrl(Url(c.path));
        log.clear();
        EXPECT_EQ(Load(), c.result) << c.body;
        EXPECT_EQ(settings->version, 1);
        ASSERT_FALSE(log.empty());
        // Compares the last line in full, so the type error must name its member and the
        // connection errors must name the settings object.
        EXPECT_EQ(log.back(), c.logged);
    }
}

TEST_F(JsonRemoteSettingsTest, OnlyHttpsAddressesAreFetched)
{
    // The server is still running and would serve version 9, so the failure comes from the address
    // check and not from the network.
    JsonRemoteSettings::AllowLoopbackHttpForTests(false);
    body = R"({"version":9})";
    EXPECT_EQ(Load(), FetchResult::ConnectionProblem);
    EXPECT_EQ(settings->version, 1);
    for (const char* url : {"http://example.com/a.json", "file:///etc/passwd", "ftp://x/y", "https://", ""})
    {
        EXPECT_FALSE(JsonRemoteSettings::IsAllowedUrl(url)) << url;
    }
    EXPECT_TRUE(JsonRemoteSettings::IsAllowedUrl("HTTPS://config.example/ads.json"));
}

TEST(ProjectSettingsDatabaseTest, OneObjectPerTypeFromItsResourceOrDefaults)
{
    // The cache outlives a single test, so it is cleared at both ends; otherwise an object made
    // under another resource root could be returned.
    ProjectSettingsDatabase::ClearForTests();
    auto root = std::filesystem::temp_directory_path() / "rc_settings_test";
    std::filesystem::create_directories(root);
    auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);

    auto defaults = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>();
    EXPECT_EQ(defaults->version, 1);
    EXPECT_EQ(defaults->name, "TestSettings.settings");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load.
    std::ofstream(root / "TestSettings.settings") << R"({"label":"packaged"})";
    EXPECT_EQ(ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>(), defaults); // cached

    ProjectSettingsDatabase::ClearForTests();
    auto packaged = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>();
    EXPECT_EQ(packaged->label, "packaged");
    // The packaged file lacks version, which keeps its initial value of 1 instead of becoming
    // zero.
    EXPECT_EQ(packaged->version, 1);

    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
    ProjectSettingsDatabase::ClearForTests();
}
