/*
 * Turns a 64-bit generator state into 32-bit draws, scales those to floats and bounded integers,
 * and holds the process-wide source in one owning slot. SetGlobal refills the slot even when given
 * null, so Global() can dereference it.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Engine
{

PcgRandomSource::PcgRandomSource(uint64_t seed)
{
    // The first call moves the state off zero and the second mixes the seed in; both results are
    // discarded.
    state = 0;
    NextU32();
    state += seed;
    NextU32();
}

uint32_t PcgRandomSource::NextU32()
{
    uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0, the mask turns an undefined shift by 32 into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float PcgRandomSource::NextFloat()
{
    // 24 random bits give every float in [0, 1) on an even grid, never 1.0.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int PcgRandomSource::NextInt(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Widened first, because a large maximum minus a negative minimum can overflow int.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: uniform without modulo bias.
    uint64_t product = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span)
    {
        auto threshold = static_cast<uint32_t>((-span) % span);
        while (low < threshold)
        {
            product = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high half is the offset: a draw of 3000000000 with span 6 gives 18000000000 >> 32 = 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

namespace
{
std::unique_ptr<RandomSource>& GlobalSlot()
{
    static std::unique_ptr<RandomSource> source = std::make_unique<PcgRandomSource>(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}
} // namespace

RandomSource& Random::Global()
{
    return *GlobalSlot();
}

std::unique_ptr<RandomSource> Random::SetGlobal(std::unique_ptr<RandomSource> source)
{
    auto previous = std::move(GlobalSlot());
    GlobalSlot() = source ? std::move(source) : std::make_unique<PcgRandomSource>(0);
    return previous;
}

void Random::Seed(uint64_t seed)
{
    // Destroys the old source, so a reference obtained earlier from Global() dangles.
    GlobalSlot() = std::make_unique<PcgRandomSource>(seed);
}

} // namespace Engine
