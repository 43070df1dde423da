#pragma once

#include <string>
#include <string_view>

namespace QOV::Privacy
{

// The privacy library's links to its documents.
class PolicyLinks
{
public:
    // Opens an address in the desktop's browser; a refused address or a missing opener is logged.
    // Returns whether the opener was started.
    static bool Open(std::string_view url);
    // The age as the slider shows it: the number, with "+" from `maxAge` on.
    static std::string AgeText(int age, int maxAge);
};

} // namespace QOV::Privacy
