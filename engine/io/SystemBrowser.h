#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// Opens web addresses in the desktop's browser through its opener program ("xdg-open"). The opener
// is started directly, never through a shell, with the address as its one argument, and only http
// and https addresses are handed to it.
class SystemBrowser
{
public:
    // Starts the opener for `url`; false, with the reason in `error`, when the address is refused or
    // the opener cannot be started (it is not installed, say). Does not wait for the opener.
    static bool Open(std::string_view url, std::string* error = nullptr);
    // Whether an address may be opened: http:// or https:// (any case) with a host, and no white
    // space or control characters anywhere.
    static bool IsAllowedUrl(std::string_view url);
    // Replaces the opener program, looked up on PATH unless it holds a slash (tests); empty: "xdg-open".
    static void SetOpenerForTests(std::string program);
};

} // namespace Engine
