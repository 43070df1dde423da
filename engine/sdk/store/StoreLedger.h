#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Sdk
{

// The store stand-in's record of transactions, kept in one JSON file so that it survives restarts.
// Every change is written through a temporary file and a rename, so a crash leaves the old or the
// new file. A file that does not read is moved aside (its name + ".bad", numbered when taken) with
// a log line, and the ledger starts empty; it is never overwritten.
class StoreLedger
{
public:
    // Where a transaction stands.
    enum class Status
    {
        AwaitingPayment = 0, // left pending by the buyer; paid at the store's next start
        Paid = 1,            // paid and delivered, not yet confirmed by the game
        Completed = 2        // confirmed by the game
    };

    // One transaction.
    struct Transaction
    {
        std::string id;
        std::string productId;
        std::string storeSpecificId;
        Status status = Status::AwaitingPayment;
    };

    // Receives one log line.
    using LogSink = std::function<void(const std::string&)>;

    // A ledger of `file` (empty: kept in memory only) that logs to `log`.
    StoreLedger(std::filesystem::path file, LogSink log);

    // Reads the file; a missing file gives an empty ledger, a bad one is moved aside.
    void Load();
    // Writes the file; false (and a log line) when it cannot be written.
    bool Save() const;
    // A new transaction id, unique within this ledger.
    std::string NewTransactionId();
    // The transactions in the order they were made.
    std::vector<Transaction>& Transactions() { return transactions; }
    const std::vector<Transaction>& Transactions() const { return transactions; }
    // The transaction of an id, or null.
    Transaction* Find(const std::string& id);
    // The file, and where the last bad file was moved (empty when none).
    const std::filesystem::path& File() const { return file; }
    const std::filesystem::path& KeptAside() const { return keptAside; }

    // The status's saved name, and back (false for an unknown name).
    static const char* StatusName(Status status);
    static bool StatusFromName(const std::string& name, Status& status);

private:
    void KeepAside(const std::string& why);

    std::filesystem::path file;
    std::filesystem::path keptAside;
    LogSink log;
    uint64_t next = 1;
    std::vector<Transaction> transactions;
};

} // namespace Engine::Sdk
