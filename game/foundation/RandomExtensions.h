#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <utility>
#include <vector>

// Random picks from lists. Every draw goes through the one global generator.
namespace Utility::Extensions
{

// A uniformly drawn element; the default value for an empty list.
template <typename T> T GetRandom(const std::vector<T>& list)
{
    if (list.empty())
    {
        return T{};
    }
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Shuffles the list in place (from the back: each place swaps with a uniform earlier-or-same one).
template <typename T> std::vector<T>& Shuffle(std::vector<T>& list)
{
    int n = static_cast<int>(list.size());
    while (n > 1)
    {
        int j = Engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(n - 1)]);
        --n;
    }
    return list;
}

// One element drawn with a probability proportional to its weight. The first element (the
// default value for an empty list) when the counts differ, the weights do not sum above 0, or
// rounding lets the walk run past the end.
template <typename T, typename W>
T GetRandomWeighted(const std::vector<T>& elements, const std::vector<W>& weights)
{
    auto first = [&]() { return elements.empty() ? T{} : elements.front(); };
    if (elements.size() != weights.size())
    {
        return first();
    }
    float sum = 0.0f;
    for (const auto& weight : weights)
    {
        sum += static_cast<float>(weight);
    }
    if (!(sum > 0.0f))
    {
        return first();
    }
    float t = sum * Engine::Random::Value();
    for (size_t i = 0; i < weights.size(); ++i)
    {
        t -= static_cast<float>(weights[i]);
        if (t <= 0.0f)
        {
            return elements[i];
        }
    }
    return first();
}

} // namespace Utility::Extensions
