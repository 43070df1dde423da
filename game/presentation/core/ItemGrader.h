#pragma once

#include "game/content/tables/ItemStack.h"

#include <map>
#include <string>
#include <string_view>

namespace Presentation::Generic
{

// Orders rewards: heroes (grade 2) before weapons (grade 1) before everything else (grade 0). Screens
// sort reward lists by descending grade with a stable sort.
class ItemGrader
{
public:
    // The grader, built from the hero and weapon content on first use.
    static ItemGrader& Instance();
    // Compares the grades of two stacks; the same stack is 0, a null `y` sorts `x` later, a null `x` earlier.
    int Compare(const Content::Common::ItemStack* x, const Content::Common::ItemStack* y) const;
    // The grade of an item id, 0 for an unlisted one.
    int GetSortOrder(std::string_view id) const;

private:
    ItemGrader();
    std::map<std::string, int, std::less<>> sortOrder;
};

} // namespace Presentation::Generic
