#pragma once

// Where selection sort leaves items that compare equal: each pass i picks
// the lowest position holding the smallest remaining key and swaps it with
// the item at position i. Equal items that are written differently end up
// in an order that depends on the whole list, so it is played out here,
// once the items are sorted, in O(n log n) rather than O(n^2).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace parvolo::selection {

// The items in sorted order (rank r), equal ones in groups, are told by:
// - heap(r): a std::uint32_t& that holds, to begin with, the position of
//   item r in the list; within a group these rise, as a stable sort leaves
//   them. The group's entries become a heap of its items' positions.
// - span(r): for the first item of a group, the end of the group; for any
//   other, the group's first item.
// Only the first `ranked` items of the n are played: the others are larger
// than all of them, so only their places matter. `place(r)` is called for
// i = 0 ... ranked - 1 with the item that pass i puts at position i.
//
// Pass i picks, among the smallest key's items, the one at the lowest
// position and swaps it with the item at position i. So keys come up in
// increasing order; the item put aside from position i has a larger key
// than the pick (an equal one would have been the pick itself), and goes to
// the picked position: in its group's heap, position i, its top, becomes
// the picked one.
template <typename Heap, typename Span, typename Place>
void Play(std::size_t n, std::size_t ranked, Heap heap, Span span, Place place) {
    constexpr std::uint32_t kUnranked = std::numeric_limits<std::uint32_t>::max();
    // Sifts the entry at `first` down the min-heap [first, last).
    const auto siftDown = [&heap](std::size_t first, std::size_t last) {
        const std::uint32_t value = heap(first);
        std::size_t hole = 0;
        const std::size_t size = last - first;
        for (;;) {
            std::size_t child = 2 * hole + 1;
            if (child >= size) {
                break;
            }
            if (child + 1 < size && heap(first + child + 1) < heap(first + child)) {
                ++child;
            }
            if (heap(first + child) >= value) {
                break;
            }
            heap(first + hole) = heap(first + child);
            hole = child;
        }
        heap(first + hole) = value;
    };
    // The item at each position, while it is not yet final.
    std::vector<std::uint32_t> rankAt(n, kUnranked);
    for (std::size_t r = 0; r < ranked; ++r) {
        rankAt[heap(r)] = static_cast<std::uint32_t>(r);
    }
    std::size_t i = 0;
    for (std::size_t first = 0; first < ranked;) {
        const std::size_t end = span(first);
        for (std::size_t last = end; last > first; --last, ++i) {
            // The group's lowest position, taken out of its heap.
            const std::uint32_t picked = heap(first);
            heap(first) = heap(last - 1);
            siftDown(first, last - 1);
            place(rankAt[picked]);
            if (picked == i) {
                continue;
            }
            const std::uint32_t aside = rankAt[i];
            rankAt[picked] = aside;
            if (aside != kUnranked) {
                const std::size_t asideSpan = span(aside);
                const std::size_t asideFirst = asideSpan > aside ? aside : asideSpan;
                heap(asideFirst) = picked;
                siftDown(asideFirst, span(asideFirst));
            }
        }
        first = end;
    }
}

}  // namespace parvolo::selection
