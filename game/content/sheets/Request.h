#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/io/HttpClient.h"
#include "game/content/sheets/UniversalRoutine.h"

#include <functional>
#include <memory>
#include <string>

namespace QOV::GoogleDriveAccess::Internal
{

// One web request of the sheet service: a GET whose body reaches `onComplete`, or whose error text
// (for an HTTP error "HTTP error " + the status) reaches `onFailure`. Its routine advances on the
// frame loop.
class Request
{
public:
    // Receive the body, the failure's reason and the progress (0 to 1).
    using CompleteHandler = std::function<void(const std::string& text)>;
    using FailureHandler = std::function<void(const std::string& reason)>;
    using ProgressHandler = std::function<void(float progress)>;

    Request() = default;
    // Stops the routine and cancels a transfer in flight.
    virtual ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // The request's number, given by the requester.
    int id = 0;
    // The request's name: its class name and number.
    std::string name;
    // Whether requests log their answers (off by default; the answers of the sheet service are
    // sheets, never secrets).
    static inline bool logsEnabled = false;

    // Starts the GET of `url`; a routine of this request still running is stopped first.
    void Get(const std::string& url, CompleteHandler onComplete, FailureHandler onFailure,
             ProgressHandler onProgressChange);
    // The HTTP request for `url`: a GET that keeps the whole body.
    virtual Engine::HttpRequest GetWebRequest(const std::string& url);
    // Calls the running routine's finish action, stops it and forgets it.
    void Finish();
    // Stops the running routine and forgets it.
    void Stop();
    // Whether a routine of this request is running.
    bool IsRunning() const { return routine && routine->IsRunning(); }
    // "[Request] ".
    static std::string GetTag() { return "[Request] "; }

protected:
    // The routine of Get: sends the request, reports progress each frame, then hands over the
    // outcome and finishes.
    virtual Engine::Task<> GetRoutine(std::string url, CompleteHandler onComplete, FailureHandler onFailure,
                                      ProgressHandler onProgressChange, Engine::CancellationToken token);
    // The plain GET routine, whatever the kind of request.
    Engine::Task<> FetchRoutine(std::string url, CompleteHandler onComplete, FailureHandler onFailure,
                                ProgressHandler onProgressChange, Engine::CancellationToken token);

    std::shared_ptr<UniversalRoutine> routine;

private:
    void CancelTransfer();

    std::shared_ptr<const Engine::HttpOperation> transfer;
    std::shared_ptr<Engine::HttpClient> transferClient;
};

} // namespace QOV::GoogleDriveAccess::Internal
