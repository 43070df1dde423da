#pragma once

#include "game/presentation/core/AssetList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Presentation
{

// Where the asset registry finds its lists: built-in lists by resource path, and further lists by
// catalogue label. The game's art, sound and template modules add their lists here before start-up.
class AssetCatalogue
{
public:
    using Loader = std::function<std::shared_ptr<const AssetList>()>;

    // Adds a list under a resource path (a later list under the same path replaces it).
    static void AddResource(std::string path, Loader loader);
    // Adds a list under a label, after the lists already there; a list added again under the same
    // non-empty key replaces the earlier one in its place.
    static void AddLabelled(std::string label, Loader loader, std::string key = {});
    // The list at a resource path, or null when none is there.
    static std::shared_ptr<const AssetList> LoadResource(std::string_view path);
    // The loaders of every list with a label, in the order added.
    static std::vector<Loader> Labelled(std::string_view label);
    // Forgets every list (tests).
    static void Clear();
};

} // namespace Presentation
