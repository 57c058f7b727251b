#pragma once

// Where selection sort leaves items that compare equal: each pass i picks
// the lowest position holding the smallest remaining key and swaps it with
// the item at position i. Equal items that are written differently end up
// in an order that depends on the whole list, so it is played out here,
// once the items are sorted, in about O(n log n) rather than O(n^2), with
// one number per item beside what the caller holds.
//
// The passes go group by group, a group being the items of one key. While
// the passes of a group run, its items do not move until they are picked,
// and they are picked from the lowest position up: so they end up in the
// order of where they are when their group's first pass comes. An item moves
// only when a pass at its position picks another one: then it goes where the
// pick was. So pass p sends whatever is at position p to one place, pick(p),
// and an item that was at position q when the sort began is at q, pick(q),
// pick(pick(q)), ... until that is at least its group's first pass. Once a
// group is placed, pick of its passes is known: the positions of its items,
// rising. A chain once followed is shortened to its end, so that no chain is
// followed twice.

#include <cstddef>
#include <cstdint>

namespace parvolo::selection {

// The first `ranked` items of a sorted list, of which equal ones come one
// after the other in the order of the list, are played out group by group:
// - groupEnd(first): the end of the group that starts at `first`;
// - origin(r): where item r was in the list;
// - pick(r): a std::uint32_t& per item that Play keeps its numbers in;
// - place(first, end): called for each group in turn with pick(r) of its
//   items set to where each is when the group's turn comes; it reorders the
//   group's items (their pick(r) with them) by that, rising, which is the
//   order that selection sort puts them in at positions first, first + 1, ...
template <typename GroupEnd, typename Origin, typename Pick, typename Place>
void Play(std::size_t ranked, GroupEnd groupEnd, Origin origin, Pick pick, Place place) {
    for (std::size_t first = 0; first < ranked;) {
        const std::size_t end = groupEnd(first);
        for (std::size_t r = first; r < end; ++r) {
            const std::uint32_t from = origin(r);
            std::uint32_t to = from;
            while (to < first) {
                to = pick(to);
            }
            for (std::uint32_t at = from; at < first;) {
                const std::uint32_t next = pick(at);
                pick(at) = to;
                at = next;
            }
            pick(r) = to;
        }
        place(first, end);
        first = end;
    }
}

// origin(r) for Play over items whose numbers `number(r)` reads (where
// each item was until Play keeps its own number there), with the first two
// steps of the items' paths asked of memory ahead: an item whose place a
// pass before its group's has taken follows where that pass sent it, and
// on; the first step is fetched twice as far ahead as the second, which
// reads it. (The items ahead still hold where they were.) `address(i)` is
// where item i's number is kept.
template <typename Number, typename Address>
auto OriginFetchingAhead(std::size_t ranked, Number number, Address address) {
    constexpr std::size_t kAhead = 16;
    return [ranked, number, address](std::size_t r) -> std::uint32_t {
        if (r + 2 * kAhead < ranked) {
            const std::uint32_t from = number(r + 2 * kAhead);
            if (from < r + 2 * kAhead) {
                __builtin_prefetch(address(from));
            }
        }
        if (r + kAhead < ranked) {
            const std::uint32_t from = number(r + kAhead);
            if (from < r) {
                const std::uint32_t to = number(from);
                if (to < r + kAhead) {
                    __builtin_prefetch(address(to));
                }
            }
        }
        return number(r);
    };
}

}  // namespace parvolo::selection
