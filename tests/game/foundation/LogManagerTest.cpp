/*
 * Checks that a logger takes its switches from the preferences when its tag is first requested,
 * and keeps them. Preferences must therefore be written before the first Get for a tag. Allowed
 * messages reach the platform sink as one line with the tag in front, and their text doesn't
 * depend on the locale.
 */
#include "game/foundation/LogManager.h"

#include "game/foundation/Debug.h"
#include "game/foundation/PrefsManager.h"
#include "support/MemoryPrefs.h"

#include <clocale>
#include <gtest/gtest.h>

using Utility::PrefsManager;
using Utility::Logs::LogLevel;
using Utility::Logs::LogManager;
using Utility::Logs::LogText;
using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
// Collects log lines for its lifetime. The sink holds a pointer to this object, so the destructor
// must restore the previous sink.
struct CapturedLog
{
    CapturedLog()
    {
        previous = PlatformLog::SetSink([this](LogType, std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLog() { PlatformLog::SetSink(previous); }
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};
} // namespace

TEST(LogManagerTest, SwitchesAreReadOnceFromThePreferences)
{
    TestSupport::ScopedMemoryPrefs prefs;
    PrefsManager::SetInt("log|Level2|level", 2);
    // The values "0", "true" and the empty string all switch a logger off, even for exceptions.
    PrefsManager::SetString("log|Off0|enabled", "0");
    PrefsManager::SetString("log|OffTrue|enabled", "true");
    PrefsManager::SetString("log|OffEmpty|enabled", "");

    auto& plain = LogManager::Get("Plain");
    EXPECT_EQ(&plain, &LogManager::Get("Plain"));
    EXPECT_TRUE(plain.IsLogTypeAllowed(LogLevel::Log));
    auto& level2 = LogManager::Get("Level2");
    EXPECT_TRUE(level2.IsLogTypeAllowed(LogLevel::Error));
    // Level 2 lets errors and exceptions through but stops warnings.
    EXPECT_TRUE(level2.IsLogTypeAllowed(LogLevel::Exception));
    EXPECT_FALSE(level2.IsLogTypeAllowed(LogLevel::Warning));
    for (const char* tag : {"Off0", "OffTrue", "OffEmpty"})
    {
        EXPECT_FALSE(LogManager::Get(tag).IsLogTypeAllowed(LogLevel::Exception)) << tag;
    }
    // Read once: a later change takes effect only for new loggers.
    PrefsManager::SetString("log|Plain|enabled", "0");
    EXPECT_TRUE(LogManager::Get("Plain").CanLog());

#ifdef DEBUG_LOG
    CapturedLog log;
    plain.Log(1.5);
    level2.LogWarning("hidden");
    level2.LogError(nullptr);
    LogManager::Get("Off0").LogError("hidden");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[Plain]: 1.5", "[Level2]: Null"}));
#endif
}

TEST(LogManagerTest, TextsAreInvariant)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(LogText::Of(0.25), "0.25");
    std::setlocale(LC_ALL, saved.c_str());
    // A placeholder without an argument stays as written, and doubled braces become single ones:
    // {2} remains and {{0}} turns into {0}.
    EXPECT_EQ(LogText::Format("{0}-{1}-{2}-{{0}}", "a", 7), "a-7-{2}-{0}");
    EXPECT_THROW(Utility::Logs::Debug::Assert(false), std::logic_error);
}
