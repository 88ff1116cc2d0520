/*
 * Searches a ring of field ids for the next usable entry in either direction.
 */
#include "pages/rules/FieldRing.h"

#include <algorithm>

int RingIndexLeft(std::span<const int> ring, int r, const std::function<bool(int)>& usable)
{
    const int n = static_cast<int>(ring.size());
    // Index 0 or one out of range becomes n, so with 5 entries the search starts at 4.
    const int from = r <= 0 || r >= n ? n : r;
    for (int k = from - 1; k >= 0; --k)
        if (usable(ring[k])) return k;
    return -1;
}

int RingIndexRight(std::span<const int> ring, int r, const std::function<bool(int)>& usable)
{
    const int n = static_cast<int>(ring.size());
    for (int k = std::max(r + 1, 1); k < n; ++k)
        if (usable(ring[k])) return k;
    return n > 0 && usable(ring[0]) ? 0 : -1;
}
