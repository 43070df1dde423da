#pragma once

#include "engine/core/Random.h"
#include "game/foundation/RandomExtensions.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace State
{

// The battle's draws, all from the one global generator: one uniform roll per chance, uniform
// indices, shuffles and weighted picks.
class BattleRandom
{
public:
    // One uniform roll in [0, 1); a chance p happens when Roll() < p.
    static float Roll() { return Engine::Random::Value(); }
    // A uniform index in [0, count); 0 for an empty range.
    static int Index(int count) { return Engine::Random::Range(0, count); }

    // Shuffles in place: while n > 1, swap element n - 1 with a uniform index in [0, n).
    template <typename T>
    static void Shuffle(std::vector<T>& list)
    {
        Utility::Extensions::Shuffle(list);
    }

    // Index of the element picked by weight: r times the sum is reduced by each weight in order
    // and the first index at which it reaches 0 or below wins. Index 0 (without a draw) when
    // the sum is not positive or nothing is reached.
    static size_t WeightedIndex(const std::vector<float>& weights)
    {
        float sum = 0;
        for (float weight : weights)
        {
            sum += weight;
        }
        if (!(sum > 0))
        {
            return 0;
        }
        float t = sum * Roll();
        for (size_t i = 0; i < weights.size(); ++i)
        {
            t -= weights[i];
            if (t <= 0)
            {
                return i;
            }
        }
        return 0;
    }
};

} // namespace State
