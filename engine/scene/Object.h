#pragma once

#include <cstdint>

namespace Engine
{

// The base of everything reachable through a weak handle (Ref): nodes, components, scenes. Each
// object takes a slot in one handle table with a generation that changes when the object goes, so
// a handle to a gone object reads as null. Main thread only.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The object's slot in the handle table.
    std::uint32_t HandleIndex() const { return handleIndex; }
    // The generation its handles carry.
    std::uint32_t HandleGeneration() const { return handleGeneration; }

    // The live object of a handle, or null when it has gone.
    static Object* Lookup(std::uint32_t index, std::uint32_t generation);

protected:
    // Makes every handle to this object read as null from now on (done at the latest by ~Object).
    void ReleaseHandle();

private:
    std::uint32_t handleIndex = 0;
    std::uint32_t handleGeneration = 0;
};

} // namespace Engine
