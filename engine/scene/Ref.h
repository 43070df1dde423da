#pragma once

#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine
{

// A generation-checked weak handle to a node, component or scene: it reads as null once the object
// has been destroyed and never dangles. Keep Refs, not pointers, to objects you do not own.
//
//   Engine::Ref<Window> window = &popup;      // or Engine::Ref<Window>(popup)
//   if (Window* w = window.Get()) { w->Close(); }
template <typename T> class Ref
{
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Engine::Object");

public:
    // A null handle.
    Ref() = default;
    // A null handle.
    Ref(std::nullptr_t) {}
    // A handle to `object` (null when `object` is null).
    Ref(T* object)
    {
        if (object)
        {
            index = object->HandleIndex();
            generation = object->HandleGeneration();
        }
    }
    // A handle to `object`.
    Ref(T& object) : Ref(&object) {}
    // A handle to a derived type, as a handle to its base.
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get())
    {
    }

    // The object, or null once it has been destroyed.
    T* Get() const
    {
        Object* object = Object::Lookup(index, generation);
        return object ? static_cast<T*>(object) : nullptr;
    }
    // The object; only when not null.
    T* operator->() const { return Get(); }
    // The object; only when not null.
    T& operator*() const { return *Get(); }
    // True while the object lives.
    explicit operator bool() const { return Get() != nullptr; }
    // True when both name the same object incarnation (two null handles are equal).
    friend bool operator==(const Ref& a, const Ref& b)
    {
        return (a.Get() == nullptr && b.Get() == nullptr) ||
               (a.index == b.index && a.generation == b.generation);
    }

private:
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine
