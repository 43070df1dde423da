/*
 * Passes errors to one process-wide handler, or prints them when none is set. Capture swaps its
 * own handler in and later puts the previous one back, both through SetHandler.
 */
#include "engine/core/UnobservedErrors.h"

#include <iostream>

namespace Engine
{

namespace
{
UnobservedErrors::Handler& Slot()
{
    // Built on first use, so a report made during static initialisation finds a valid handler.
    static UnobservedErrors::Handler handler;
    return handler;
}
} // namespace

void UnobservedErrors::Report(std::exception_ptr error) noexcept
{
    try
    {
        if (Slot())
        {
            Slot()(error);
        }
        else
        {
            std::cerr << "Unobserved error: " << Describe(error) << std::endl;
        }
    }
    catch (...)
    {
        // A report must never throw into the frame loop or a coroutine's final step.
    }
}

UnobservedErrors::Handler UnobservedErrors::SetHandler(Handler handler)
{
    Handler previous = std::move(Slot());
    Slot() = std::move(handler);
    return previous;
}

std::string UnobservedErrors::Describe(const std::exception_ptr& error)
{
    if (!error)
    {
        return "no error";
    }
    try
    {
        // Rethrowing is the way to reach the exception's type and message.
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown error";
    }
}

UnobservedErrors::Capture::Capture()
    : previous(SetHandler(
          [this](std::exception_ptr error)
          {
              messages.push_back(Describe(error));
              errors.push_back(error);
          }))
{
}

UnobservedErrors::Capture::~Capture()
{
    // Captures may nest, but must end in reverse order, or a handler with a dangling `this` is
    // restored.
    SetHandler(std::move(previous));
}

} // namespace Engine
