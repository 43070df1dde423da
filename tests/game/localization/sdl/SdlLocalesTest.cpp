/*
 * Checks, under a controlled set of locale environment variables, that the language SDL reports
 * reaches LocalizationUtils once SdlLocales is installed as its source.
 */
#include "game/localization/sdl/SdlLocales.h"

#include "game/localization/LocalizationUtils.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{
using namespace QOV::Localization;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied into a string, since the setenv call below may invalidate the pointer from
            // getenv.
            previous = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(SdlLocalesTest, TheSystemLanguageComesThroughSdl)
{
    // These three are unset because they can take precedence over LANG and would hide the Japanese
    // locale on a developer's machine.
    ScopedEnv language("LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    auto locales = SdlLocales::Preferred();
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front(), "ja_JP");

    SdlLocales::Install();
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageId("en"), "ja");
    // Takes the installed source out again so that later tests do not read SDL's locales.
    LocalizationUtils::SetLocaleSource({});
}

} // namespace
