#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine
{

// The key-value preference store: one SQLite database (WAL, synchronous=FULL) read into memory when
// opened. Setters change memory only; Flush() commits every change since the last flush in one
// transaction, so a crash at any moment leaves either the old or the new state on disk. Values keep
// their type (32-bit integer, 32-bit float, text, and bytes that only another writer stores); a getter
// of another type than the stored one answers as for an absent key.
class PrefsStore
{
public:
    // Bytes stored by another writer: kept and written back, never read as a value of ours.
    struct Blob
    {
        std::string bytes;
    };
    using Value = std::variant<int32_t, float, std::string, Blob>;
    // Why changes cannot be written.
    enum class WriteProblem
    {
        None,
        // The folder or the file cannot be written.
        NotWritable,
        // The disk is full.
        DiskFull,
    };

    // Opens (creating when missing) the database file. A file that is not a readable database is
    // moved aside to "<name>.unreadable-<seconds>" and a fresh one is started. A store that cannot be
    // written (a read-only folder, a full disk) is opened read-only, or empty when there is no file to
    // read: its values read, and every flush fails (see CannotWrite). Throws std::runtime_error when
    // the file can be neither opened nor read.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // A store kept in memory only (tests, tools); Flush() succeeds and writes nothing.
    static std::unique_ptr<PrefsStore> InMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The stored value of that type, or nothing.
    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    // Whether any value is stored under the key.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Moves the value under `from`, whatever its type, to `to`; false when there is none.
    bool MoveKey(std::string_view from, std::string_view to);
    // Whether a text is stored under the key.
    bool HasString(std::string_view key) const { return GetString(key).has_value(); }
    void DeleteAll();
    // Commits every change since the last flush in one transaction. On failure nothing is
    // committed, the changes stay pending for the next flush, and the reason goes to `error`.
    bool Flush(std::string* error = nullptr);
    // Whether changes wait for a flush.
    bool HasPendingChanges() const { return deleteAll || !pending.empty(); }
    // Where an unreadable database was moved when this store was opened; empty otherwise.
    const std::filesystem::path& MovedAsideFile() const { return movedAside; }
    // Why this store, opened read-only, cannot write; None for a store that writes.
    WriteProblem CannotWrite() const { return cannotWrite; }

private:
    PrefsStore() = default;
    void Put(std::string_view key, std::optional<Value> value);
    const Value* Find(std::string_view key) const;
    void LoadAll();
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, WriteProblem why);

    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool deleteAll = false;
    std::filesystem::path movedAside;
    WriteProblem cannotWrite = WriteProblem::None;
};

} // namespace Engine
