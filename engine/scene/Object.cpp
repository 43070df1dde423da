/*
 * Gives each object a slot in a shared table and checks handles against it. Construction reuses a
 * freed slot or appends one; release clears the slot and raises its generation before the slot is
 * offered again, so Lookup can tell an old handle from a new one.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace Engine
{

namespace
{
struct HandleTable
{
    struct Slot
    {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table()
{
    // Never destroyed: handles may be read while other statics are torn down.
    static HandleTable* table = new HandleTable;
    return *table;
}
} // namespace

Object::Object()
{
    HandleTable& table = Table();
    if (table.freeSlots.empty())
    {
        handleIndex = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    else
    {
        handleIndex = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.slots[handleIndex].object = this;
    handleGeneration = table.slots[handleIndex].generation;
}

Object::~Object()
{
    ReleaseHandle();
}

void Object::ReleaseHandle()
{
    // Zero means the slot was already given back, so a derived destructor can release early and
    // the call from ~Object then does nothing.
    if (handleGeneration == 0)
    {
        return;
    }
    HandleTable& table = Table();
    auto& slot = table.slots[handleIndex];
    slot.object = nullptr;
    // Generation 0 marks "no object", so it is skipped when the counter wraps.
    if (++slot.generation == 0)
    {
        slot.generation = 1;
    }
    // If slot 5 was at generation 1, it is now at 2, so the handle (5, 1) still reads as null
    // after another object takes slot 5.
    table.freeSlots.push_back(handleIndex);
    handleGeneration = 0;
}

Object* Object::Lookup(std::uint32_t index, std::uint32_t generation)
{
    HandleTable& table = Table();
    if (generation == 0 || index >= table.slots.size())
    {
        return nullptr;
    }
    const auto& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

} // namespace Engine
