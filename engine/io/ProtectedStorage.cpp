/*
 * Keeps a small string map in a JSON file with owner-only access. The constructor reads the file
 * once into `values`, and Get answers from that map alone. Set and Delete change the map and then
 * have Write save all of it through a temporary file, so each change costs a full rewrite.
 */
#include "engine/io/ProtectedStorage.h"

#include "engine/io/DataFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{

ProtectedStorage::ProtectedStorage(std::filesystem::path path) : file(std::move(path))
{
    // O_NOFOLLOW refuses a symbolic link in the file's place. If opening fails, for example on
    // first use, the storage starts empty.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
    {
        return;
    }
    struct stat info
    {
    };
    // A file that is not ours, or not a plain file, is not read.
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || !S_ISREG(info.st_mode))
    {
        close(fd);
        return;
    }
    // 077 covers all group and other permissions: 0644 & 077 is 044, so the mode is reset to 0600.
    if ((info.st_mode & 077) != 0)
    {
        fchmod(fd, 0600);
    }
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
    {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // With exceptions turned off, bad or empty text gives a discarded value, which is not an
    // object, and the storage stays empty.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        return;
    }
    for (const auto& [key, value] : json.items())
    {
        if (value.is_string())
        {
            values[key] = value.get<std::string>();
        }
    }
}

ProtectedStorage& ProtectedStorage::Default()
{
    // Created on first use; the path is fixed then, so the persistent-data folder has to be set
    // earlier.
    static ProtectedStorage storage(DataFolders::PersistentData() / "protected.json");
    return storage;
}

std::optional<std::string> ProtectedStorage::Get(std::string_view key) const
{
    auto it = values.find(key);
    if (it == values.end())
    {
        return std::nullopt;
    }
    return it->second;
}

bool ProtectedStorage::Set(std::string_view key, std::string_view value, std::string* error)
{
    // Memory changes first and is not restored if writing fails; the next successful write then
    // includes this value.
    values[std::string(key)] = std::string(value);
    return Write(error);
}

bool ProtectedStorage::Delete(std::string_view key, std::string* error)
{
    auto it = values.find(key);
    if (it == values.end())
    {
        return true;
    }
    values.erase(it);
    return Write(error);
}

bool ProtectedStorage::Write(std::string* error)
{
    auto fail = [&](const char* what)
    {
        if (error)
        {
            *error = std::string(what) + " " + file.string() + ": " + std::strerror(errno);
        }
        return false;
    };
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values)
    {
        json[key] = value;
    }
    // Invalid UTF-8 is replaced by a substitute character, where the default setting would throw.
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    // Written to a new owner-only file first and renamed over the old one, so that a crash leaves
    // either the old or the new file and the secret is never readable by others, not even briefly.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // A leftover from an interrupted write would make O_EXCL fail. Creating the file anew also
    // matters because the 0600 mode applies only at creation.
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        return fail("cannot create");
    }
    const char* data = text.data();
    size_t left = text.size();
    // write may take only part of the data: if 600 of 1000 bytes go out, the next round sends the
    // other 400.
    while (left > 0)
    {
        ssize_t n = write(fd, data, left);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            close(fd);
            unlink(temporary.c_str());
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (fsync(fd) != 0 || close(fd) != 0)
    {
        unlink(temporary.c_str());
        return fail("cannot write");
    }
    if (rename(temporary.c_str(), file.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return fail("cannot replace");
    }
    return true;
}

} // namespace Engine
