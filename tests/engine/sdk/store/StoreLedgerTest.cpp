/*
 * Runs StoreLedger against real files in a temporary folder: a restart, files it can't read and a
 * write that fails. A ledger object loads the file once, changes its transactions in memory and
 * writes them on Save, so a second object on the same path stands for the next start of the
 * program. The fixture collects the log lines, and the tests use them to tell a quiet load from
 * one that found trouble.
 */
#include "engine/sdk/store/StoreLedger.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Engine::Sdk::StoreLedger;
using Status = StoreLedger::Status;

class StoreLedgerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so the tests don't share a folder; what an earlier run
        // left is removed first.
        folder =
            std::filesystem::temp_directory_path() /
            ("store-ledger-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "store-ledger.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    StoreLedger Ledger()
    {
        // The logger holds the fixture's address, so a ledger must not outlive the test that made
        // it.
        return StoreLedger(file, [this](const std::string& line) { logs.push_back(line); });
    }

    void Write(const std::string& text)
    {
        // The stream closes when the function returns, so the text is in the file before a ledger
        // loads it. Binary mode keeps the bytes as given, which the comparisons with Read need.
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path file;
    std::vector<std::string> logs;
};

TEST_F(StoreLedgerTest, TransactionsAndTheNextIdSurviveARestart)
{
    {
        StoreLedger ledger = Ledger();
        ledger.Load();
        // No file exists yet: that is an empty ledger and not an error, as the check for empty
        // logs at the end confirms.
        EXPECT_TRUE(ledger.Transactions().empty());
        const std::string first = ledger.NewTransactionId();
        const std::string second = ledger.NewTransactionId();
        ledger.Transactions().push_back({first, "gems_1", "com.game.gems1", Status::Completed});
        ledger.Transactions().push_back({second, "gems_2", "com.game.gems2", Status::AwaitingPayment});
        ASSERT_TRUE(ledger.Save());
    }
    // Save writes by way of this temporary file, and none may remain after a save that succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder / "store-ledger.json.tmp"));

    // The first ledger is gone with its block, so what this one knows comes from the file.
    StoreLedger again = Ledger();
    again.Load();
    ASSERT_EQ(again.Transactions().size(), 2u);
    EXPECT_EQ(again.Transactions()[0].productId, "gems_1");
    EXPECT_EQ(again.Transactions()[0].status, Status::Completed);
    EXPECT_EQ(again.Transactions()[1].storeSpecificId, "com.game.gems2");
    EXPECT_EQ(again.Transactions()[1].status, Status::AwaitingPayment);
    // Ids are never handed out twice, also across restarts.
    const std::string third = again.NewTransactionId();
    EXPECT_NE(third, again.Transactions()[0].id);
    EXPECT_NE(third, again.Transactions()[1].id);
    EXPECT_TRUE(logs.empty());
}

TEST_F(StoreLedgerTest, ABadFileIsKeptAsideWithALogLineAndNeverOverwritten)
{
    const std::vector<std::string> bad = {
        "{not json",
        R"({"transactions":[]})", // no "next"
        R"({"next":3,"transactions":[{"id":"T1","product":"a","storeId":"a","status":"spent"}]})", // unknown
                                                                                                   // status
        R"({"next":3,"transactions":[{"id":"","product":"a","storeId":"a","status":"paid"}]})",    // no id
        R"({"next":3,"transactions":[{"id":"T1","product":7,"storeId":"a","status":"paid"}]})", // wrong type
    };
    for (size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE(bad[i]);
        // The logs belong to the fixture and would add up over the rounds; the check below expects
        // exactly one line for this file.
        logs.clear();
        // Replaces the good ledger that the round before has saved.
        Write(bad[i]);
        StoreLedger ledger = Ledger();
        ledger.Load();
        // A rejected file leaves an empty ledger that can still be used, as the save further down
        // shows.
        EXPECT_TRUE(ledger.Transactions().empty());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("kept as"), std::string::npos) << logs[0];
        ASSERT_FALSE(ledger.KeptAside().empty());
        // The kept file has the same bytes as the bad one, so nothing of it is lost.
        EXPECT_EQ(Read(ledger.KeptAside()), bad[i]);
        // The next write starts a new ledger beside the kept file.
        ledger.Transactions().push_back({ledger.NewTransactionId(), "gems_1", "gems_1", Status::Paid});
        ASSERT_TRUE(ledger.Save());
        // Read again after the save: the new ledger must not have gone to the kept file's path.
        EXPECT_EQ(Read(ledger.KeptAside()), bad[i]);
    }
    // Each bad file got its own name.
    EXPECT_TRUE(std::filesystem::exists(folder / "store-ledger.json.bad"));
    // The first bad file is kept as .bad and later ones get a number: with five files the last is
    // .bad.4.
    EXPECT_TRUE(
        std::filesystem::exists(folder / ("store-ledger.json.bad." + std::to_string(bad.size() - 1))));
}

} // namespace

// A write that fails (here a disk that is full: the temporary file leads to /dev/full) keeps the
// ledger that was there and leaves no temporary file behind.
TEST_F(StoreLedgerTest, AFailedWriteKeepsTheLedgerAndLeavesNoTemporaryFile)
{
    StoreLedger ledger = Ledger();
    ledger.Load();
    ledger.Transactions().push_back(
        {ledger.NewTransactionId(), "gems_1", "com.game.gems1", Status::Completed});
    ASSERT_TRUE(ledger.Save());
    // The text on disk before the failure, to compare with afterwards.
    const std::string saved = Read(file);
    const auto temporary = folder / "store-ledger.json.tmp";
    // Writes to /dev/full fail for want of space, and Save reaches it by following this link from
    // its temporary name.
    std::filesystem::create_symlink("/dev/full", temporary);
    ledger.Transactions().push_back(
        {ledger.NewTransactionId(), "gems_2", "com.game.gems2", Status::Completed});
    EXPECT_FALSE(ledger.Save());
    // symlink_status looks at the link itself. A plain exists would follow it to /dev/full and
    // report a file as long as the link is there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    EXPECT_EQ(Read(file), saved);
    ASSERT_EQ(logs.size(), 1u);
    // The failed save removed the link but kept both transactions in memory, so the same ledger
    // can simply be saved again.
    EXPECT_TRUE(ledger.Save()); // once there is room again
}
