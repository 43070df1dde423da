#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/content/tables/ItemStack.h"
#include "game/foundation/BufferedEvent.h"
#include "game/state/core/MonoManager.h"
#include "game/state/inventory/CurrencyItem.h"
#include "game/state/inventory/InventoryItem.h"
#include "game/state/inventory/InventoryState.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace State
{

struct SaveState;

// Where every cost is paid and every reward granted: one item per id, the currencies included
// (under "hard", "soft", "orbs" and "Hard", "Soft", "Orbs"). Any id gets a saved item on first use,
// except the empty id, which answers as an item of amount 0 that nothing changes.
class InventoryManager : public MonoManager<InventoryManager>
{
public:
    using ItemStack = Content::Common::ItemStack;

    // The saved items inside the save record.
    InventoryState* state = nullptr;

    // Raised once in the late-update step of a frame in which any item changed.
    static Engine::Event<> InventoryChangedEvent;

    ~InventoryManager() override;

    // Builds the saved items.
    void Init() override;
    // Adds the currency items, which need the currency handlers.
    void Link() override;

    // Builds the saved items from the given record (Init, tests).
    void Build(SaveState& save);

    // The item of an id; an id not yet held first gets a saved item of amount 0.
    Item& GetItem(const std::string& id);
    // Changes the item of `id`, then schedules the inventory notice.
    void ChangeAmount(const std::string& id, int change);
    // Adds a stack, or each stack in order; then schedules the notice.
    void AddAmount(const ItemStack& stack);
    void AddAmount(const std::vector<ItemStack>& stacks);
    // Removes a stack, or each stack in order, without checking that it can be paid.
    void RemoveAmount(const ItemStack& stack);
    void RemoveAmount(const std::vector<ItemStack>& stacks);
    // Whether the item can pay the value or the stack's amount.
    bool CanAfford(const std::string& id, int value);
    bool CanAfford(const ItemStack& stack);
    // Whether every stack on its own can be paid (stacks of one id are not added up).
    bool CanAfford(const std::vector<ItemStack>& stacks);
    // Makes `alias` name the item of `id` (swapping them when only the alias names one); an existing
    // entry is never replaced.
    void RegisterItemAlias(const std::string& id, const std::string& alias);
    // The saved items in creation order (currencies are not among them).
    const std::vector<std::unique_ptr<InventoryItem>>& GetAllItems() const { return itemList; }

private:
    // The empty id's stand-in: amount 0, never changed, never saved.
    class NoItem final : public Item
    {
    public:
        int GetAmount() const override { return 0; }
        void ChangeAmount(int) override {}
        bool CanAfford(int value) const override { return value <= 0; }
    };

    void ScheduleChanged();

    std::unordered_map<std::string, Item*> itemDictionary;
    std::vector<std::unique_ptr<InventoryItem>> itemList;
    std::vector<std::unique_ptr<CurrencyItem>> currencyItems;
    NoItem noItem;
    Engine::Ref<Utility::BufferedEvent> bufferedInventoryChanged;
    Engine::SubscriptionId itemChangedSubscription = 0;
};

} // namespace State
