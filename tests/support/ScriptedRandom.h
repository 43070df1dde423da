/*
 * Replaces chance with a fixed script: a test fills the two queues, and each draw takes the front
 * value of the queue for its type, so floats and ints keep separate orders.
 */
#pragma once

#include "engine/core/Random.h"

#include <deque>
#include <stdexcept>

namespace Testing
{

// A random source that returns the floats and integers a test scripts, in order.
class ScriptedRandom final : public Engine::RandomSource
{
public:
    std::deque<float> floats;
    std::deque<int> ints;

    float NextFloat() override
    {
        if (floats.empty())
        {
            throw std::logic_error("ScriptedRandom: no float left");
        }
        float value = floats.front();
        floats.pop_front();
        return value;
    }

    int NextInt(int minInclusive, int maxExclusive) override
    {
        if (ints.empty())
        {
            throw std::logic_error("ScriptedRandom: no int left");
        }
        int value = ints.front();
        ints.pop_front();
        // With an empty range only the lower bound is checked: for (3, 3) a scripted 7 passes and
        // 2 throws.
        if (value < minInclusive || (maxExclusive > minInclusive && value >= maxExclusive))
        {
            throw std::logic_error("ScriptedRandom: scripted int out of the asked range");
        }
        return value;
    }
};

} // namespace Testing
