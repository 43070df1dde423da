/*
 * Keeps preferences in memory and saves them to an SQLite table in batches. Opening a file loads
 * its rows into `values`; the getters read that map, while setters and deletions change it at once
 * and note the change for Flush, which writes everything noted in one transaction. When a file
 * cannot be written, Open falls back to OpenReadOnly, whose store accepts changes in memory but
 * refuses to flush them. An unreadable file is renamed and a fresh one started. A store without a
 * database handle lives in memory only.
 */
#include "engine/io/PrefsStore.h"

#include <cctype>
#include <chrono>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <sys/statvfs.h>

namespace Engine
{

namespace
{
// Owns one prepared statement. sqlite3_close refuses a connection that still has statements, so
// each must be destroyed before its connection is closed; scoping them does this even when an
// exception is thrown.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        {
            throw std::runtime_error(std::string("prefs: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
};

// Runs one or more statements separated by semicolons and stops at the first that fails.
void Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
    {
        // The message is copied before it goes back to SQLite, which allocated it.
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error("prefs: " + text);
    }
}

// Switches to the write-ahead log. Where the file system cannot have one, the rollback journal
// keeps commits atomic instead; a store never stays without a journal.
void UseWal(sqlite3* db)
{
    Statement mode(db, "PRAGMA journal_mode=WAL");
    const int rc = sqlite3_step(mode.get());
    const auto* answer = rc == SQLITE_ROW ? sqlite3_column_text(mode.get(), 0) : nullptr;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    {
        throw std::runtime_error(std::string("prefs: ") + sqlite3_errmsg(db));
    }
    if (answer == nullptr || std::string_view(reinterpret_cast<const char*>(answer)) != "wal")
    {
        Exec(db, "PRAGMA journal_mode=DELETE");
    }
}

bool IsUnreadableDatabase(int code)
{
    // The low byte of an extended result code is the primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xFF is 11, SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A failure to open for writing that a read-only open may get past.
bool IsWriteProblem(int code)
{
    switch (code & 0xFF)
    {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

PrefsStore::WriteProblem ClassifyWriteProblem(const std::filesystem::path& file, int code)
{
    if ((code & 0xFF) == SQLITE_FULL)
    {
        return PrefsStore::WriteProblem::DiskFull;
    }
    // Opening for writing makes the journal's files; a disk without room for them fails in many ways.
    struct statvfs space = {};
    // A bare file name has no parent path and lies in the current folder.
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Less than 64 KiB available counts as a full disk: with 4096-byte blocks, 15 free blocks are
    // 61440 bytes and give DiskFull, while 16 are 65536 and give NotWritable. A failing statvfs
    // gives NotWritable too.
    if (statvfs(folder.c_str(), &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < 64 * 1024)
    {
        return PrefsStore::WriteProblem::DiskFull;
    }
    return PrefsStore::WriteProblem::NotWritable;
}

// A file name as an SQLite URI with the given query.
std::string FileUri(const std::filesystem::path& file, const char* query)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15. Characters with a meaning
    // in a URI are escaped: "a b?.db" with "mode=ro" becomes "file:a%20b%3F.db?mode=ro".
    for (unsigned char c : file.string())
    {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
        {
            uri += static_cast<char>(c);
        }
        else
        {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri + "?" + query;
}
} // namespace

// With no database handle, Flush reports success without writing, and the values last as long as
// the object.
std::unique_ptr<PrefsStore> PrefsStore::InMemory()
{
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

// `why` is kept so that a later Flush can say what prevented the save.
std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::filesystem::path& file, WriteProblem why)
{
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->cannotWrite = why;
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
    {
        return store; // nothing was saved here: an empty store
    }
    // A read-only open needs the journal's index file, which a read-only folder cannot make when it
    // is missing; the file is then read as it is, without the journal.
    std::string reason;
    for (const char* query : {"mode=ro", "immutable=1"})
    {
        std::string uri = FileUri(file, query);
        if (sqlite3_open_v2(uri.c_str(), &store->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
        {
            try
            {
                // SQLite opens files lazily, so an unreadable file or a missing index may show
                // only at this first read. Loading is therefore part of each attempt.
                store->LoadAll();
                return store;
            }
            catch (const std::runtime_error& e)
            {
                reason = e.what();
            }
        }
        else
        {
            reason = store->db ? sqlite3_errmsg(store->db) : "out of memory";
        }
        // SQLite can leave a handle even after a failed open, so both outcomes close it here.
        // Clearing `values` drops rows read before the failure.
        sqlite3_close(store->db);
        store->db = nullptr;
        store->values.clear();
    }
    throw std::runtime_error("prefs: cannot read " + file.string() + ": " + reason);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file)
{
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    // The second pass runs only after an unreadable file was to be moved aside; every other
    // outcome of the first returns or throws.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::filesystem::path wal = file;
        wal += "-wal";
        std::error_code ignored;
        // A log beside a missing or empty file may hold commits not yet copied into it, so such a
        // store does not count as fresh.
        const bool fresh =
            !std::filesystem::exists(wal, ignored) &&
            (!std::filesystem::exists(file, ignored) || std::filesystem::file_size(file, ignored) == 0);
        int opened =
            sqlite3_open_v2(file.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (opened != SQLITE_OK)
        {
            // Code and message belong to the handle and must be read before it is closed.
            int code = store->db ? sqlite3_extended_errcode(store->db) : opened;
            std::string reason = store->db ? sqlite3_errmsg(store->db) : "out of memory";
            sqlite3_close(store->db);
            store->db = nullptr;
            if (IsWriteProblem(code))
            {
                return OpenReadOnly(file, ClassifyWriteProblem(file, code));
            }
            throw std::runtime_error("prefs: cannot open " + file.string() + ": " + reason);
        }
        sqlite3_extended_result_codes(store->db, 1);
        // Waits up to 2000 ms for another connection's lock before failing with SQLITE_BUSY.
        sqlite3_busy_timeout(store->db, 2000);
        try
        {
            if (fresh)
            {
                // A new file holds nothing to lose: its header is written without a journal, the
                // switch to the write-ahead log is one more write of it, and the table is the log's
                // first commit, so that the log exists (synced, with its folder) before the first
                // value is saved. Should this be cut short, the next start finds an empty or
                // unreadable file, or the log, and goes on from there.
                Exec(store->db, "PRAGMA synchronous=FULL; PRAGMA journal_mode=OFF; PRAGMA user_version=0");
                UseWal(store->db);
                Exec(store->db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
            }
            else
            {
                Exec(store->db, "PRAGMA synchronous=FULL");
                UseWal(store->db);
                Exec(store->db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
                // A file that cannot be written is opened read-only without a word: say so.
                if (sqlite3_db_readonly(store->db, "main") == 1)
                {
                    sqlite3_close(store->db);
                    store->db = nullptr;
                    return OpenReadOnly(file, WriteProblem::NotWritable);
                }
                store->LoadAll();
            }
            return store;
        }
        catch (const std::runtime_error&)
        {
            int code = sqlite3_extended_errcode(store->db);
            sqlite3_close(store->db);
            store->db = nullptr;
            store->values.clear();
            // SQLITE_BUSY, for one, is neither a write problem nor damage: it is rethrown below
            // and the file stays in place.
            if (!IsUnreadableDatabase(code) && IsWriteProblem(code))
            {
                return OpenReadOnly(file, ClassifyWriteProblem(file, code));
            }
            if (attempt > 0 || !IsUnreadableDatabase(code))
            {
                throw;
            }
            // Never throw away what the player had: keep the unreadable file (and its journal) aside
            // and start a fresh store.
            auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
            std::filesystem::path aside = file;
            aside += ".unreadable-" + std::to_string(seconds);
            std::error_code ignored;
            std::filesystem::rename(file, aside, ignored);
            // SQLite finds a log by the database's name, so both get the same new stem: "p.db" set
            // aside at second 100 becomes "p.db.unreadable-100" and its log
            // "p.db.unreadable-100-wal". Left behind, the old log would sit beside the new
            // database.
            for (const char* suffix : {"-wal", "-shm"})
            {
                std::filesystem::path side = file;
                side += suffix;
                std::filesystem::path sideAside = aside;
                sideAside += suffix;
                std::filesystem::rename(side, sideAside, ignored);
            }
            store->movedAside = aside;
        }
    }
    throw std::runtime_error("prefs: cannot open " + file.string());
}

// Closes without flushing, so Flush must be called first for pending changes to be kept.
PrefsStore::~PrefsStore()
{
    sqlite3_close(db);
}

void PrefsStore::LoadAll()
{
    Statement select(db, "SELECT key, value FROM prefs");
    int rc = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key = keyText ? keyText : "";
        // The value column has no declared type, so SQLite keeps each value in the class it was
        // bound with: a float 2.0 comes back as SQLITE_FLOAT and not as an integer.
        switch (sqlite3_column_type(select.get(), 1))
        {
        case SQLITE_INTEGER:
            values[key] = static_cast<int32_t>(sqlite3_column_int64(select.get(), 1));
            break;
        case SQLITE_FLOAT:
            values[key] = static_cast<float>(sqlite3_column_double(select.get(), 1));
            break;
        case SQLITE_TEXT:
        {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            // The explicit length keeps zero bytes inside the text.
            values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
            break;
        }
        case SQLITE_BLOB:
        {
            auto bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
            // SQLite returns a null pointer for an empty blob; "" with length 0 then gives an
            // empty Blob.
            values[key] = Blob{std::string(bytes != nullptr ? bytes : "",
                                           static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)))};
            break;
        }
        default:
            break; // a stored null is as good as no value
        }
    }
    // Any end other than SQLITE_DONE is an error; without this check a partly read table would
    // pass for the whole store.
    if (rc != SQLITE_DONE)
    {
        throw std::runtime_error(std::string("prefs: ") + sqlite3_errmsg(db));
    }
}

// Applies a change to `values` and records it in `pending`, where nullopt means that the row is to
// be deleted. Only the last change per key is kept: setting "a" to 1 and then to 2 writes one row
// with 2.
void PrefsStore::Put(std::string_view key, std::optional<Value> value)
{
    std::string k(key);
    if (value)
    {
        values[k] = *value;
    }
    else
    {
        values.erase(k);
    }
    pending[k] = std::move(value);
}

void PrefsStore::SetInt(std::string_view key, int32_t value)
{
    Put(key, Value(value));
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    Put(key, Value(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    Put(key, Value(std::string(value)));
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// The stored type must match exactly: a key saved with SetFloat gives nothing here, and no
// conversion is tried.
std::optional<int32_t> PrefsStore::GetInt(std::string_view key) const
{
    const Value* v = Find(key);
    if (v && std::holds_alternative<int32_t>(*v))
    {
        return std::get<int32_t>(*v);
    }
    return std::nullopt;
}

std::optional<float> PrefsStore::GetFloat(std::string_view key) const
{
    const Value* v = Find(key);
    if (v && std::holds_alternative<float>(*v))
    {
        return std::get<float>(*v);
    }
    return std::nullopt;
}

std::optional<std::string> PrefsStore::GetString(std::string_view key) const
{
    const Value* v = Find(key);
    if (v && std::holds_alternative<std::string>(*v))
    {
        return std::get<std::string>(*v);
    }
    return std::nullopt;
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

void PrefsStore::DeleteKey(std::string_view key)
{
    // A key that is neither stored nor pending needs no entry, so deleting it causes no write in
    // Flush.
    if (HasKey(key) || pending.count(std::string(key)))
    {
        Put(key, std::nullopt);
    }
}

bool PrefsStore::MoveKey(std::string_view from, std::string_view to)
{
    const Value* value = Find(from);
    if (value == nullptr)
    {
        return false;
    }
    // Copied first, because the next Put erases the entry that `value` points to. An existing
    // value under `to` is replaced, and moving a key onto itself leaves it as it was.
    Value moved = *value;
    Put(from, std::nullopt);
    Put(to, std::move(moved));
    return true;
}

void PrefsStore::DeleteAll()
{
    values.clear();
    // Earlier changes are covered by the full delete; later ones gather here again and are written
    // after it.
    pending.clear();
    deleteAll = true;
}

bool PrefsStore::Flush(std::string* error)
{
    if (cannotWrite != WriteProblem::None && HasPendingChanges())
    {
        if (error)
        {
            *error = cannotWrite == WriteProblem::DiskFull ? "the disk was full when the store was opened"
                                                           : "the store's folder cannot be written";
        }
        return false;
    }
    // A store without a handle only forgets its pending changes, since `values` already holds
    // them.
    if (!db || !HasPendingChanges())
    {
        if (!db)
        {
            pending.clear();
            deleteAll = false;
        }
        return true;
    }
    try
    {
        // IMMEDIATE takes the write lock at the start, so a lock held elsewhere fails the flush
        // before any row is touched.
        Exec(db, "BEGIN IMMEDIATE");
        try
        {
            // Must come before the upserts: after DeleteAll and SetInt("a", 1), the table holds
            // just "a".
            if (deleteAll)
            {
                Exec(db, "DELETE FROM prefs");
            }
            Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
            Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
            for (const auto& [key, value] : pending)
            {
                sqlite3_stmt* stmt = value ? upsert.get() : remove.get();
                // Both statements are reused for many keys, and SQLite rejects new bindings on a
                // stepped statement until it is reset.
                sqlite3_reset(stmt);
                // SQLITE_STATIC means SQLite does not copy the text. The bytes belong to
                // `pending`, which stays unchanged until the commit is through.
                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (value)
                {
                    if (auto* i = std::get_if<int32_t>(&*value))
                    {
                        sqlite3_bind_int64(stmt, 2, *i);
                    }
                    else if (auto* f = std::get_if<float>(&*value))
                    {
                        // Every float fits a double exactly, so the cast back in LoadAll restores
                        // the same value.
                        sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
                    }
                    else if (auto* b = std::get_if<Blob>(&*value))
                    {
                        // std::string's data() is not null even when empty, so an empty blob is
                        // not bound as NULL, which LoadAll would skip.
                        sqlite3_bind_blob(stmt, 2, b->bytes.data(), static_cast<int>(b->bytes.size()),
                                          SQLITE_STATIC);
                    }
                    else
                    {
                        const auto& s = std::get<std::string>(*value);
                        sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                    }
                }
                if (sqlite3_step(stmt) != SQLITE_DONE)
                {
                    throw std::runtime_error(std::string("prefs: ") + sqlite3_errmsg(db));
                }
            }
            Exec(db, "COMMIT");
        }
        catch (...)
        {
            // Both statements are already finalized by stack unwinding. The rollback's own result
            // is ignored, so the first error is the one reported.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    catch (const std::runtime_error& e)
    {
        if (error)
        {
            *error = e.what();
        }
        // `pending` and `deleteAll` are left as they were, so a later Flush tries the same changes
        // again.
        return false;
    }
    pending.clear();
    deleteAll = false;
    return true;
}

} // namespace Engine
