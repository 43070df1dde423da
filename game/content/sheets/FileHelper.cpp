/*
 * Reads, replaces, backs up and clears files for the sheet code. WriteAllText is the careful part:
 * it finishes and flushes a temporary file before renaming it over the target. Reading and writing
 * report failures by exception, while DoesFileExist turns them into false.
 */
#include "game/content/sheets/FileHelper.h"

#include "engine/io/DataFolders.h"
#include "game/foundation/PlatformLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace QOV::GoogleDriveAccess
{

namespace fs = std::filesystem;

void FileHelper::WriteAllText(const std::string& path, std::string_view text,
                              std::optional<Utility::DateTime>)
{
    fs::path file(path);
    if (file.has_parent_path())
    {
        fs::create_directories(file.parent_path());
    }
    fs::path temporary = file;
    // The process id keeps two processes from sharing a temporary file. Writes to one path within
    // a process share the name and must not overlap.
    temporary += ".tmp-" + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    auto fail = [&](const char* what)
    {
        // The reason is built first, because close and unlink may change errno.
        std::string reason = std::string(what) + " " + path + ": " + std::strerror(errno);
        if (fd >= 0)
        {
            close(fd);
        }
        unlink(temporary.c_str());
        throw std::runtime_error(reason);
    };
    if (fd < 0)
    {
        fail("cannot create a temporary file for");
    }
    const char* data = text.data();
    size_t left = text.size();
    // A write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the
    // remaining 6.
    while (left > 0)
    {
        ssize_t n = write(fd, data, left);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            fail("cannot write");
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (fsync(fd) != 0)
    {
        fail("cannot write");
    }
    int closed = close(fd);
    // Marks the descriptor as gone even when close failed, so that `fail` does not close it twice.
    fd = -1;
    if (closed != 0)
    {
        fail("cannot write");
    }
    if (rename(temporary.c_str(), file.c_str()) != 0)
    {
        fail("cannot replace");
    }
}

std::string FileHelper::ReadAllText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileHelper::DoesFileExist(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileHelper::ClearDirectory(const std::string& path)
{
    for (const auto& entry : fs::directory_iterator(path))
    {
        fs::remove_all(entry.path());
    }
    return true;
}

void FileHelper::BackupFile(const std::string& path)
{
    fs::path file(path);
    if (!DoesFileExist(path))
    {
        return;
    }
    // The folder is dropped: "a/data.tsv" is copied to "data_backup.tsv", so equal names from
    // different folders share one backup.
    fs::path backup = file.stem().string() + "_backup" + file.extension().string();
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing);
}

std::string FileHelper::GetRelativeEditorPath(const std::string& path)
{
    std::string data = Engine::DataFolders::ApplicationData().string();
    // An empty data path would match every path, so it is excluded. With "/data/app",
    // "/data/app/x.tsv" becomes "Assets/x.tsv".
    if (!data.empty() && path.rfind(data, 0) == 0)
    {
        return "Assets" + path.substr(data.size());
    }
    return path;
}

std::string FileHelper::GetEditorAssetPath(std::string_view)
{
    Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                      GetTag() + "Attempting to get editor asset path outside of editor");
    return "";
}

} // namespace QOV::GoogleDriveAccess
