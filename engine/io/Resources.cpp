/*
 * Finds and reads files below one root folder held in a single static path. Exists and ReadText
 * both go through PathOf, which answers an empty path for a name it refuses, and they treat that
 * as a missing file.
 */
#include "engine/io/Resources.h"

#include <fstream>
#include <sstream>

namespace Engine
{

namespace
{
std::filesystem::path& RootSlot()
{
#ifdef RC_DEFAULT_RESOURCE_DIR
    static std::filesystem::path root = RC_DEFAULT_RESOURCE_DIR;
#else
    static std::filesystem::path root = "resources";
#endif
    return root;
}
} // namespace

const std::filesystem::path& Resources::Root()
{
    return RootSlot();
}

void Resources::SetRoot(std::filesystem::path root)
{
    RootSlot() = std::move(root);
}

std::filesystem::path Resources::PathOf(std::string_view relativePath)
{
    std::filesystem::path relative{std::string(relativePath)};
    // Joining an absolute path with operator/ would discard the root, so it is refused first.
    if (relative.is_absolute())
    {
        return {};
    }
    // A resource path never climbs out of the resource folder.
    for (const auto& part : relative.lexically_normal())
    {
        if (part == "..")
        {
            return {};
        }
    }
    return Root() / relative;
}

bool Resources::Exists(std::string_view relativePath)
{
    auto path = PathOf(relativePath);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath)
{
    auto path = PathOf(relativePath);
    if (path.empty())
    {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not set this flag, so it gives an empty string and not nullopt.
    if (in.bad())
    {
        return std::nullopt;
    }
    return text.str();
}

} // namespace Engine
