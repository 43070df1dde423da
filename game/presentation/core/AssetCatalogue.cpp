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
    std::vector<std::pair<std::string, AssetCatalogue::Loader>> labelled;
};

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

void AssetCatalogue::AddLabelled(std::string label, Loader loader)
{
    Catalogue().labelled.emplace_back(std::move(label), std::move(loader));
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
    for (const auto& [name, loader] : Catalogue().labelled)
    {
        if (name == label && loader)
        {
            loaders.push_back(loader);
        }
    }
    return loaders;
}

void AssetCatalogue::Clear()
{
    Catalogue() = Entries{};
}

} // namespace Presentation
