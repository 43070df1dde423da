#pragma once

#include "engine/core/Task.h"
#include "game/content/tables/BlockStatus.h"

#include <map>
#include <string>
#include <string_view>

namespace Presentation::Generic
{

// The inline sprite tags of rich text: the fixed tags, the table from item id to tag (built once the
// start-up's Assets phase has ended), and tags wrapped with a size and a vertical offset.
class InlineSpriteTag
{
public:
    static constexpr std::string_view Ad = "<sprite name=ad>";
    static constexpr std::string_view Life = "<sprite name=life>";
    static constexpr std::string_view Shard = "<sprite name=shard>";
    static constexpr std::string_view Stamina = "<sprite name=stamina>";
    static constexpr std::string_view Time = "<sprite name=time>";

    // Starts the build of the item table; returns at once.
    static void Init();
    // The item's tag, or empty (also before the build).
    static std::string GetItem(std::string_view id);
    // The item's tag scaled by `tagSize` and lowered to sit on the line, or empty.
    static std::string GetItem(std::string_view id, float tagSize);
    // The tag of a block status, or empty for None, Rock and Stamina.
    static std::string_view GetStatus(Content::BlockStatus status);
    // Builds the item table from the content now (the build's work after Assets).
    static void BuildTable();
    // Empties the table (tests).
    static void Clear();

private:
    static Engine::Task<> BuildAsync();
    static std::map<std::string, std::string, std::less<>>& ItemTags();
};

} // namespace Presentation::Generic
