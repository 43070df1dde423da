/*
 * Checks a web address, hands it to an opener program started as a child process, and leaves a
 * detached thread to collect that child. The program name is process-wide state read and replaced
 * under one mutex, so opening and replacing may happen on different threads.
 */
#include "engine/io/SystemBrowser.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Engine
{

namespace
{
std::mutex& OpenerLock()
{
    static std::mutex lock;
    return lock;
}

std::string& Opener()
{
    static std::string program = "xdg-open";
    return program;
}

// The prefix must be given in lower case, since only the text is lowered before comparing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
    {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool SystemBrowser::IsAllowedUrl(std::string_view url)
{
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
    {
        hostStart = 8;
    }
    else if (StartsWithNoCase(url, "http://"))
    {
        hostStart = 7;
    }
    else
    {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == ':' || url[hostStart] == '?' ||
        url[hostStart] == '#')
    {
        return false;
    }
    for (char c : url)
    {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}

void SystemBrowser::SetOpenerForTests(std::string program)
{
    std::lock_guard guard(OpenerLock());
    Opener() = program.empty() ? std::string("xdg-open") : std::move(program);
}

bool SystemBrowser::Open(std::string_view url, std::string* error)
{
    if (!IsAllowedUrl(url))
    {
        if (error != nullptr)
        {
            *error = "not an http or https address";
        }
        return false;
    }
    // Copied under the lock, so the spawn runs unlocked and a concurrent replacement cannot
    // invalidate the pointer placed in argv.
    std::string program;
    {
        std::lock_guard guard(OpenerLock());
        program = Opener();
    }
    // A string_view need not end in a null, while argv needs writable, null-terminated strings.
    std::string address(url);
    std::vector<char*> argv{program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is built from that result and
    // not from errno.
    int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0)
    {
        if (error != nullptr)
        {
            *error = program + " cannot be started: " + std::strerror(failed);
        }
        return false;
    }
    // The opener hands the address to the browser and ends; it is reaped without holding the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace Engine
