/*
 * Checks a table of allowed and refused addresses, and that Open turns down a refused one with a
 * reason.
 */
#include "engine/io/SystemBrowser.h"

#include <gtest/gtest.h>

using Engine::SystemBrowser;

TEST(SystemBrowserTest, OnlyHttpAndHttpsAddressesWithAHostAndNoWhiteSpaceAreOpened)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    // The scheme counts whatever its case, and shell characters such as "$(id)" in the query do
    // not lead to a refusal.
    const Case cases[] = {
        {"http://runechain.example/privacy_policy.txt", true},
        {"HTTPS://runechain.example/a?b=1&c=$(id)", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://host/file", false},
        {"https://host/a b", false},
        {"https://host/\nsecond", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SystemBrowser::IsAllowedUrl(c.url), c.allowed);
    }
    std::string error;
    // Only a refused address is passed to Open, so the test starts no browser.
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd", &error));
    EXPECT_EQ(error, "not an http or https address");
}
