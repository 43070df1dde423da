#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// One HTTP request: GET, or POST with a form (url-encoded) or a raw body.
struct HttpRequest
{
    enum class Method
    {
        Get,
        Post,
    };
    Method method = Method::Get;
    std::string url;
    // Request headers, sent as "name: value".
    std::vector<std::pair<std::string, std::string>> headers;
    // Form fields of a POST, url-encoded as the body; when empty, `body` is sent as it is.
    std::vector<std::pair<std::string, std::string>> form;
    std::string body;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
};

// The outcome of a request.
struct HttpResponse
{
    // True when a response arrived (whatever its status); false on a transport failure.
    bool received = false;
    long status = 0;
    std::string body;
    // Response headers in arrival order, names in lower case.
    std::vector<std::pair<std::string, std::string>> headers;
    // Why the transfer failed (connection, TLS, time-out, cancelled); empty when a response arrived.
    std::string error;
    bool timedOut = false;

    // A response with a 2xx status.
    bool IsSuccess() const { return received && status >= 200 && status < 300; }
    // The first header of that name (any case), or nothing.
    std::optional<std::string> Header(std::string_view name) const;
};

// A request in flight; done once the client's Poll has completed it.
class HttpOperation
{
public:
    // Whether the request has finished (successfully or not).
    bool IsDone() const { return done; }
    // The outcome; meaningful once done.
    const HttpResponse& Response() const { return response; }

private:
    friend class HttpClient;
    bool done = false;
    HttpResponse response;
};

// An HTTP client on libcurl: requests run asynchronously and make progress each time Poll() is
// called (once per frame, on the main thread); completion callbacks run inside Poll. TLS peer and
// host checks are always on; only http and https are spoken; redirects are not followed.
class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; `onDone` runs in the Poll that completes it.
    std::shared_ptr<const HttpOperation> Send(HttpRequest request,
                                              std::function<void(const HttpResponse&)> onDone = {});
    // Advances every transfer and completes those that have finished.
    void Poll();
    // Cancels a request; it completes in the next Poll with the error "cancelled".
    void Cancel(const std::shared_ptr<const HttpOperation>& operation);
    // Number of requests not yet completed.
    size_t InFlight() const;
    // Sends a request and waits for its outcome on the calling thread.
    static HttpResponse SendBlocking(const HttpRequest& request);
    // The same, ended early with the error "cancelled" once `stop` is requested (any thread).
    static HttpResponse SendBlocking(const HttpRequest& request, std::stop_token stop);

private:
    struct Transfer;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
