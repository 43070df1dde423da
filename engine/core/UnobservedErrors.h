#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{

// The one report of errors that nobody handled: faults of tasks that nobody awaited, and errors
// thrown by frame hooks, component hooks and posted actions. Cancellations are never reported.
// Writes to stderr unless a handler is installed. Main thread only.
class UnobservedErrors
{
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Hands one error to the handler (stderr by default); a handler that throws is ignored.
    static void Report(std::exception_ptr error) noexcept;
    // Installs a handler (null restores stderr) and returns the previous one.
    static Handler SetHandler(Handler handler);
    // The message of an error: what() of a std::exception, "unknown error" otherwise.
    static std::string Describe(const std::exception_ptr& error);

    // Collects every report for its lifetime in place of the current handler (tests).
    class Capture
    {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        // The messages reported so far, in order.
        const std::vector<std::string>& Messages() const { return messages; }
        // The errors reported so far, in order.
        const std::vector<std::exception_ptr>& Errors() const { return errors; }

    private:
        Handler previous;
        std::vector<std::string> messages;
        std::vector<std::exception_ptr> errors;
    };
};

} // namespace Engine
