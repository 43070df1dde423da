#pragma once

#include <functional>

namespace Utility
{

// The reset functions of every singleton type that has been created, so that a test can start
// from a fresh process state.
class Singletons
{
public:
    // Remembers how to forget one singleton type's state.
    static void AddReset(std::function<void()> reset);
    // Forgets the instances and the "destroyed once" marks of every singleton type (tests only).
    static void ResetForTests();
};

} // namespace Utility
