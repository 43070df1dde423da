#pragma once

#include "engine/io/Resources.h"
#include "game/content/tables/SheetSource.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Content
{

// The base of a read-only content table T (T names itself: CRTP). The import step parses the
// sheets into a table and writes it as the packaged resource "Content/<T>.json"; at run time
// Instance() loads that resource on first use, and the table never changes afterwards.
// T provides `static constexpr std::string_view TypeName`, `Parse`, and the packaged form:
// `std::string ToPackagedJson() const` and `bool FromPackagedJson(std::string_view)`.
template <typename T> class ContentScriptable
{
public:
    // Display flag for authoring tools; no game logic reads it.
    bool showData = false;

    virtual ~ContentScriptable() = default;

    // Fills the table's records from its sheets; throws ImportError on a failure.
    virtual void Parse(const SheetSource& sheets) = 0;

    // This table after parsing the sheets (the import step's entry).
    T& LoadAndParse(const SheetSource& sheets)
    {
        Parse(sheets);
        return static_cast<T&>(*this);
    }

    // The loaded table; loads the packaged resource on the first access. Null when the resource
    // is missing or does not read (the next access tries again).
    static const T* Instance()
    {
        auto& slot = Slot();
        if (!slot)
        {
            slot = LoadPackaged();
        }
        return slot.get();
    }

    // "Content/" + the table's type name.
    static std::string GetPath() { return "Content/" + std::string(T::TypeName); }
    // The packaged file of the table, relative to the resource folder.
    static std::string GetResourceFile() { return GetPath() + ".json"; }

    // The table read from packaged text; null when the text does not read as this table.
    static std::unique_ptr<T> FromPackaged(std::string_view text)
    {
        auto table = std::make_unique<T>();
        if (!table->FromPackagedJson(text))
        {
            return nullptr;
        }
        return table;
    }

    // Forgets the loaded table, so that the next access loads it again (tests, resource folder changes).
    static void Unload() { Slot().reset(); }

    // Sets the display flag.
    void ShowData() { showData = true; }
    // Clears the display flag.
    void HideData() { showData = false; }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }

    static std::unique_ptr<T> LoadPackaged()
    {
        auto text = Engine::Resources::ReadText(GetResourceFile());
        if (!text)
        {
            return nullptr;
        }
        auto table = FromPackaged(*text);
#ifdef DEBUG_LOG
        if (!table)
        {
            std::cerr << "Content table " << GetResourceFile() << " does not read\n";
        }
#endif
        return table;
    }
};

} // namespace Content
