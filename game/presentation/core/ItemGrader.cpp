/*
 * Grades items from a map filled once from the hero and weapon content. The map is built on the
 * first Instance call and not refreshed, so the content must be loaded before then or its ids stay
 * at grade 0.
 */
#include "game/presentation/core/ItemGrader.h"

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentWeapons.h"

namespace Presentation::Generic
{

ItemGrader& ItemGrader::Instance()
{
    static ItemGrader grader;
    return grader;
}

ItemGrader::ItemGrader()
{
    if (const auto* heroes = Content::ContentHeroes::Instance())
    {
        for (const auto& hero : heroes->data)
        {
            sortOrder[hero.id] = 2;
        }
    }
    // An id that is both a hero and a weapon ends as a weapon.
    if (const auto* weapons = Content::ContentWeapons::Instance())
    {
        for (const auto& weapon : weapons->data)
        {
            sortOrder[weapon.id] = 1;
        }
    }
}

int ItemGrader::GetSortOrder(std::string_view id) const
{
    auto found = sortOrder.find(id);
    return found == sortOrder.end() ? 0 : found->second;
}

int ItemGrader::Compare(const Content::Common::ItemStack* x, const Content::Common::ItemStack* y) const
{
    // Two null pointers also end here, so below at most one is null.
    if (x == y)
    {
        return 0;
    }
    if (y == nullptr)
    {
        return 1;
    }
    if (x == nullptr)
    {
        return -1;
    }
    const int a = GetSortOrder(x->id);
    const int b = GetSortOrder(y->id);
    // A hero against a weapon is 2 against 1 and gives 1; equal grades give 0 whatever the ids.
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace Presentation::Generic
