/*
 * Checks how the privacy record completes an age or a year of birth from the time server's date,
 * and what it saves on the way. Setting one value saves it at once; the other follows once the
 * answer has been taken in on the main thread, so tests call Settle before they look for it. The
 * fixture's server answers with a date in 2026, so a completed pair adds up to 2026. The record is
 * shared by the whole process, so a test that needs a fresh one resets it and its stored text
 * first.
 */
#include "game/services/privacy/UserPrivacyData.h"

#include "PrivacyFixture.h"
#include "game/services/privacy/HttpDate.h"

#include <gtest/gtest.h>

using QOV::Privacy::UserPrivacyData;

namespace
{
class UserPrivacyDataTest : public Testing::PrivacyTest
{
};

// Gives the exact text a saved record should have. Tests compare it as text, so the order of the
// members and the absence of spaces matter.
std::string Record(int yearOfBirth, int age, bool adTargeting = false)
{
    return "{\"yearOfBirth\":" + std::to_string(yearOfBirth) + ",\"age\":" + std::to_string(age) +
           ",\"adTargeting\":" + (adTargeting ? "true" : "false") + ",\"prefsKey\":\"UserDataGlobal\"}";
}
} // namespace

TEST_F(UserPrivacyDataTest, AnUntouchedRecordAndAConfirmedOneSaveInExactlyTheirJsonForm)
{
    UserPrivacyData& record = UserPrivacyData::Global();
    record.Save();
    EXPECT_EQ(Stored(), R"({"yearOfBirth":0,"age":0,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
    // The year follows from the server's date: 2026 - 30 = 1996.
    record.SetAge(30);
    Settle();
    EXPECT_EQ(Stored(), R"({"yearOfBirth":1996,"age":30,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
}

TEST_F(UserPrivacyDataTest, TheMissingValueFollowsFromTheServersYear)
{
    struct Case
    {
        const char* name;
        std::function<void(UserPrivacyData&)> set;
        int yearOfBirth;
        int age;
        int requests;
    };
    // Year 2000 gives age 26. The year 2030 would give age -4, and age 3000 the year -974, so in
    // both the other value stays 0. Age 0 still costs a request but gets no year.
    const std::vector<Case> cases{
        {"age 30", [](UserPrivacyData& r) { r.SetAge(30); }, 1996, 30, 1},
        {"year of birth 2000", [](UserPrivacyData& r) { r.SetYearOfBirth(2000); }, 2000, 26, 1},
        {"age 0", [](UserPrivacyData& r) { r.SetAge(0); }, 0, 0, 1},
        // Values the year cannot complete stay alone rather than turning negative.
        {"year of birth after the server's year", [](UserPrivacyData& r) { r.SetYearOfBirth(2030); }, 2030, 0,
         1},
        {"age beyond the year", [](UserPrivacyData& r) { r.SetAge(3000); }, 0, 3000, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both the shared record and its stored text must go, or a case would start from the
        // values of the one before.
        UserPrivacyData::ResetGlobalForTests();
        Utility::PrefsManager::DeleteAll();
        // The server lives through all cases, so its count starts again for each.
        server.requests = 0;
        UserPrivacyData& record = UserPrivacyData::Global();
        c.set(record);
        Settle();
        EXPECT_EQ(record.YearOfBirth(), c.yearOfBirth);
        EXPECT_EQ(record.Age(), c.age);
        EXPECT_EQ(Stored(), Record(c.yearOfBirth, c.age));
        EXPECT_EQ(server.requests, c.requests);
    }
}

TEST_F(UserPrivacyDataTest, AFailedServerTimeKeepsTheValueThatWasSetSavedAndHoldsNothing)
{
    struct Case
    {
        const char* name;
        std::string date;
        int status;
        int delayMs;
    };
    // Each row spoils one part of an otherwise good answer. The first delays it by 700 ms, beyond
    // the 300 ms the fixture sets as a time-out; the fourth names Monday for a date that is a
    // Friday.
    const std::vector<Case> cases{
        {"no answer within the time-out", "Fri, 26 Jun 2026 12:00:00 GMT", 200, 700},
        {"no date header", "", 200, 0},
        {"a bad date", "26/06/2026 12:00", 200, 0},
        {"a day name that does not match", "Mon, 26 Jun 2026 12:00:00 GMT", 200, 0},
        {"an error status", "Fri, 26 Jun 2026 12:00:00 GMT", 503, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserPrivacyData::ResetGlobalForTests();
        Utility::PrefsManager::DeleteAll();
        server.Answer(c.date, c.status, c.delayMs);
        // Taken after the reset and just before the setter, so the difference counts only this
        // case's saves: one from SetAge and one after the failure.
        int savesBefore = prefs->saves;
        UserPrivacyData& record = UserPrivacyData::Global();
        record.SetAge(30);
        // Saved before the answer: the setter does not wait for the server.
        EXPECT_EQ(Stored(), Record(0, 30));
        Settle();
        EXPECT_EQ(record.Age(), 30);
        EXPECT_EQ(record.YearOfBirth(), 0);
        EXPECT_EQ(Stored(), Record(0, 30));
        // Saved again once the failure was taken in.
        EXPECT_EQ(prefs->saves, savesBefore + 2);
#ifdef DEBUG_LOG
        EXPECT_TRUE(Logged("No server time"));
#endif
    }
}

TEST_F(UserPrivacyDataTest, WithoutATimeServerTheRequestFailsAtOnceAndTheValueStays)
{
    settings->timeServerHost = "";
    // Asked directly here, without a record: the result carries either a time or the reason there
    // is none.
    UserPrivacyData::NetTime outcome = UserPrivacyData::GetNetTime();
    EXPECT_FALSE(outcome.time.has_value());
    EXPECT_EQ(outcome.error, "no server");
    // A host that is not a host name is never put into an address.
    settings->timeServerHost = "127.0.0.1/evil?x=";
    // The slash and the question mark would turn part of the host into a path and a query.
    EXPECT_FALSE(UserPrivacyData::GetNetTime().time.has_value());

    settings->timeServerHost = "";
    UserPrivacyData& record = UserPrivacyData::Global();
    record.SetAge(30);
    Settle();
    EXPECT_EQ(Stored(), Record(0, 30));
    EXPECT_EQ(server.requests, 0);
}

TEST_F(UserPrivacyDataTest, OfflineTheRecordWaitsOnceForTheNetworkAndCompletesOnTheMainThread)
{
    // Must come before the age is set, so that the record finds itself offline when it wants the
    // year.
    network->connected = false;
    UserPrivacyData& record = UserPrivacyData::Global();
    record.SetAge(30);
    Settle();
    EXPECT_EQ(Stored(), Record(0, 30));
    EXPECT_TRUE(record.RegisteredNetworkStateHandler());
    EXPECT_EQ(network->Subscribers(), 1u);
    // Waiting once per process: a second value set offline does not subscribe again.
    record.SetAge(31);
    // Back to 30, so the expectations below still hold after the second change.
    record.SetAge(30);
    EXPECT_EQ(network->Subscribers(), 1u);

    // A change that reports offline again must not start a request.
    network->Raise(false);
    Settle();
    EXPECT_EQ(server.requests, 0);
    // Two changes to online on the watcher's thread: one request, made and completed through the
    // main thread's queue.
    network->Raise(true);
    network->Raise(true);
    // Raise returns only after the handlers have run, so an unchanged text here means that they
    // left the work to the main thread.
    EXPECT_EQ(Stored(), Record(0, 30)); // nothing ran on the watcher's thread
    Settle();
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(Stored(), Record(1996, 30));
    // Once the record is complete it no longer listens to the network.
    EXPECT_EQ(network->Subscribers(), 0u);
}

TEST_F(UserPrivacyDataTest, AtTheNextStartAStillMissingValueIsAskedForAgainAndACompleteRecordAsksNothing)
{
    // The text has to be in place before Global is called, since that is when the record is
    // loaded. No setter runs in this part: loading an age without a year is enough to start the
    // request.
    Utility::PrefsManager::SetString("UserDataGlobal", Record(0, 30));
    UserPrivacyData& waiting = UserPrivacyData::Global();
    Settle();
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(waiting.YearOfBirth(), 1996);

    // Without this reset Global would return the record already loaded and ignore the new text.
    UserPrivacyData::ResetGlobalForTests();
    server.requests = 0;
    Utility::PrefsManager::SetString("UserDataGlobal", Record(2010, 16));
    UserPrivacyData& complete = UserPrivacyData::Global();
    // Consent changes are saved at once and never ask the server.
    complete.SetAdTargeting(true);
    EXPECT_EQ(Stored(), Record(2010, 16, true));
    Settle();
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(complete.Age(), 16);
}

TEST_F(UserPrivacyDataTest, AStoredTextThatDoesNotReadAsTheRecordGivesAFreshOne)
{
    struct Case
    {
        std::string stored;
        int age;
    };
    // Text that is no JSON object, a member of the wrong type and a negative age all lead to a
    // fresh record with age 0, not to a partly filled one.
    const std::vector<Case> cases{
        {"", 0},
        {"not json", 0},
        {"[16]", 0},
        {R"({"age":"sixteen"})", 0},
        {R"({"age":-3,"yearOfBirth":0})", 0},
        // Members it lacks keep their defaults; the key it names is not where the record saves.
        {R"({"age":16})", 16},
        {R"({"yearOfBirth":2010,"age":16,"adTargeting":false,"prefsKey":"Elsewhere"})", 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // A message left by an earlier case would otherwise satisfy the check at the end of this
        // one.
        log.clear();
        Utility::PrefsManager::SetString("UserDataGlobal", c.stored);
        // Loads straight from the stored text, so the shared record need not be reset between
        // cases.
        auto record = UserPrivacyData::LoadGlobal();
        EXPECT_EQ(record->Age(), c.age);
        EXPECT_EQ(record->PrefsKey(), "UserDataGlobal");
        EXPECT_FALSE(record->AdTargeting());
        // The message is expected exactly when there was text and it was rejected: "[16]" gives
        // age 0 and logs, a record with age 16 does not, and neither does an empty text.
        EXPECT_EQ(Logged("The stored privacy record does not read"), c.age == 0 && !c.stored.empty());
    }
}

// Needs no fixture, as reading a date involves neither the server nor the preferences.
TEST(UserPrivacyDataDateTest, TheServerDateIsReadExactlyInItsOneForm)
{
    struct Case
    {
        const char* text;
        bool reads;
    };
    // Letter case in the names is ignored, but the rest is strict: two-digit day, GMT, hours up to
    // 23, nothing after the end, and a day name that fits the date. 29 February passes in 2024, a
    // leap year, and 30 February does not.
    const std::vector<Case> cases{
        {"Fri, 26 Jun 2026 12:00:00 GMT", true},   {"Thu, 29 Feb 2024 23:59:59 GMT", true},
        {"fri, 26 jun 2026 12:00:00 GMT", true},   {"Sat, 26 Jun 2026 12:00:00 GMT", false}, // not a Saturday
        {"Fri, 26 Jun 2026 12:00:00 UTC", false},  {"Fri, 26 Jun 2026 24:00:00 GMT", false},
        {"Thu, 30 Feb 2024 12:00:00 GMT", false},  {"Fri, 6 Jun 2026 12:00:00 GMT", false},
        {"Fri, 26 Jun 2026 12:00:00 GMT ", false}, {"Fri, 26 Jnu 2026 12:00:00 GMT", false},
        {"Fri, 2x Jun 2026 12:00:00 GMT", false},  {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto parsed = UserPrivacyData::ParseServerDate(c.text);
        EXPECT_EQ(parsed.has_value(), c.reads);
    }
    // The table only shows whether a text is accepted; this checks that each part lands in its own
    // field.
    auto parsed = UserPrivacyData::ParseServerDate("Fri, 26 Jun 2026 12:34:56 GMT");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Utility::DateTime(2026, 6, 26, 12, 34, 56));
    // The other direction: the day name is worked out from the date, and single digits are padded,
    // so 7:5:9 becomes 07:05:09.
    EXPECT_EQ(QOV::Privacy::HttpDate::Format(Utility::DateTime(2024, 2, 29, 7, 5, 9)),
              "Thu, 29 Feb 2024 07:05:09 GMT");
}
