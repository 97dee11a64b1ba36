#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Finds, among items numbered 0, 1, 2..., the last one added that equals a given item: an
// open-addressing table of 32-bit numbers, a fraction of the memory a hash map of the items
// would take, so that a million of them are looked up without a million allocations.
class TPositionTable
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // `count`: how many items at most will be added.
    explicit TPositionTable(std::size_t count)
        : FSlots(std::bit_ceil(2 * count + 2), None)
    {
    }

    // Records item `position`, whose hash is `hash`; returns the last item recorded before it
    // for which `equals(item)` holds, or None.
    template <typename TEquals> std::uint32_t Add(std::uint32_t position, std::size_t hash, const TEquals &equals)
    {
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            std::uint32_t &held = FSlots[slot];
            if (held == None || equals(held)) {
                const std::uint32_t previous = held;
                held = position;
                return previous;
            }
        }
    }

private:
    std::vector<std::uint32_t> FSlots;
};
