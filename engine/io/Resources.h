#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Read-only resources by relative path ("Content/ContentStages.json", "sprites/block_red.svg")
// under one resource folder: the build's resource folder by default, or `--resources DIR`.
class Resources
{
public:
    // The folder that relative resource paths are resolved against.
    static const std::filesystem::path& Root();
    // Points every later lookup at another folder (start-up option, tests).
    static void SetRoot(std::filesystem::path root);
    // The full path of a resource; empty when the relative path would leave the root.
    static std::filesystem::path PathOf(std::string_view relativePath);
    // Whether a resource file exists.
    static bool Exists(std::string_view relativePath);
    // The whole text of a resource, or nothing when it is missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};

} // namespace Engine
