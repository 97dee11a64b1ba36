#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Finds, among items numbered 0, 1, 2..., the last one added that equals a given item: an
// open-addressing table of numbers, a fraction of the memory a hash map of the items would
// take, so that a million of them are looked up without a million allocations. Each slot
// keeps part of its item's hash beside the number, so that items are compared only when
// their hashes agree: comparing reaches into the items, far away in memory.
class TPositionTable
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // `count`: how many items at most will be added.
    explicit TPositionTable(std::size_t count)
        : FSlots(std::bit_ceil(2 * count + 2), Empty)
        , FShift(64 - std::countr_zero(FSlots.size()))
    {
    }

    // Brings the slot of `hash` into the cache: a million slots are far more than it holds,
    // and asking for the slots of later items early lets the memory fetch them meanwhile.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&FSlots[slotOf(hash * Spread)]); }

    // Records item `position`, whose hash is `hash`; returns the last item recorded before it
    // for which `equals(item)` holds, or None.
    template <typename TEquals> std::uint32_t Add(std::uint32_t position, std::uint64_t hash, const TEquals &equals)
    {
        const std::uint64_t spread = hash * Spread;
        const auto tag = std::uint32_t(spread);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t slot = slotOf(spread);; slot = (slot + 1) & mask) {
            std::uint64_t &held = FSlots[slot];
            const bool empty = held == Empty;
            const auto heldPosition = std::uint32_t(held);
            if (empty || (std::uint32_t(held >> 32) == tag && equals(heldPosition))) {
                held = std::uint64_t(tag) << 32 | position;
                return empty ? None : heldPosition;
            }
        }
    }

private:
    static constexpr std::uint64_t Empty = UINT64_MAX;
    // Hashes are spread by a multiplication: hashes of short texts that count up differ in a
    // few low bits only, and would fill neighbouring slots.
    static constexpr std::uint64_t Spread = 0x9E3779B97F4A7C15ULL;

    std::size_t slotOf(std::uint64_t spread) const { return std::size_t(spread >> FShift); }

    std::vector<std::uint64_t> FSlots;
    int FShift;
};
