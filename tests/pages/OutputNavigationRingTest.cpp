/*
 * Checks the keyboard order of the output page as a ring: delay fields, band table, crossover
 * fields, strips, master field and back to the delays. A page state is turned into a predicate
 * that tells which stops are shown, and the navigation functions take the current stop and that
 * predicate. One test walks the whole ring for several layouts with each key, and the other checks
 * single moves together with the highlight they ask for. No widgets are involved, as stops are
 * plain integer ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "model/Filter.h"
#include "pages/rules/BandLayout.h"
#include "pages/rules/OutputNavigation.h"

namespace {

using namespace OutputNavigation;

std::vector<int> Ids(int first, int count)
{
    std::vector<int> ids;
    for (int k = 0; k < count; ++k) ids.push_back(first + k);
    return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<int> Without(std::vector<int> ids, std::initializer_list<int> gone)
{
    // Removes the hidden ids and keeps the order of the rest, which matters because walks are
    // compared element by element.
    std::erase_if(ids, [&](int id) { return std::find(gone.begin(), gone.end(), id) != gone.end(); });
    return ids;
}

const std::vector<int> kAllStrips = {StripStop(0), StripStop(1), StripStop(2),
                                     StripStop(3), StripStop(4), StripStop(5)};

// What the page shows: the delay fields of the placed positions, the band fields that the band
// layout shows for the output's mode and edge shapes, the crossover and master fields, and the
// enabled strips.
struct PageState {
    // Zero-based, so 4 is output 5, which has 8 bands where output 1 has 10. The test tables fill
    // these members by position, so their order must not change.
    int output = 0;
    bool graphic = false;
    int firstShape = FILTER_PEQ;
    int lastShape = FILTER_PEQ;
    std::set<int> delays = {6001, 6004};
    std::set<int> disabledStrips = {};

    IsShown Shown() const
    {
        // The shown band fields come from the real layout function rather than a copy of its
        // rules, so the walks follow any change in what the page hides.
        BandLayoutState band;
        band.bandCount = OutputBandCount(output);
        band.graphicEq = graphic;
        band.firstShape = firstShape;
        band.lastShape = lastShape;
        std::set<int> fields(delays.begin(), delays.end());
        for (const BandControlPlace& place : LayoutBandControls(OutputBandGrid(), band))
            if (place.shown) fields.insert(place.id);
        fields.insert({kHighPassField, kLowPassField, kMasterField});
        // The field set and the disabled strips are captured by value, so the predicate stays
        // valid after this function returns and after the state changes.
        return [fields, strips = disabledStrips](int stop) {
            if (IsStripStop(stop)) return !strips.count(StripOfStop(stop));
            return fields.count(stop) > 0;
        };
    }
};

// The stops one key reaches, one after the other, from the master field until it comes back.
std::vector<int> Walk(Move (*key)(int, const IsShown&), const IsShown& shown)
{
    std::vector<int> stops;
    int at = kMasterField;
    // The longest ring here has 41 stops: 2 delays, 30 band fields, 2 filters, 6 strips and the
    // master. The limit of 100 ends the loop if a wrong move circles without reaching the master
    // field.
    for (int k = 0; k < 100; ++k) {
        const Move move = key(at, shown);
        // A key that does not move ends the walk early, and the missing master field at the end
        // then fails the comparison.
        if (!move.moves) break;
        at = move.to;
        stops.push_back(at);
        if (at == kMasterField) break;
    }
    return stops;
}

struct RingCase {
    const char* name;
    PageState state;
    // Right goes through the band table row by row: all frequencies, then the Q fields, then the
    // gains.
    std::vector<int> right;  // the band table's stops, Right's order
    std::vector<int> enter;  // the band table's stops, Enter's order
};

// Builds Enter's order, which goes down one band before the next: 5200, 4500, 5000, 5201 and so
// on. The ids in gone are left out, such as 4500 when band 1 is a low shelf and its Q field is
// hidden.
std::vector<int> ByColumn(int bands, std::initializer_list<int> gone)
{
    std::vector<int> ids;
    for (int b = 0; b < bands; ++b)
        for (int row : {kFrequencyField, kQField, kGainField}) ids.push_back(row + b);
    return Without(ids, gone);
}

TEST(OutputNavigationRing, WalksTheShownFieldsOfEachLayoutAndStopsOnNoHiddenOne)
{
    // A shelf hides the Q field of its band, so with shelves at both ends the Q row runs from 4501
    // to 4508. In GEQ mode just the gains remain, and Right and Enter then take the same path.
    const RingCase cases[] = {
        {"output 1 PEQ", {0}, Join({Ids(5200, 10), Ids(4500, 10), Ids(5000, 10)}), ByColumn(10, {})},
        {"output 1 PEQ, band 1 low shelf, band 10 high shelf",
         {0, false, FILTER_LOW_SHELF, FILTER_HIGH_SHELF},
         Join({Ids(5200, 10), Ids(4501, 8), Ids(5000, 10)}),
         ByColumn(10, {4500, 4509})},
        {"output 1 GEQ", {0, true}, Ids(5000, 10), Ids(5000, 10)},
        {"output 5 PEQ", {4}, Join({Ids(5200, 8), Ids(4500, 8), Ids(5000, 8)}), ByColumn(8, {})},
        {"output 5 PEQ, band 8 high shelf",
         {4, false, FILTER_PEQ, FILTER_HIGH_SHELF},
         Join({Ids(5200, 8), Ids(4500, 7), Ids(5000, 8)}),
         ByColumn(8, {4507})},
        {"output 5 GEQ", {4, true}, Ids(5000, 8), Ids(5000, 8)},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IsShown shown = c.state.Shown();
        // The part after the band table is the same for every key and layout, so the rows above
        // list the band stops alone.
        const std::vector<int> tail = Join({{kHighPassField, kLowPassField}, kAllStrips, {kMasterField}});
        const std::vector<int> right = Join({{6001, 6004}, c.right, tail});
        EXPECT_EQ(Walk(Right, shown), right);
        // Left walks the same ring backwards.
        std::vector<int> left(right.rbegin() + 1, right.rend());
        // The reversed copy skips the master field, where the walk starts, and it is added here as
        // the stop that closes the ring.
        left.push_back(kMasterField);
        EXPECT_EQ(Walk(Left, shown), left);
        EXPECT_EQ(Walk(Enter, shown), Join({{6001, 6004}, c.enter, tail}));
    }
}

struct MoveCase {
    const char* name;
    PageState state;
    // A pointer to the navigation function, so that Left, Right and Enter can share one table.
    Move (*key)(int, const IsShown&);
    int from;
    Move expected;
};

TEST(OutputNavigationRing, MovesAndWhatTheyLight)
{
    // The plain state has two delays shown, output 1, no shelves and no disabled strips. Each
    // state below departs from it in what its rows test.
    const PageState peq;
    PageState lowShelf;
    lowShelf.firstShape = FILTER_LOW_SHELF;
    PageState highShelf;
    highShelf.lastShape = FILTER_HIGH_SHELF;
    PageState geq;
    geq.graphic = true;
    PageState noDelays;
    noDelays.delays.clear();
    PageState noDelaysGeq = noDelays;
    noDelaysGeq.graphic = true;
    PageState output5;
    output5.output = 4;
    PageState firstStripOff;
    firstStripOff.disabledStrips = {0};
    PageState allStripsOff;
    allStripsOff.disabledStrips = {0, 1, 2, 3, 4, 5};
    // Members left out of an expected move keep their defaults, and {} means that the key does
    // nothing. Light::Clear is expected when a move leaves the band or filter fields for a stop
    // with nothing to light, while moves among delays, strips and master leave the light at its
    // default. Bands are zero-based, so 5204 lights band 4. A hidden delay still has a place in
    // the order: Left from 6003 finds 6001.
    const MoveCase cases[] = {
        {"right to the next shown delay", peq, Right, 6001, {true, 6004}},
        {"right from the last delay to band 1", peq, Right, 6004, {true, 5200, Light::Band, 0}},
        {"left from the first delay to the master", peq, Left, 6001, {true, kMasterField}},
        {"left from a hidden delay's place", peq, Left, 6003, {true, 6001}},
        {"right from the master to the first delay", peq, Right, kMasterField, {true, 6001}},
        {"left from band 1's frequency to the last delay", peq, Left, 5200, {true, 6004, Light::Clear}},
        {"right along the frequency row", peq, Right, 5203, {true, 5204, Light::Band, 4}},
        {"right from the frequency row to band 1's Q", peq, Right, 5209, {true, 4500, Light::Band, 0}},
        {"right past a low shelf's Q", lowShelf, Right, 5209, {true, 4501, Light::Band, 1}},
        {"left past a low shelf's Q", lowShelf, Left, 4501, {true, 5209, Light::Band, 9}},
        {"right past a high shelf's Q", highShelf, Right, 4508, {true, 5000, Light::Band, 0}},
        {"left past a high shelf's Q", highShelf, Left, 5000, {true, 4508, Light::Band, 8}},
        {"right from the gain row to the high-pass", peq, Right, 5009, {true, kHighPassField, Light::HighPass}},
        {"right to the low-pass", peq, Right, kHighPassField, {true, kLowPassField, Light::LowPass}},
        {"left to the high-pass", peq, Left, kLowPassField, {true, kHighPassField, Light::HighPass}},
        {"left from the high-pass to band 10's gain", peq, Left, kHighPassField, {true, 5009, Light::Band, 9}},
        {"right from the low-pass to strip 1", peq, Right, kLowPassField, {true, StripStop(0), Light::Clear}},
        {"right from the low-pass skips a disabled strip",
         firstStripOff,
         Right,
         kLowPassField,
         {true, StripStop(1), Light::Clear}},
        {"right from the low-pass with no strip enabled",
         allStripsOff,
         Right,
         kLowPassField,
         {true, kMasterField, Light::Clear}},
        {"right from strip 6 to the master", peq, Right, StripStop(5), {true, kMasterField}},
        {"left from the master to strip 6", peq, Left, kMasterField, {true, StripStop(5)}},
        {"left from the master with no strip enabled",
         allStripsOff,
         Left,
         kMasterField,
         {true, kLowPassField, Light::LowPass}},
        {"left from strip 1 to the low-pass", peq, Left, StripStop(0), {true, kLowPassField, Light::LowPass}},
        {"enter goes down band 1's column", peq, Enter, 5200, {true, 4500, Light::Band, 0}},
        {"enter from a gain to the next band's frequency", peq, Enter, 5003, {true, 5204, Light::Band, 4}},
        {"enter from band 10's gain as right", peq, Enter, 5009, {true, kHighPassField, Light::HighPass}},
        {"enter from a delay as right", peq, Enter, 6004, {true, 5200, Light::Band, 0}},
        {"enter in GEQ mode along the gains", geq, Enter, 5003, {true, 5004, Light::Band, 4}},
        {"right from the last delay in GEQ mode", geq, Right, 6004, {true, 5000, Light::Band, 0}},
        {"output 5: right from band 8's frequency to band 1's Q", output5, Right, 5207, {true, 4500, Light::Band, 0}},
        {"output 5: left from band 1's gain to band 8's Q", output5, Left, 5000, {true, 4507, Light::Band, 7}},
        {"output 5: enter from band 8's gain to the high-pass",
         output5,
         Enter,
         5007,
         {true, kHighPassField, Light::HighPass}},
        // With no delay field shown, the ring joins the master field and the band table.
        {"right from the master with no delay shown", noDelays, Right, kMasterField, {true, 5200, Light::Band, 0}},
        {"left from band 1 with no delay shown", noDelays, Left, 5200, {true, kMasterField, Light::Clear}},
        {"a strip's raw field id is not a stop", peq, Right, 4002, {}},
        {"a share field id is not a stop", peq, Left, 2858, {}},
        {"a band 11 field is not a stop", peq, Right, 5210, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All four members are compared, so a move that reaches the right stop but lights the
        // wrong band still fails.
        const Move move = c.key(c.from, c.state.Shown());
        EXPECT_EQ(move.moves, c.expected.moves);
        EXPECT_EQ(move.to, c.expected.to);
        EXPECT_EQ(move.light, c.expected.light);
        EXPECT_EQ(move.band, c.expected.band);
    }
    // The first field: the first shown delay, else the first shown band field.
    EXPECT_EQ(First(peq.Shown()).to, 6001);
    const Move first = First(noDelays.Shown());
    EXPECT_EQ(first.to, 5200);
    EXPECT_EQ(first.band, 0);
    // In GEQ mode the frequency row is hidden as well, so the first stop falls through to band 1's
    // gain.
    EXPECT_EQ(First(noDelaysGeq.Shown()).to, 5000);
}

}  // namespace
