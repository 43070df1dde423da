/*
 * Keeps one map from id to item, through which saved items and currencies are read, paid and
 * granted alike. Build fills it from the save record and Link then adds the currencies, so a
 * further Build drops them until Link runs again. The map holds bare pointers, while two lists own
 * the items. Lookup creates missing items, and an amount change made here ends by scheduling a
 * buffered notice, so many changes in a frame reach listeners as one event.
 */
#include "game/state/inventory/InventoryManager.h"

#include "game/foundation/EnumInfo.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/currency/AmountMath.h"
#include "game/state/currency/CurrencyManager.h"

#include <cctype>

namespace State
{

Engine::Event<> InventoryManager::InventoryChangedEvent;

InventoryManager::~InventoryManager()
{
    // The event is static and the handler captures this manager, so it must not stay subscribed
    // afterwards.
    InventoryItem::AmountChangedEvent.Unsubscribe(itemChangedSubscription);
}

void InventoryManager::Init()
{
    Build(SaveManager::Instance()->state());
}

void InventoryManager::Build(SaveState& save)
{
    if (!save.inventoryState)
    {
        save.inventoryState = std::make_shared<InventoryState>();
    }
    state = save.inventoryState.get();
    itemDictionary.clear();
    itemList.clear();
    currencyItems.clear();
    for (size_t i = 0; i < state->items.size(); ++i)
    {
        // The item stores the index, not an address, so it stays valid when the saved vector grows
        // and reallocates.
        auto item = std::make_unique<InventoryItem>(*state, i);
        // A saved list holding one id twice keeps the first entry reachable, as a lookup would.
        itemDictionary.emplace(state->items[i].id, item.get());
        itemList.push_back(std::move(item));
    }
    if (!bufferedInventoryChanged)
    {
        bufferedInventoryChanged = Utility::BufferedEvent::Create(GetNode(), "InventoryChangedEvent",
                                                                  [] { InventoryChangedEvent.Raise(); });
    }
    // Unsubscribing first keeps a repeated Build from leaving two handlers, each scheduling the
    // notice.
    InventoryItem::AmountChangedEvent.Unsubscribe(itemChangedSubscription);
    itemChangedSubscription = InventoryItem::AmountChangedEvent.Subscribe([this] { ScheduleChanged(); });
}

void InventoryManager::Link()
{
    auto* currencies = CurrencyManager::Instance();
    for (auto type : {Content::CurrencyType::Hard, Content::CurrencyType::Soft, Content::CurrencyType::Orbs})
    {
        auto item = std::make_unique<CurrencyItem>(currencies->Handle(type));
        std::string name(Utility::EnumName(type));
        std::string lower = name;
        for (auto& c : lower)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The currency names always reach the currencies: a saved item that carries one of them
        // (which no code creates) stays in the record but no longer hides the currency.
        itemDictionary[name] = item.get();
        // RegisterItemAlias never replaces an entry, so a saved item under the lower-case name
        // must go first for the alias to take.
        itemDictionary.erase(lower);
        RegisterItemAlias(name, lower);
        currencyItems.push_back(std::move(item));
    }
}

Item& InventoryManager::GetItem(const std::string& id)
{
    if (id.empty())
    {
        return noItem;
    }
    auto found = itemDictionary.find(id);
    if (found != itemDictionary.end())
    {
        return *found->second;
    }
    state->items.push_back({id, 0});
    auto item = std::make_unique<InventoryItem>(*state, state->items.size() - 1);
    auto* raw = item.get();
    itemDictionary.emplace(id, raw);
    itemList.push_back(std::move(item));
    return *raw;
}

void InventoryManager::ChangeAmount(const std::string& id, int change)
{
    GetItem(id).ChangeAmount(change);
    // A currency item raises no AmountChangedEvent of its own, so the notice is scheduled here
    // too.
    ScheduleChanged();
}

void InventoryManager::AddAmount(const ItemStack& stack)
{
    GetItem(stack.id).ChangeAmount(stack.amount);
    ScheduleChanged();
}

void InventoryManager::AddAmount(const std::vector<ItemStack>& stacks)
{
    for (const auto& stack : stacks)
    {
        AddAmount(stack);
    }
}

void InventoryManager::RemoveAmount(const ItemStack& stack)
{
    // Negation saturates because the lowest int has no positive counterpart.
    GetItem(stack.id).ChangeAmount(NegateSaturated(stack.amount));
    ScheduleChanged();
}

void InventoryManager::RemoveAmount(const std::vector<ItemStack>& stacks)
{
    for (const auto& stack : stacks)
    {
        RemoveAmount(stack);
    }
}

bool InventoryManager::CanAfford(const std::string& id, int value)
{
    // Even this query goes through GetItem, so asking about an unknown, non-empty id adds an entry
    // of 0 to the save record.
    return GetItem(id).CanAfford(value);
}

bool InventoryManager::CanAfford(const ItemStack& stack)
{
    return GetItem(stack.id).CanAfford(stack.amount);
}

bool InventoryManager::CanAfford(const std::vector<ItemStack>& stacks)
{
    for (const auto& stack : stacks)
    {
        // With 10 held, two stacks of 6 of that id both pass, though paying both leaves -2.
        if (!CanAfford(stack))
        {
            return false;
        }
    }
    return true;
}

void InventoryManager::RegisterItemAlias(const std::string& id, const std::string& alias)
{
    auto item = itemDictionary.find(id);
    if (item == itemDictionary.end())
    {
        auto other = itemDictionary.find(alias);
        if (other == itemDictionary.end())
        {
            return;
        }
        // The alias is known to exist here, so the swapped call goes no deeper than one level.
        RegisterItemAlias(alias, id);
        return;
    }
    if (itemDictionary.contains(alias))
    {
        return;
    }
    itemDictionary.emplace(alias, item->second);
}

void InventoryManager::ScheduleChanged()
{
    if (auto* notice = bufferedInventoryChanged.Get())
    {
        notice->ScheduleCall();
    }
}

} // namespace State
