/*
 * Runs one GET at a time as a coroutine. Get wraps GetRoutine in a fresh routine; FetchRoutine
 * hands the transfer to the shared client, waits frame by frame for the answer, calls one of the
 * two outcome handlers and ends with Finish. The routine and transfer members let Stop and
 * CancelTransfer end the work from outside. GetRoutine and GetWebRequest are virtual, so a derived
 * request can change how the GET is made and still reuse FetchRoutine.
 */
#include "game/content/sheets/Request.h"

#include "engine/core/Waits.h"
#include "game/content/sheets/Requester.h"
#include "game/foundation/PlatformLog.h"

namespace QOV::GoogleDriveAccess::Internal
{

using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

Request::~Request()
{
    // The routine's body uses a bare pointer to this request, so it is stopped before the members
    // go.
    Stop();
    CancelTransfer();
}

void Request::Get(const std::string& url, CompleteHandler onComplete, FailureHandler onFailure,
                  ProgressHandler onProgressChange)
{
    if (IsRunning())
    {
        Stop();
        CancelTransfer();
        PlatformLog::Write(LogType::Error, GetTag() + "Reusing active request");
    }
    auto wrapper = UniversalRoutine::Create();
    // Set before Run, so that IsRunning, Stop and Finish already see this routine should its body
    // get to the end inside Run.
    routine = wrapper;
    wrapper->Run([this, url, onComplete = std::move(onComplete), onFailure = std::move(onFailure),
                  onProgressChange = std::move(onProgressChange)](Engine::CancellationToken token)
                 { return GetRoutine(url, onComplete, onFailure, onProgressChange, std::move(token)); });
}

Engine::HttpRequest Request::GetWebRequest(const std::string& url)
{
    Engine::HttpRequest request;
    request.method = Engine::HttpRequest::Method::Get;
    request.url = url;
    Requester::ApplyTimeouts(request);
    return request;
}

Engine::Task<> Request::GetRoutine(std::string url, CompleteHandler onComplete, FailureHandler onFailure,
                                   ProgressHandler onProgressChange, Engine::CancellationToken token)
{
    return FetchRoutine(std::move(url), std::move(onComplete), std::move(onFailure),
                        std::move(onProgressChange), std::move(token));
}

Engine::Task<> Request::FetchRoutine(std::string url, CompleteHandler onComplete, FailureHandler onFailure,
                                     ProgressHandler onProgressChange, Engine::CancellationToken token)
{
    std::string error;
    std::string text;
    if (!Requester::IsAllowedUrl(url))
    {
        // The answers become content, and authorised requests carry a token: only to a checked host.
        error = "Only https addresses are fetched";
    }
    else
    {
        // A share of the client keeps it alive for a cancel from the destructor, even at exit.
        transferClient = Requester::SharedClient();
        auto operation = transferClient->Send(GetWebRequest(url));
        transfer = operation;
        Requester::EnsurePolling();
        while (!operation->IsDone())
        {
            // The client reports no partial sizes: the progress stays 0 until the answer is complete.
            if (onProgressChange)
            {
                onProgressChange(0.0f);
            }
            co_await Engine::NextFrame(token);
        }
        // Forgotten before the handlers run, so a request ended by a handler has no finished
        // transfer to cancel; the local operation still holds the response.
        transfer.reset();
        const auto& response = operation->Response();
        if (!response.received)
        {
            // Must not stay empty, since an empty error counts as success below.
            error = response.error.empty() ? "no answer" : response.error;
        }
        else if (response.status != 200)
        {
            // Another 2xx status fails too: 204 gives "HTTP error 204".
            error = "HTTP error " + std::to_string(response.status);
        }
        else
        {
            text = response.body;
        }
    }
    if (onProgressChange)
    {
        // Reported on failure as well, even for a refused address.
        onProgressChange(1.0f);
    }
    if (error.empty())
    {
        if (logsEnabled)
        {
            PlatformLog::Write(LogType::Log, GetTag() + "Success");
            PlatformLog::Write(LogType::Log, GetTag() + text);
        }
        if (onComplete)
        {
            onComplete(text);
        }
    }
    else
    {
        if (logsEnabled)
        {
            PlatformLog::Write(LogType::Warning, GetTag() + "Get error: " + error);
        }
        if (onFailure)
        {
            onFailure(error);
        }
    }
    // The handlers may have ended this request; the requester destroys its requests only after
    // this step, so the request is still here.
    Finish();
}

void Request::Finish()
{
    if (routine)
    {
        // Moving the pointer out empties the member first, so a nested Finish or Stop finds
        // nothing to end, while the local share keeps the routine alive during the call.
        auto running = std::move(routine);
        running->Finish();
    }
}

void Request::Stop()
{
    if (routine)
    {
        auto running = std::move(routine);
        running->Stop();
    }
}

void Request::CancelTransfer()
{
    if (transfer && transferClient)
    {
        transferClient->Cancel(transfer);
    }
    transfer.reset();
}

} // namespace QOV::GoogleDriveAccess::Internal
