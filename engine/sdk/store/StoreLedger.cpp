/*
 * Keeps the transactions in memory and mirrors them to a JSON file together with the counter for
 * new ids. Load takes a file completely or not at all, and hands a bad one to KeepAside, which
 * renames it or, failing that, gives up the file for this ledger. Changes made through
 * Transactions or Find reach the disk only when the caller then calls Save. There is no locking
 * here, so callers have to serialise their use.
 */
#include "engine/sdk/store/StoreLedger.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Engine::Sdk
{

// The log has to be callable, since Save and KeepAside call it without a check.
StoreLedger::StoreLedger(std::filesystem::path file, LogSink log) : file(std::move(file)), log(std::move(log))
{
}

// These names are part of the file format: a saved ledger with a name that is no longer known
// fails to load and is moved aside.
const char* StoreLedger::StatusName(Status status)
{
    switch (status)
    {
    case Status::AwaitingPayment:
        return "awaiting_payment";
    case Status::Paid:
        return "paid";
    case Status::Completed:
        return "completed";
    }
    return "";
}

bool StoreLedger::StatusFromName(const std::string& name, Status& status)
{
    // Searching through StatusName keeps both directions in step; a new status has to be added to
    // this list too. On failure the caller's status is left unchanged.
    for (Status candidate : {Status::AwaitingPayment, Status::Paid, Status::Completed})
    {
        if (name == StatusName(candidate))
        {
            status = candidate;
            return true;
        }
    }
    return false;
}

void StoreLedger::Load()
{
    // Cleared before anything can fail, so each early return below leaves an empty ledger that
    // counts from 1.
    transactions.clear();
    next = 1;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
    {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in)
    {
        KeepAside("it cannot be read");
        return;
    }
    // Every entry is checked before any is taken: a ledger that reads only in part is not trusted.
    std::vector<Transaction> read;
    uint64_t readNext = 1;
    try
    {
        // Parsing throws on an empty file as well, so that one is moved aside like a damaged one.
        const nlohmann::json document = nlohmann::json::parse(text.str());
        readNext = document.at("next").get<uint64_t>();
        for (const auto& entry : document.at("transactions"))
        {
            Transaction transaction;
            transaction.id = entry.at("id").get<std::string>();
            transaction.productId = entry.at("product").get<std::string>();
            transaction.storeSpecificId = entry.at("storeId").get<std::string>();
            if (transaction.id.empty() ||
                !StatusFromName(entry.at("status").get<std::string>(), transaction.status))
            {
                throw std::runtime_error("a transaction without id or with an unknown status");
            }
            read.push_back(std::move(transaction));
        }
    }
    catch (const std::exception& exception)
    {
        KeepAside(exception.what());
        return;
    }
    transactions = std::move(read);
    next = readNext;
}

void StoreLedger::KeepAside(const std::string& why)
{
    std::filesystem::path aside = file;
    aside += ".bad";
    std::error_code error;
    // Looks for a free name so that earlier bad files survive: ledger.json becomes
    // ledger.json.bad, the next one ledger.json.bad.1, then ledger.json.bad.2.
    for (int number = 1; std::filesystem::exists(aside, error); ++number)
    {
        aside = file;
        aside += ".bad." + std::to_string(number);
    }
    std::filesystem::rename(file, aside, error);
    if (error)
    {
        // It cannot be moved: it is left where it is, and the ledger stays in memory only.
        log("[StoreLedger] The ledger " + file.string() + " does not read (" + why +
            ") and cannot be moved aside (" + error.message() + "); transactions are kept in memory only.");
        // With an empty path Save reports success without writing, which keeps the unreadable file
        // from being overwritten.
        file.clear();
        return;
    }
    keptAside = aside;
    log("[StoreLedger] The ledger " + file.string() + " does not read (" + why + "); it was kept as " +
        aside.string() + " and a new ledger is started.");
}

bool StoreLedger::Save() const
{
    if (file.empty())
    {
        return true;
    }
    nlohmann::ordered_json document;
    document["next"] = next;
    document["transactions"] = nlohmann::ordered_json::array();
    for (const auto& transaction : transactions)
    {
        document["transactions"].push_back({{"id", transaction.id},
                                            {"product", transaction.productId},
                                            {"storeId", transaction.storeSpecificId},
                                            {"status", StatusName(transaction.status)}});
    }
    std::filesystem::path temporary = file;
    // The temporary file sits beside the ledger, so the rename stays within one directory and
    // replaces the old file in one step.
    temporary += ".tmp";
    std::error_code error;
    // The error is not looked at here: if the directory is missing, opening the temporary file
    // fails and the check below catches it.
    std::filesystem::create_directories(file.parent_path(), error);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump();
        // Closing flushes the buffer, so a write error that shows up only then is still seen by
        // fail().
        out.close();
        written = !out.fail();
    }
    if (!written)
    {
        // A full disk leaves an empty or cut-off temporary file: it goes, the ledger stays as it was.
        std::filesystem::remove(temporary, error);
        log("[StoreLedger] The ledger " + file.string() + " cannot be written.");
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
    {
        log("[StoreLedger] The ledger " + file.string() + " cannot be replaced (" + error.message() + ").");
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::string StoreLedger::NewTransactionId()
{
    std::string id;
    do
    {
        // Appended, not "T" + ...: g++ 12 at -O3 takes that form for an overlapping copy (-Wrestrict).
        id.clear();
        id.push_back('T');
        // The counter moves on even when the id is taken: with next at 3 and T3 already in the
        // ledger, the loop tries T3, returns T4 and leaves next at 5.
        id.append(std::to_string(next++));
    } while (Find(id) != nullptr);
    return id;
}

// The pointer refers into the vector, so adding a transaction can make it invalid; use it before
// the ledger grows.
StoreLedger::Transaction* StoreLedger::Find(const std::string& id)
{
    for (auto& transaction : transactions)
    {
        if (transaction.id == id)
        {
            return &transaction;
        }
    }
    return nullptr;
}

} // namespace Engine::Sdk
