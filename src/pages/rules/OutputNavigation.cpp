/*
 * Builds two fixed orders of the page's stops at compile time and walks them to answer where a key
 * press leads. Right, Left and Enter share Step, which finds the starting stop, asks the field
 * ring for the next shown one and lets MoveTo decide what lights up. No state is kept between
 * calls.
 */
#include "pages/rules/OutputNavigation.h"

#include <algorithm>
#include <array>

#include "pages/rules/FieldRing.h"

namespace OutputNavigation {

namespace {

// 1 + 15 + 30 + 2 + 6 = 54 stops. It must match what MakeOrder writes: one write too many stops
// compilation, one too few leaves a stray 0 at the end.
constexpr int kStopCount = 1 + kDelayFieldCount + 3 * kBandCount + 2 + kStripCount;

template <bool ByColumn>
constexpr std::array<int, kStopCount> MakeOrder()
{
    std::array<int, kStopCount> order{};
    int r = 0;
    order[r++] = kMasterField;
    for (int k = 0; k < kDelayFieldCount; ++k) order[r++] = kFirstDelayField + k;
    const int rows[3] = {kFrequencyField, kQField, kGainField};
    // By column the band part runs 5200, 4500, 5000, 5201 and so on; by row it runs 5200 to 5209,
    // then 4500 to 4509, then 5000 to 5009.
    if (ByColumn) {
        for (int b = 0; b < kBandCount; ++b)
            for (int row : rows) order[r++] = row + b;
    } else {
        for (int row : rows)
            for (int b = 0; b < kBandCount; ++b) order[r++] = row + b;
    }
    order[r++] = kHighPassField;
    order[r++] = kLowPassField;
    for (int n = 0; n < kStripCount; ++n) order[r++] = StripStop(n);
    return order;
}

constexpr std::array<int, kStopCount> kRightOrder = MakeOrder<false>();
constexpr std::array<int, kStopCount> kEnterOrder = MakeOrder<true>();

bool LightsTheTable(int id)
{
    return BandOfField(id) >= 0 || id == kHighPassField || id == kLowPassField;
}

// What a move lights depends on where it lands, and, for a move out of the band table or the
// crossover, on where it starts.
Move MoveTo(int from, int to)
{
    Move move{true, to};
    if (const int band = BandOfField(to); band >= 0) {
        move.light = Light::Band;
        move.band = band;
    } else if (to == kHighPassField) {
        move.light = Light::HighPass;
    } else if (to == kLowPassField) {
        move.light = Light::LowPass;
    } else if (LightsTheTable(from)) {
        // Leaving a band field for a strip clears the light, while going from the master volume to
        // a delay field keeps it.
        move.light = Light::Clear;
    }
    return move;
}

Move Step(std::span<const int> order, int from, const IsShown& shown, bool right)
{
    const auto found = std::find(order.begin(), order.end(), from);
    if (found == order.end()) return {};
    const int r = static_cast<int>(found - order.begin());
    const int next = right ? RingIndexRight(order, r, shown) : RingIndexLeft(order, r, shown);
    // The search can come back to its start only at index 0, when the master volume is the one
    // stop shown; that counts as no move.
    if (next < 0 || next == r) return {};
    return MoveTo(from, order[static_cast<size_t>(next)]);
}

}  // namespace

bool IsDelayField(int id)
{
    return id >= kFirstDelayField && id < kFirstDelayField + kDelayFieldCount;
}

int BandOfField(int id)
{
    // The three id ranges do not overlap, so 4503 can only be band 3 of the Q row.
    for (int row : {kFrequencyField, kQField, kGainField})
        if (id >= row && id < row + kBandCount) return id - row;
    return -1;
}

std::span<const int> RightOrder()
{
    return kRightOrder;
}

std::span<const int> EnterOrder()
{
    return kEnterOrder;
}

Move Right(int from, const IsShown& shown)
{
    return Step(kRightOrder, from, shown, true);
}

Move Left(int from, const IsShown& shown)
{
    return Step(kRightOrder, from, shown, false);
}

Move Enter(int from, const IsShown& shown)
{
    return Step(kEnterOrder, from, shown, true);
}

Move First(const IsShown& shown)
{
    return Right(kMasterField, shown);
}

}  // namespace OutputNavigation
