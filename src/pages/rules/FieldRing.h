#pragma once
// A page's arrow-key ring of fields, without widgets: entry 0 is the ring's anchor (a field that is
// always shown), the others follow in Right order. The pages keep their ring as a list of ids and
// focus the entry these return.

#include <functional>
#include <span>

// The index of the entry reached from index r going left or right, skipping entries that are not
// usable; -1 when none is. Left from index 0 wraps to the last usable entry, right from the last
// wraps to entry 0.
int RingIndexLeft(std::span<const int> ring, int r, const std::function<bool(int id)>& usable);
int RingIndexRight(std::span<const int> ring, int r, const std::function<bool(int id)>& usable);
