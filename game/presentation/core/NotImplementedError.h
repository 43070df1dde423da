#pragma once

#include <stdexcept>
#include <string>

namespace Presentation
{

// Raised when a path that a component must override (a Custom behaviour or animation) is not.
class NotImplementedError : public std::logic_error
{
public:
    // An error naming what is missing.
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

} // namespace Presentation
