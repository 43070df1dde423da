/*
 * Turns caught signals and the run's other endings into one quit notice. The handler just notes
 * the first signal and writes a byte into a pipe; RequestOnSignal, called from ordinary code,
 * turns that note into a reason, and Leave raises the notice. The signal state is shared by the
 * whole process, while the reason and the left flag belong to one QuitPath.
 */
#include "app/QuitPath.h"

#include "engine/core/ApplicationEvents.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace App
{

namespace
{
volatile std::sig_atomic_t receivedSignal = 0;
int wakePipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int number)
{
    // The write below may change errno under the code that was interrupted.
    const int savedErrno = errno;
    if (receivedSignal == 0)
    {
        receivedSignal = number;
    }
    // A second one ends the process as the default would, should the way out hang.
    std::signal(number, SIG_DFL);
    if (wakePipe[1] >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

void QuitPath::Request(Reason why)
{
    if (!reason)
    {
        reason = why;
    }
}

bool QuitPath::RequestOnSignal()
{
    if (receivedSignal == 0)
    {
        return false;
    }
    Request(Reason::Signal);
    return true;
}

void QuitPath::Leave()
{
    if (left)
    {
        return;
    }
    // Set before the notice goes out, so a listener that calls Leave again returns at once.
    left = true;
    Engine::ApplicationEvents::Quit().Raise();
}

bool QuitPath::InstallSignalHandlers(std::string& error)
{
    // The pipe exists before a handler is installed, and a repeated call keeps it. It is
    // non-blocking, so a full pipe can't hang the handler.
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        error = std::string("cannot create the signal pipe: ") + std::strerror(errno);
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of standard input that waits is interrupted as well.
    action.sa_flags = 0;
    for (int number : {SIGTERM, SIGINT})
    {
        if (sigaction(number, &action, nullptr) != 0)
        {
            error = std::string("cannot catch ") + SignalName(number) + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

int QuitPath::ReceivedSignal()
{
    return receivedSignal;
}

std::string QuitPath::SignalName(int number)
{
    switch (number)
    {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "signal " + std::to_string(number);
    }
}

int QuitPath::SignalDescriptor()
{
    return wakePipe[0];
}

} // namespace App
