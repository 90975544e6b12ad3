#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Engine
{

// The engine's random source. Injected wherever the game draws numbers, so that tests replay.
class IRandom
{
public:
    virtual ~IRandom() = default;

    // Uniform in [min, max], both bounds included.
    virtual float Range(float min, float max) = 0;
    // Uniform in [min, max): the upper bound is excluded; answers `min` when max <= min.
    virtual int Range(int min, int max) = 0;
    // A full-range 32-bit value; the seed of derived generators.
    virtual std::uint32_t NextUInt32() = 0;

    // Fisher-Yates shuffle in place, drawing through Range(int, int).
    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        {
            const int j = Range(0, i + 1);
            using std::swap;
            swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }
};

// A seeded Mersenne-Twister source. The same seed gives the same sequence on every platform,
// since the distributions are computed here rather than by the standard library.
class Random final : public IRandom
{
public:
    explicit Random(std::uint32_t seed = 5489u) : _engine(seed) {}

    float Range(float min, float max) override;
    int Range(int min, int max) override;
    std::uint32_t NextUInt32() override { return static_cast<std::uint32_t>(_engine()); }

    void Seed(std::uint32_t seed) { _engine.seed(seed); }

private:
    std::mt19937 _engine;
};

}  // namespace Engine
