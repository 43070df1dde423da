/*
 * Holds loader functions in one process-wide store that the Add methods fill and the asset
 * registry reads. Adding a list never runs its loader: LoadResource runs the one it finds, while
 * Labelled hands out copies for the caller to run.
 */
#include "game/presentation/core/AssetCatalogue.h"

#include <map>
#include <utility>

namespace Presentation
{

namespace
{
struct Entries
{
    std::map<std::string, AssetCatalogue::Loader, std::less<>> resources;
    struct Labelled
    {
        std::string label;
        AssetCatalogue::Loader loader;
        std::string key;
    };
    // A vector because order matters: the registry keeps the first asset it meets under an id, so
    // earlier lists win.
    std::vector<Labelled> labelled;
};

// Constructed on the first call, so code that adds lists during static initialisation finds it
// ready.
Entries& Catalogue()
{
    static Entries entries;
    return entries;
}
} // namespace

void AssetCatalogue::AddResource(std::string path, Loader loader)
{
    Catalogue().resources[std::move(path)] = std::move(loader);
}

void AssetCatalogue::AddLabelled(std::string label, Loader loader, std::string key)
{
    auto& labelled = Catalogue().labelled;
    if (!key.empty())
    {
        for (auto& entry : labelled)
        {
            if (entry.key == key)
            {
                // Overwriting in place keeps the list's position, and with it its precedence, even
                // if the label changes.
                entry.label = std::move(label);
                entry.loader = std::move(loader);
                return;
            }
        }
    }
    labelled.push_back({std::move(label), std::move(loader), std::move(key)});
}

std::shared_ptr<const AssetList> AssetCatalogue::LoadResource(std::string_view path)
{
    auto found = Catalogue().resources.find(path);
    if (found == Catalogue().resources.end() || !found->second)
    {
        return nullptr;
    }
    return found->second();
}

std::vector<AssetCatalogue::Loader> AssetCatalogue::Labelled(std::string_view label)
{
    std::vector<Loader> loaders;
    for (const auto& entry : Catalogue().labelled)
    {
        if (entry.label == label && entry.loader)
        {
            loaders.push_back(entry.loader);
        }
    }
    return loaders;
}

void AssetCatalogue::Clear()
{
    Catalogue() = Entries{};
}

} // namespace Presentation
