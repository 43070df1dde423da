/*
 * Reads and writes preferences by passing each call through Store(), which yields the handler's
 * own Engine::PrefsStore and opens it when there is none yet. That opening may have been started
 * earlier by OpenAhead; the result waits in openingAhead, which all handlers share and no lock
 * guards, until Store() takes it through OpenStore. Problems found while opening are reported
 * there, and an opening that throws ends in a store in memory. Setters do not flush; Save does,
 * and it uses the failing flag to log changes of outcome rather than each outcome.
 */
#include "game/foundation/PrefsHandlerPrefs.h"

#include "engine/core/ThreadAside.h"
#include "engine/io/DataFolders.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/StorageNotices.h"

#include <future>
#include <stdexcept>

namespace Utility
{

using Logs::LogType;
using Logs::PlatformLog;

// A given store skips the opening branch of Store(), so its moved-aside or read-only state is not
// reported. A null one leaves the handler as if default-constructed.
PrefsHandlerPrefs::PrefsHandlerPrefs(std::unique_ptr<Engine::PrefsStore> store) : store(std::move(store))
{
}

std::shared_ptr<PrefsHandlerPrefs> PrefsHandlerPrefs::OpenFile(const std::filesystem::path& file)
{
    return std::make_shared<PrefsHandlerPrefs>(Engine::PrefsStore::Open(file));
}

std::shared_ptr<PrefsHandlerPrefs> PrefsHandlerPrefs::InMemory()
{
    return std::make_shared<PrefsHandlerPrefs>(Engine::PrefsStore::InMemory());
}

namespace
{
// A store file being opened ahead, until a handler takes it; a process that ends first lets the
// opening finish.
struct OpeningAhead
{
    std::filesystem::path file;
    std::future<std::unique_ptr<Engine::PrefsStore>> store;
    ~OpeningAhead()
    {
        if (store.valid())
        {
            store.wait();
        }
    }
};
OpeningAhead openingAhead;

std::unique_ptr<Engine::PrefsStore> OpenStore(const std::filesystem::path& file)
{
    // get() leaves the future invalid, so one opening is handed out at most once and later calls
    // open the file themselves. The paths are compared as written, not resolved on disk.
    if (openingAhead.store.valid() && openingAhead.file == file)
    {
        // Blocks until the opening is done and rethrows an exception it stored, which then reaches
        // the catch in Store() just as one from a direct Open would.
        return openingAhead.store.get();
    }
    return Engine::PrefsStore::Open(file);
}
} // namespace

void PrefsHandlerPrefs::OpenAhead(const std::filesystem::path& file)
{
    // An earlier opening that nobody took must finish before its future is replaced; its store is
    // then dropped.
    if (openingAhead.store.valid())
    {
        openingAhead.store.wait();
    }
    openingAhead.file = file;
    // The path is captured by value because the caller's reference may be gone when the other
    // thread runs.
    openingAhead.store = Engine::RunAside([file] { return Engine::PrefsStore::Open(file); });
}

Engine::PrefsStore& PrefsHandlerPrefs::Store()
{
    if (!store)
    {
        auto file = Engine::DataFolders::PrefsFile();
        try
        {
            store = OpenStore(file);
            // Checked separately from CannotWrite(), so one opening can report both a moved-aside
            // file and a write problem.
            if (!store->MovedAsideFile().empty())
            {
                PlatformLog::Write(LogType::Error, "Preferences could not be read; the old file is kept as " +
                                                       store->MovedAsideFile().string());
                StorageNotices::Post("storage_prefs_moved_aside");
            }
            switch (store->CannotWrite())
            {
            case Engine::PrefsStore::WriteProblem::None:
                break;
            case Engine::PrefsStore::WriteProblem::NotWritable:
                PlatformLog::Write(LogType::Error,
                                   file.parent_path().string() +
                                       " cannot be written: the game is loaded, nothing is saved");
                StorageNotices::Post("storage_read_only");
                break;
            case Engine::PrefsStore::WriteProblem::DiskFull:
                PlatformLog::Write(LogType::Error, "The disk of " + file.parent_path().string() +
                                                       " is full: the game is loaded, nothing is saved");
                StorageNotices::Post("storage_disk_full");
                break;
            }
        }
        catch (const std::exception& e)
        {
            // The game still runs; nothing it changes can be kept this session.
            PlatformLog::Write(LogType::Error,
                               std::string(e.what()) + "; preferences are kept in memory only");
            // The store is now set, so this handler does not try the file again.
            store = Engine::PrefsStore::InMemory();
        }
    }
    return *store;
}

void PrefsHandlerPrefs::SetInt(std::string_view key, int32_t value)
{
    Store().SetInt(key, value);
}

int32_t PrefsHandlerPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    // The default stands in only for an empty result: a stored 0 with default 5 gives 0.
    return Store().GetInt(key).value_or(defaultValue);
}

void PrefsHandlerPrefs::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(key, value);
}

float PrefsHandlerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    return Store().GetFloat(key).value_or(defaultValue);
}

void PrefsHandlerPrefs::SetString(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
}

std::string PrefsHandlerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    auto value = Store().GetString(key);
    return value ? *value : std::string(defaultValue);
}

bool PrefsHandlerPrefs::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

void PrefsHandlerPrefs::DeleteKey(std::string_view key)
{
    Store().DeleteKey(key);
}

bool PrefsHandlerPrefs::HasString(std::string_view key)
{
    return Store().HasString(key);
}

bool PrefsHandlerPrefs::MoveKey(std::string_view from, std::string_view to)
{
    return Store().MoveKey(from, to);
}

void PrefsHandlerPrefs::DeleteAll()
{
    Store().DeleteAll();
}

bool PrefsHandlerPrefs::Save()
{
    std::string error;
    if (!Store().Flush(&error))
    {
        // Once per run of failures: a full disk would otherwise write a line at every save.
        if (!failing && Store().CannotWrite() == Engine::PrefsStore::WriteProblem::None)
        {
            PlatformLog::Write(LogType::Error, "Preferences were not saved: " + error);
        }
        // Set even when nothing was logged. Flushes that fail, fail, then succeed on a writable
        // store return false, false, true and log one error and one recovery line.
        failing = true;
        return false;
    }
    if (failing)
    {
        failing = false;
        if (Store().CannotWrite() == Engine::PrefsStore::WriteProblem::None)
        {
            PlatformLog::Write(LogType::Log, "Preferences are saved again");
        }
    }
    return true;
}

} // namespace Utility
