/*
 * Reads a JSON list of assets and loads those with a given label. Parse checks and stores the
 * entries, WithLabel selects from them, and LoadAllAsync reads the selected files on a worker
 * thread. Each text returns through MainThread::Post, while the coroutine waits until all have
 * been handed over.
 */
#include "engine/io/AssetCatalogue.h"

#include "engine/core/MainThread.h"
#include "engine/core/Waits.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Engine
{

bool AssetCatalogue::Parse(std::string_view json, std::string& error)
{
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array())
    {
        error = "the catalogue must be an object with an \"assets\" list";
        return false;
    }
    // Entries gather in a local list, so a bad asset halfway through leaves the current catalogue
    // untouched.
    std::vector<CatalogueEntry> parsed;
    for (size_t i = 0; i < doc["assets"].size(); ++i)
    {
        const auto& a = doc["assets"][i];
        const std::string where = "asset " + std::to_string(i) + ": ";
        if (!a.is_object() || !a.contains("address") || !a["address"].is_string() ||
            a["address"].get<std::string>().empty())
        {
            error = where + "needs an \"address\"";
            return false;
        }
        CatalogueEntry e;
        e.address = a["address"].get<std::string>();
        if (Resources::PathOf(e.address).empty())
        {
            error = where + "the address leaves the resource folder";
            return false;
        }
        if (a.contains("type"))
        {
            if (!a["type"].is_string())
            {
                error = where + "\"type\" must be a text";
                return false;
            }
            e.type = a["type"].get<std::string>();
        }
        if (a.contains("labels"))
        {
            if (!a["labels"].is_array())
            {
                error = where + "\"labels\" must be a list of texts";
                return false;
            }
            for (const auto& l : a["labels"])
            {
                if (!l.is_string())
                {
                    error = where + "\"labels\" must be a list of texts";
                    return false;
                }
                e.labels.push_back(l.get<std::string>());
            }
        }
        parsed.push_back(std::move(e));
    }
    entries = std::move(parsed);
    return true;
}

bool AssetCatalogue::LoadManifest(std::string_view resourcePath, std::string& error)
{
    const auto text = Resources::ReadText(resourcePath);
    if (!text)
    {
        error = std::string(resourcePath) + ": missing or unreadable";
        return false;
    }
    if (!Parse(*text, error))
    {
        // Puts the path before Parse's reason, giving for example `<path>: asset 2: needs an
        // "address"`.
        error = std::string(resourcePath) + ": " + error;
        return false;
    }
    return true;
}

std::vector<CatalogueEntry> AssetCatalogue::WithLabel(std::string_view label, std::string_view type) const
{
    std::vector<CatalogueEntry> out;
    for (const auto& e : entries)
        if ((type.empty() || e.type == type) && std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end())
            out.push_back(e);
    return out;
}

Task<size_t> AssetCatalogue::LoadAllAsync(std::string label, std::string type, Handler onLoaded,
                                          CancellationToken token) const
{
    // What the worker and the main thread share; the worker only reads files and posts.
    struct Shared
    {
        std::vector<CatalogueEntry> wanted;
        std::atomic<size_t> handed{0};
        // Atomic because the worker reads it while the main thread may set it.
        std::atomic<bool> stop{false};
        // Needs no atomic: the worker never touches it, only the posted actions and the coroutine
        // do.
        size_t loaded = 0;
    };
    // Shared ownership, because the detached worker and actions already posted can outlive a
    // cancelled coroutine.
    auto shared = std::make_shared<Shared>();
    // These are copies, so parsing another manifest during the load does not affect it. The list
    // stays unchanged once the worker starts, which lets both threads read it without a lock.
    shared->wanted = WithLabel(label, type);
    std::thread([shared, onLoaded] {
        for (size_t i = 0; i < shared->wanted.size() && !shared->stop; ++i)
        {
            std::optional<std::string> text = Resources::ReadText(shared->wanted[i].address);
            MainThread::Post([shared, onLoaded, i, text = std::move(text)] {
                // Tested again here, since the action may have been queued before the
                // cancellation.
                if (shared->stop)
                    return;
                if (text)
                    ++shared->loaded;
                if (onLoaded)
                    onLoaded(shared->wanted[i], text ? &*text : nullptr);
                // Counts unreadable files too, and only after the callback has returned. With
                // three assets and one missing file, `handed` reaches 3 and ends the wait, while
                // `loaded` is 2.
                ++shared->handed;
            });
        }
    }).detach();
    // The wait is a named object, not a temporary of the co_await expression: g++ 12 destroys
    // such temporaries twice when they hold captures.
    WaitUntil allHanded([shared] { return shared->handed == shared->wanted.size(); }, std::move(token));
    try
    {
        // With no matching asset the condition is 0 == 0, so the wait ends at its first check.
        co_await allHanded;
    }
    catch (...)
    {
        shared->stop = true; // cancelled: whatever is still on its way is dropped
        throw;
    }
    co_return shared->loaded;
}

} // namespace Engine
