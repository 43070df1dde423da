/*
 * Turns each chest row into a ChestData and moves the list to and from packaged JSON. Parse
 * derives what the sheet does not state directly: ReadKind splits one type text into a kind and a
 * colour, the cost comes from one of two columns, and the advert flags follow from cooldown and
 * kind. The steps for a row build on each other, so id, kind and cooldown are set before the
 * values that use them.
 */
#include "game/content/tables/ContentChests.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ContentUtils.h"
#include "game/content/tables/CurrencyType.h"
#include "game/content/tables/GameConstants.h"
#include "game/content/tables/ReadingRules.h"

namespace Content
{

template <typename V> void VisitFields(V& visit, ContentChests::ChestData& chest)
{
    visit("id", chest.id);
    visit("name", chest.name);
    visit("desc", chest.desc);
    visit("type", chest.type);
    visit("tier", chest.tier);
    visit("color", chest.color);
    visit("cooldownHours", chest.cooldownHours);
    visit("cost", chest.cost);
    visit("staticRewards", chest.staticRewards);
    visit("randomRewards", chest.randomRewards);
    visit("canBuyWithAd", chest.canBuyWithAd);
    visit("canDoubleWithAd", chest.canDoubleWithAd);
}

namespace
{

// Looks the type text up by exact match and sets both kind and colour: "ChRed" gives Hot and Red,
// "ChHero" gives Hot and Colorless. A text outside the table does not fail the import; the chest
// is kept with the kind chosen at the end.
void ReadKind(const std::string& type, const std::string& id, ContentChests::ChestData& chest)
{
    using T = ContentChests::ChestType;
    struct Kind
    {
        std::string_view name;
        T type;
        BlockColor color;
    };
    static constexpr Kind kinds[] = {
        {"ChGlobal", T::Normal, BlockColor::Colorless},
        {"ChHero", T::Hot, BlockColor::Colorless},
        {"ChRed", T::Hot, BlockColor::Red},
        {"ChBlue", T::Hot, BlockColor::Blue},
        {"ChCyan", T::Hot, BlockColor::Cyan},
        {"ChGreen", T::Hot, BlockColor::Green},
        {"ChPurple", T::Hot, BlockColor::Purple},
        {"ChYellow", T::Hot, BlockColor::Yellow},
    };
    chest.color = BlockColor::Colorless;
    for (const auto& kind : kinds)
    {
        if (type == kind.name)
        {
            chest.type = kind.type;
            chest.color = kind.color;
            return;
        }
    }
    // rfind with position 0 matches only at the start of the id. An empty type with id "tut1"
    // gives Tutorial; an empty type with id "daily", or an unknown type with id "tut1", gives
    // Invalid.
    chest.type = type.empty() && id.rfind("tut", 0) == 0 ? T::Tutorial : T::Invalid;
}

} // namespace

void ContentChests::Parse(const SheetSource& sheets)
{
    using namespace Reading;
    using D = ChestDef;
    using namespace Constants::GameConstants;
    // Cleared first because rows are appended, so a second Parse does not add the chests twice.
    data.clear();

    const std::string file(Sheet);
    auto sheet = sheets.Read(file);
    ForEachRow(file, sheet,
               [&](const Row& row)
               {
                   ChestData chest;
                   chest.id = row[D::id];
                   chest.name = row[D::name_id];
                   chest.desc = row[D::desc_id];
                   ReadKind(row[D::type], chest.id, chest);
                   chest.tier = OptionalInteger(row[D::tier]).value_or(0);
                   auto cooldown = OptionalInteger(row[D::cooldown]);
                   chest.cooldownHours = cooldown.value_or(0);

                   // Soft takes precedence whenever its cell holds a number, even 0: with soft 0
                   // and orbs 5 the cost is 0 soft and the orbs cell is not read. With neither,
                   // `cost` stays unset.
                   if (auto soft = OptionalInteger(row[D::cost_soft]))
                   {
                       chest.cost =
                           Common::ItemStack(CurrencyTypeExtensions::ToItemId(CurrencyType::Soft), *soft);
                   }
                   else if (auto orbs = OptionalInteger(row[D::cost_orbs]))
                   {
                       chest.cost =
                           Common::ItemStack(CurrencyTypeExtensions::ToItemId(CurrencyType::Orbs), *orbs);
                   }

                   // Each entry gives an item id, an optional amount and a third id, which is
                   // empty for the two currencies and the random hero or weapon id for the others.
                   // The result comes back already split into static and random rewards.
                   auto rewards = Common::ContentUtils::GetRewards({
                       {CurrencyTypeExtensions::ToItemId(CurrencyType::Soft),
                        OptionalInteger(row[D::reward_soft]), ""},
                       {CurrencyTypeExtensions::ToItemId(CurrencyType::Hard),
                        OptionalInteger(row[D::reward_hard]), ""},
                       {row[D::reward_hero], OptionalInteger(row[D::reward_hero_amount]),
                        std::string(Items::RandomHeroId)},
                       {row[D::reward_eq], OptionalInteger(row[D::reward_eq_amount]),
                        std::string(Items::RandomWeaponId)},
                   });
                   chest.staticRewards = std::move(rewards.staticRewards);
                   chest.randomRewards = std::move(rewards.randomRewards);
                   // The two flags are never both true. A cooldown of 24 allows buying with an
                   // advert but not doubling; a cooldown of 0 or an empty cell does the reverse,
                   // except that a tutorial chest gets neither.
                   chest.canBuyWithAd = chest.cooldownHours > 0;
                   chest.canDoubleWithAd = chest.cooldownHours <= 0 && chest.type != ChestType::Tutorial;
                   data.push_back(std::move(chest));
               });
}

std::string ContentChests::ToPackagedJson() const
{
    // The visitor takes its target by mutable reference, so that one VisitFields can serve both
    // directions; this const method therefore has to cast, and relies on the writer only reading.
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<std::vector<ChestData>&>(data)); });
}

bool ContentChests::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

} // namespace Content
