#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// One asset of the catalogue: its resource path, its type and its labels.
struct CatalogueEntry
{
    std::string address;
    std::string type;
    std::vector<std::string> labels;
};

// The catalogue of loadable assets, read from a JSON manifest in the resource folder:
//   {"assets": [{"address": "lists/sprites.json", "type": "AssetList", "labels": ["AssetManager"]}]}
// Assets are found by label (and type) and loaded asynchronously: the files are read on a worker
// thread and each one is handed to the main thread, in catalogue order, as it arrives.
class AssetCatalogue
{
public:
    // Reads a manifest's text; false with a reason when it is not a valid catalogue (the
    // catalogue is then left as it was).
    bool Parse(std::string_view json, std::string& error);
    // Reads the manifest at a resource path; false with a reason when it is missing or invalid.
    bool LoadManifest(std::string_view resourcePath, std::string& error);
    // Every entry that carries a label (and has the type, unless the type is empty), in order.
    std::vector<CatalogueEntry> WithLabel(std::string_view label, std::string_view type = {}) const;
    const std::vector<CatalogueEntry>& Entries() const { return entries; }

    // What a load reports for one asset: its entry and text, or its entry and no text when the
    // file could not be read.
    using Handler = std::function<void(const CatalogueEntry& entry, const std::string* text)>;
    // Loads every asset with a label (and type) and hands each to `onLoaded` on the main thread;
    // completes with the number read successfully once all have been handed over. Cancelling
    // stops the hand-over (the task ends as cancelled).
    Task<size_t> LoadAllAsync(std::string label, std::string type, Handler onLoaded,
                              CancellationToken token = {}) const;

private:
    std::vector<CatalogueEntry> entries;
};

} // namespace Engine
