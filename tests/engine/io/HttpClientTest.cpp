/*
 * Sends real requests over the loopback interface to a small server in the same process and checks
 * what the client reports. For Send, a helper polls the client until the operation is done and
 * returns the response its callback received; SendBlocking needs no polling. The server's routes
 * answer with parts of what they were sent, so the response shows what the client really
 * transmitted. Failures are read from the response's fields.
 */
#include "engine/io/HttpClient.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;

namespace
{
// A loopback server on 127.0.0.1 and a free port, run on its own thread.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        server.Get("/echo",
                   [](const httplib::Request& req, httplib::Response& res)
                   {
                       res.set_header("X-Answer", "42");
                       res.set_content(req.get_header_value("X-Token"), "text/plain");
                   });
        server.Post("/form",
                    [](const httplib::Request& req, httplib::Response& res)
                    {
                        res.set_content(req.get_param_value("a") + "|" + req.get_param_value("b") + "|" +
                                            req.get_header_value("Content-Type"),
                                        "text/plain");
                    });
        server.Post("/system/time",
                    [](const httplib::Request& req, httplib::Response& res)
                    {
                        res.set_header("date", "Sat, 26 Dec 2026 08:00:00 GMT");
                        // The answer is the length of the body, so "0" shows that a POST without a
                        // form arrived empty.
                        res.set_content(std::to_string(req.body.size()), "text/plain");
                    });
        server.Get("/slow",
                   [](const httplib::Request&, httplib::Response& res)
                   {
                       // Must stay well above the 200 ms time-out and the 50 ms stop that the
                       // tests set against this route.
                       std::this_thread::sleep_for(std::chrono::milliseconds(600));
                       res.set_content("late", "text/plain");
                   });
        // Binding before the thread starts lets the system choose a free port and makes it known
        // to Url.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the listening loop, so that neither the first request nor the destructor of a
        // short test comes before it.
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        // Stopping makes listen_after_bind return, without which the join would wait for ever.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

HttpResponse RunToEnd(HttpClient& client, HttpRequest request)
{
    HttpResponse seen;
    bool called = false;
    auto operation = client.Send(std::move(request),
                                 [&](const HttpResponse& r)
                                 {
                                     seen = r;
                                     called = true;
                                 });
    // 500 turns of 5 ms give at least 2.5 s, enough for the slow route. A request still unfinished
    // then fails the check on `called`.
    for (int frame = 0; frame < 500 && !operation->IsDone(); ++frame)
    {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(called);
    return seen;
}
} // namespace

TEST(HttpClientTest, GetWithHeadersAndPostWithAFormThroughPolling)
{
    LoopbackServer server;
    HttpClient client;

    HttpRequest get;
    get.url = server.Url("/echo");
    get.headers = {{"X-Token", "abc"}};
    auto response = RunToEnd(client, get);
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, "abc");
    // Header names are found whatever their case; the server sent "X-Answer".
    EXPECT_EQ(response.Header("x-ANSWER"), "42");

    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/form");
    // The values need encoding: a bare "&" would end field "a" early, and "é" is more than one
    // byte in UTF-8.
    post.form = {{"a", "1 & 2"}, {"b", "é"}};
    response = RunToEnd(client, post);
    EXPECT_EQ(response.body, "1 & 2|é|application/x-www-form-urlencoded");

    HttpRequest empty;
    empty.method = HttpRequest::Method::Post;
    empty.url = server.Url("/system/time");
    response = HttpClient::SendBlocking(empty);
    EXPECT_EQ(response.body, "0");
    EXPECT_EQ(response.Header("Date"), "Sat, 26 Dec 2026 08:00:00 GMT");
}

TEST(HttpClientTest, FailuresArriveAsOutcomesNotAsSuccess)
{
    LoopbackServer server;
    HttpClient client;

    HttpRequest missing;
    missing.url = server.Url("/missing");
    auto response = RunToEnd(client, missing);
    // An error status is still an answer, so `received` is true and only IsSuccess is false. The
    // time-out and the refused address below give no answer at all.
    EXPECT_TRUE(response.received);
    EXPECT_EQ(response.status, 404);
    EXPECT_FALSE(response.IsSuccess());

    HttpRequest slow;
    slow.url = server.Url("/slow");
    slow.totalTimeoutMs = 200;
    response = RunToEnd(client, slow);
    EXPECT_FALSE(response.received);
    EXPECT_TRUE(response.timedOut);

    HttpRequest other;
    // An address that is not HTTP takes the same path as other failures: the callback is called,
    // with the reason in `error`.
    other.url = "file:///etc/passwd";
    response = RunToEnd(client, other);
    EXPECT_FALSE(response.received);
    EXPECT_FALSE(response.error.empty());

    HttpRequest cancelled;
    cancelled.url = server.Url("/slow");
    auto operation = client.Send(cancelled);
    // One Poll after the cancel must be enough to finish the operation and take it out of the
    // requests in flight, long before the server answers.
    client.Cancel(operation);
    client.Poll();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().error, "cancelled");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientTest, ABlockingRequestEndsEarlyWhenItsStopIsRequested)
{
    LoopbackServer server;
    HttpRequest slow;
    slow.url = server.Url("/slow");
    std::stop_source stop;
    // SendBlocking holds this thread until it returns, so the stop has to come from another one.
    std::thread stopper(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop.request_stop();
        });
    // The server would answer after 600 ms, within the request's time-outs.
    HttpResponse response = HttpClient::SendBlocking(slow, stop.get_token());
    // The thread refers to `stop`, and destroying a std::thread that was not joined ends the
    // program.
    stopper.join();
    EXPECT_FALSE(response.received);
    EXPECT_EQ(response.error, "cancelled");
}
