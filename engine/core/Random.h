#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine
{

// A source of uniform draws. The game has exactly one, reached through Random::Global();
// tests replace it with a scripted source.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform float in [0, 1).
    virtual float NextFloat() = 0;
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int NextInt(int minInclusive, int maxExclusive) = 0;
};

// The default source: a 64-bit permuted congruential generator, seeded from the clock unless
// seeded explicitly (`--seed N`).
class PcgRandomSource final : public RandomSource
{
public:
    explicit PcgRandomSource(uint64_t seed);
    float NextFloat() override;
    int NextInt(int minInclusive, int maxExclusive) override;
    // The next raw 32-bit value.
    uint32_t NextU32();

private:
    uint64_t state = 0;
};

// The one global generator of the process.
class Random
{
public:
    // The source every draw of the game goes through.
    static RandomSource& Global();
    // Replaces the global source (tests, `--seed`); returns the previous one.
    static std::unique_ptr<RandomSource> SetGlobal(std::unique_ptr<RandomSource> source);
    // Seeds the global source with a fresh PCG generator.
    static void Seed(uint64_t seed);

    // Shorthands for the global source.
    static float Value() { return Global().NextFloat(); }
    static int Range(int minInclusive, int maxExclusive)
    {
        return Global().NextInt(minInclusive, maxExclusive);
    }
};

// Installs a source for the lifetime of the object and restores the previous one afterwards.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(std::unique_ptr<RandomSource> source)
        : previous(Random::SetGlobal(std::move(source)))
    {
    }
    ~ScopedRandomSource() { Random::SetGlobal(std::move(previous)); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::unique_ptr<RandomSource> previous;
};

} // namespace Engine
