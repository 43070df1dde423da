/*
 * Performs HTTP transfers through a libcurl that is opened at run time. Send wraps a request in a
 * Transfer, adds it to the curl multi handle and returns a shared HttpOperation; Poll drives the
 * transfers, fills in their responses and then runs the callbacks. Failed starts and cancelled
 * requests stay in the same list, so Poll completes them too. SendBlocking bypasses the list and
 * runs one easy handle on the calling thread. Both ways use Setup to configure the handle and to
 * turn its result into an HttpResponse.
 */
#include "engine/io/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <dlfcn.h>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace Engine
{

namespace
{
// libcurl is opened on the first use of HTTP rather than linked: with the libraries it brings it
// would be a third of everything loaded before the first frame, and most runs send nothing.
struct CurlLibrary
{
    std::string error; // empty once every function is there
    // These pointers repeat libcurl's signatures by hand. dlsym returns an untyped address, so a
    // mismatch would still compile.
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    char* (*easy_escape)(CURL*, const char*, int) = nullptr;
    void (*free)(void*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;

    CurlLibrary()
    {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            const char* why = dlerror();
            error = std::string("cannot load libcurl: ") + (why ? why : "not found");
            return;
        }
        const auto bind = [&](auto& function, const char* name)
        {
            // The cast takes its type from the field passed in. Only the first missing name is
            // kept in `error`.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (function == nullptr && error.empty())
            {
                error = std::string("libcurl lacks ") + name;
            }
        };
        bind(global_init, "curl_global_init");
        bind(easy_init, "curl_easy_init");
        bind(easy_setopt, "curl_easy_setopt");
        bind(easy_getinfo, "curl_easy_getinfo");
        bind(easy_perform, "curl_easy_perform");
        bind(easy_cleanup, "curl_easy_cleanup");
        bind(easy_strerror, "curl_easy_strerror");
        bind(easy_escape, "curl_easy_escape");
        bind(free, "curl_free");
        bind(slist_append, "curl_slist_append");
        bind(slist_free_all, "curl_slist_free_all");
        bind(multi_init, "curl_multi_init");
        bind(multi_add_handle, "curl_multi_add_handle");
        bind(multi_remove_handle, "curl_multi_remove_handle");
        bind(multi_perform, "curl_multi_perform");
        bind(multi_info_read, "curl_multi_info_read");
        bind(multi_cleanup, "curl_multi_cleanup");
        // An empty `error` proves that global_init was bound and may be called.
        if (error.empty() && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        {
            error = "cannot start libcurl";
        }
    }
    bool Ok() const { return error.empty(); }
};

// The library, loaded and started once per process (the library stays loaded).
const CurlLibrary& Curl()
{
    // Initialisation of a function-local static is thread-safe, so several threads making the
    // first request together still load and start the library once.
    static const CurlLibrary library;
    return library;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// CR and LF are stripped at the end as well, since libcurl delivers header lines with their line
// ending.
std::string Trim(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
    {
        ++begin;
    }
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
    {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// libcurl may call this many times for one response, with bytes that are not zero-terminated.
// Returning anything but the byte count would make it abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0)
    {
        // A new status line (after "100 Continue", say): only the final response's headers count.
        response->headers.clear();
    }
    else if (auto colon = line.find(':'); colon != std::string_view::npos)
    {
        // The split is at the first colon, so a value keeps its own: "X-Time: 10:30\r\n" is stored
        // as "x-time" and "10:30". The blank line that ends the headers has no colon and is
        // skipped.
        response->headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

// Joins the fields as name=value pairs with '&', both sides percent-encoded: the field ("a b",
// "1&2") gives "a%20b=1%262".
std::string EncodeForm(CURL* easy, const std::vector<std::pair<std::string, std::string>>& form)
{
    std::string out;
    for (const auto& [name, value] : form)
    {
        if (!out.empty())
        {
            out += '&';
        }
        // The escaped copies are libcurl's memory and must go back through its own free. For an
        // empty text the length 0 makes libcurl measure the string itself, which again gives 0.
        char* n = Curl().easy_escape(easy, name.data(), static_cast<int>(name.size()));
        char* v = Curl().easy_escape(easy, value.data(), static_cast<int>(value.size()));
        out += n ? n : "";
        out += '=';
        out += v ? v : "";
        Curl().free(n);
        Curl().free(v);
    }
    return out;
}

// Everything one easy handle needs to stay alive for its transfer.
struct Setup
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl reads POST data in place instead of copying it, so the body is kept here for as long
    // as the handle.
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Needs `easy` to exist already. libcurl keeps pointers to `response`, the error buffer, the
    // header list and postBody, so this Setup and the response must stay at their addresses until
    // the transfer ends. The request may go as soon as this returns.
    void Configure(const HttpRequest& request, HttpResponse& response)
    {
        Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for time-outs, which matters when SendBlocking runs on
        // a worker thread.
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &response);
        Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        Curl().easy_setopt(easy, CURLOPT_HEADERDATA, &response);
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        for (const auto& [name, value] : request.headers)
        {
            headers = Curl().slist_append(headers, (name + ": " + value).c_str());
        }
        if (headers)
        {
            Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        if (request.method == HttpRequest::Method::Post)
        {
            postBody = request.form.empty() ? request.body : EncodeForm(easy, request.form);
            Curl().easy_setopt(easy, CURLOPT_POST, 1L);
            // With an explicit size, a body containing zero bytes is sent whole instead of ending
            // at the first one.
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
        }
        else
        {
            Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
    }

    void Finish(CURLcode code, HttpResponse& response)
    {
        // CURLE_OK means only that a response arrived: a 404 gives received = true and status 404,
        // and IsSuccess is what tells it from a 200.
        if (code == CURLE_OK)
        {
            response.received = true;
            Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        }
        else
        {
            response.received = false;
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            // The buffer holds libcurl's detailed message if it wrote one; otherwise the general
            // text for the code is used. The partial body is then dropped, so it cannot pass for a
            // complete one.
            response.error = errorBuffer[0] ? errorBuffer : Curl().easy_strerror(code);
            response.body.clear();
        }
    }

    ~Setup()
    {
        if (headers)
        {
            Curl().slist_free_all(headers);
        }
        if (easy)
        {
            Curl().easy_cleanup(easy);
        }
    }
};
} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
    {
        if (key == wanted)
        {
            return value;
        }
    }
    return std::nullopt;
}

// Held by unique_ptr so that its address survives growth of the list, because libcurl keeps
// pointers to it and into `setup`. `operation` is declared before `setup`, so the easy handle is
// destroyed while the response it writes to still exists.
struct HttpClient::Transfer
{
    std::shared_ptr<HttpOperation> operation;
    std::function<void(const HttpResponse&)> onDone;
    Setup setup;
    // Also set when a start fails: it marks a transfer that Poll completes without a message from
    // libcurl.
    bool cancelled = false;
};

// Nothing here is locked, so calls on one client belong on one thread.
struct HttpClient::Impl
{
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>())
{
    if (!Curl().Ok())
    {
        return; // every request fails with the reason
    }
    impl->multi = Curl().multi_init();
    if (!impl->multi)
    {
        throw std::runtime_error("http: cannot create a transfer set");
    }
}

// The order matters: the easy handles leave the multi handle, are destroyed with their transfers,
// and the multi handle goes last. Callbacks of unfinished requests do not run.
HttpClient::~HttpClient()
{
    if (impl->multi)
    {
        for (auto& transfer : impl->transfers)
        {
            Curl().multi_remove_handle(impl->multi, transfer->setup.easy);
        }
    }
    impl->transfers.clear();
    if (impl->multi)
    {
        Curl().multi_cleanup(impl->multi);
    }
}

std::shared_ptr<const HttpOperation> HttpClient::Send(HttpRequest request,
                                                      std::function<void(const HttpResponse&)> onDone)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = std::make_shared<HttpOperation>();
    transfer->onDone = std::move(onDone);
    auto operation = transfer->operation;
    // Without libcurl the request is still listed, so its failure reaches onDone in the next Poll
    // and not inside Send.
    if (!impl->multi)
    {
        operation->response.error = Curl().error;
        transfer->cancelled = true;
        impl->transfers.push_back(std::move(transfer));
        return operation;
    }
    transfer->setup.easy = Curl().easy_init();
    if (!transfer->setup.easy)
    {
        operation->response.error = "cannot create a transfer";
        transfer->cancelled = true;
    }
    else
    {
        transfer->setup.Configure(request, operation->response);
        // Lets Poll find the Transfer that belongs to a finished easy handle.
        Curl().easy_setopt(transfer->setup.easy, CURLOPT_PRIVATE, transfer.get());
        if (Curl().multi_add_handle(impl->multi, transfer->setup.easy) != CURLM_OK)
        {
            operation->response.error = "cannot start the transfer";
            transfer->cancelled = true;
        }
    }
    impl->transfers.push_back(std::move(transfer));
    return operation;
}

void HttpClient::Cancel(const std::shared_ptr<const HttpOperation>& operation)
{
    for (auto& transfer : impl->transfers)
    {
        // A completed operation has left the list, so cancelling it does nothing. The flag check
        // keeps the error of a failed start from being overwritten.
        if (transfer->operation == operation && !transfer->cancelled)
        {
            transfer->cancelled = true;
            if (impl->multi && transfer->setup.easy)
            {
                Curl().multi_remove_handle(impl->multi, transfer->setup.easy);
            }
            transfer->operation->response.error = "cancelled";
        }
    }
}

// Cancelled requests and failed starts count until the next Poll removes them.
size_t HttpClient::InFlight() const
{
    return impl->transfers.size();
}

void HttpClient::Poll()
{
    int running = 0;
    int queued = 0;
    if (impl->multi)
    {
        Curl().multi_perform(impl->multi, &running);
    }
    while (CURLMsg* message = impl->multi ? Curl().multi_info_read(impl->multi, &queued) : nullptr)
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        Transfer* transfer = nullptr;
        Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer)
        {
            // The result is read before the handle is removed, because removal invalidates
            // `message`.
            transfer->setup.Finish(message->data.result, transfer->operation->response);
            Curl().multi_remove_handle(impl->multi, transfer->setup.easy);
            transfer->operation->done = true;
        }
    }
    // Completed and cancelled transfers leave the set before their callbacks run, so that a callback
    // may start new requests.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto it = impl->transfers.begin(); it != impl->transfers.end();)
    {
        if ((*it)->operation->done || (*it)->cancelled)
        {
            (*it)->operation->done = true;
            finished.push_back(std::move(*it));
            it = impl->transfers.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto& transfer : finished)
    {
        if (transfer->onDone)
        {
            transfer->onDone(transfer->operation->response);
        }
    }
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request)
{
    return SendBlocking(request, std::stop_token());
}

namespace
{
// Asked by the transfer while it waits and moves data: a non-zero answer ends it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}
} // namespace

HttpResponse HttpClient::SendBlocking(const HttpRequest& request, std::stop_token stop)
{
    HttpResponse response;
    if (!Curl().Ok())
    {
        response.error = Curl().error;
        return response;
    }
    Setup setup;
    setup.easy = Curl().easy_init();
    if (!setup.easy)
    {
        response.error = "cannot create a transfer";
        return response;
    }
    setup.Configure(request, response);
    // A token that can never be stopped, such as the one from the shorter overload, leaves the
    // progress callback off. libcurl calls it only when NOPROGRESS is 0.
    if (stop.stop_possible())
    {
        Curl().easy_setopt(setup.easy, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(setup.easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        Curl().easy_setopt(setup.easy, CURLOPT_XFERINFODATA, &stop);
    }
    CURLcode code = Curl().easy_perform(setup.easy);
    setup.Finish(code, response);
    // Finish has already stored libcurl's wording; it is replaced by the same word that Cancel
    // uses.
    if (code == CURLE_ABORTED_BY_CALLBACK)
    {
        response.error = "cancelled";
    }
    return response;
}

} // namespace Engine
