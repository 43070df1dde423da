#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Small secrets (access tokens and their expiry) in one file that only its owner may read or write
// (mode 0600), "protected.json" in the persistent-data folder by default. Values are never logged;
// error messages name the file, never a value.
class ProtectedStorage
{
public:
    // The storage in the given file; reads it now when it exists and belongs to this user.
    explicit ProtectedStorage(std::filesystem::path file);
    // The storage in the persistent-data folder.
    static ProtectedStorage& Default();

    // The value under a key, or nothing.
    std::optional<std::string> Get(std::string_view key) const;
    // Stores a value and writes the file at once; false (with a reason) when the write fails.
    bool Set(std::string_view key, std::string_view value, std::string* error = nullptr);
    // Removes a key and writes the file at once.
    bool Delete(std::string_view key, std::string* error = nullptr);

private:
    bool Write(std::string* error);

    std::filesystem::path file;
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace Engine
