/*
 * Checks where the band controls of an equalizer page go and which of them are shown.
 * LayoutBandControls takes a page's grid and a state (band count, PEQ or GEQ, the shapes of the
 * two edge bands) and returns a list of places with id, rectangle, visibility and slider image.
 * The tests look controls up by id, first for chosen states and then for all combinations of the
 * output page, where shown controls must stay inside the page, clear of the graph and apart from
 * each other. A second grid shows that the same function serves a page without edge shapes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/Filter.h"
#include "pages/rules/BandLayout.h"

namespace {

const QRect kPage(0, 0, 1204, 672);
const QRect kGraph(327, 105, 627, 168);

// Returns a pointer into places, so the list must live at least as long as the result is used. An
// id that is not listed gives nullptr.
const BandControlPlace* Find(const std::vector<BandControlPlace>& places, int id)
{
    for (const BandControlPlace& p : places)
        if (p.id == id) return &p;
    return nullptr;
}

// Ids of band b's six controls on the output page.
std::vector<int> Column(int b)
{
    // The order counts: the row check compares the k-th id of a band with the k-th id of band 0.
    return {5280 + b, 5200 + b, 4500 + b, 5000 + b, 5100 + b, 5320 + b};
}

struct LayoutCase {
    const char* name;
    BandLayoutState state;
    std::vector<int> shown;
    std::vector<int> hidden;
};

// A shelf list replaces the Q field of its edge band: 2823 for the first band, 2824 for the last
// of ten, 2825 for the last of eight. In GEQ the frequency fields, the Q fields and these lists
// are all hidden, even if the edge shapes are shelves.
const LayoutCase kCases[] = {
    {"10 bands PEQ, both edges peaking",
     {10, false, FILTER_PEQ, FILTER_PEQ},
     {4500, 4509, 5209, 5329, 2820, 2818, 2821, 2822},
     {2823, 2824, 2825}},
    {"10 bands PEQ, both edges shelves: the lists take the edge Q fields",
     {10, false, FILTER_LOW_SHELF, FILTER_HIGH_SHELF},
     {2823, 2824, 4501, 4508, 2820, 2818},
     {4500, 4509, 2825}},
    {"8 bands PEQ, high shelf: bands 9 and 10 gone, list 2825 over Q field 4507",
     {8, false, FILTER_PEQ, FILTER_HIGH_SHELF},
     {2825, 4500, 5207, 5107, 5327},
     {4507, 2824, 2823, 5208, 5209, 4508, 4509, 5008, 5009, 5108, 5109, 5288, 5289, 5328, 5329}},
    {"8 bands PEQ, peaking edges: Q field 4507 back",
     {8, false, FILTER_PEQ, FILTER_PEQ},
     {4507, 4500},
     {2825, 2824, 2823, 5288}},
    {"8 bands GEQ with shelves: no frequency, Q or list",
     {8, true, FILTER_LOW_SHELF, FILTER_HIGH_SHELF},
     {5000, 5007, 5100, 5107, 5280, 5320, 2820, 2818, 2821, 2822},
     {5200, 5207, 4500, 4507, 2823, 2825, 2824, 5008}},
    {"10 bands GEQ",
     {10, true, FILTER_PEQ, FILTER_PEQ},
     {5009, 5109, 5329},
     {5200, 5209, 4500, 4509, 2823, 2824, 2825}},
};

class BandLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(BandLayoutTest, ShowsTheControlsOfTheState)
{
    const LayoutCase& c = GetParam();
    SCOPED_TRACE(c.name);
    const std::vector<BandControlPlace> places = LayoutBandControls(OutputBandGrid(), c.state);
    for (int id : c.shown) {
        const BandControlPlace* p = Find(places, id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_TRUE(p->shown) << id;
    }
    // A hidden control must still be in the list, marked as not shown, so that the page is told to
    // hide it when the state changes.
    for (int id : c.hidden) {
        const BandControlPlace* p = Find(places, id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_FALSE(p->shown) << id;
    }
}

// Test name suffixes may hold only letters, digits and underscores, so the row's index is used;
// the readable name appears through SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Cases, BandLayoutTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every state of the output page: (8 or 10 bands) x (PEQ or GEQ) x the edge shapes.
std::vector<BandLayoutState> AllOutputStates()
{
    // 2 * 2 * 2 * 2 = 16 states, including GEQ combined with shelves.
    std::vector<BandLayoutState> states;
    for (int count : {8, 10})
        for (bool graphic : {false, true})
            for (int first : {FILTER_PEQ, FILTER_LOW_SHELF})
                for (int last : {FILTER_PEQ, FILTER_HIGH_SHELF}) states.push_back({count, graphic, first, last});
    return states;
}

TEST(BandLayout, ShownControlsLieInThePageBelowTheGraphAndNeverOverlap)
{
    for (const BandLayoutState& s : AllOutputStates()) {
        SCOPED_TRACE(testing::Message() << s.bandCount << " bands, geq " << s.graphicEq << ", shapes " << s.firstShape
                                        << "/" << s.lastShape);
        const std::vector<BandControlPlace> places = LayoutBandControls(OutputBandGrid(), s);
        std::vector<const BandControlPlace*> shown;
        for (const BandControlPlace& p : places)
            if (p.shown) shown.push_back(&p);
        for (const BandControlPlace* p : shown) {
            EXPECT_TRUE(kPage.contains(p->rect)) << p->id;
            EXPECT_FALSE(p->rect.intersects(kGraph)) << p->id;
        }
        // Compares each pair once. QRect::intersects needs a shared pixel, so controls that merely
        // touch are allowed.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a]->rect.intersects(shown[b]->rect)) << shown[a]->id << " / " << shown[b]->id;
    }
}

TEST(BandLayout, BandColumnsAreAlignedAndRowsLevel)
{
    for (const BandLayoutState& s : AllOutputStates()) {
        const std::vector<BandControlPlace> places = LayoutBandControls(OutputBandGrid(), s);
        // Runs over all ten columns in the 8-band states too, so the hidden bands 8 and 9 must
        // also be placed in line.
        for (int b = 0; b < 10; ++b) {
            const int centre = Find(places, 5280 + b)->rect.center().x();
            for (int id : Column(b)) EXPECT_EQ(Find(places, id)->rect.center().x(), centre) << id;
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(Find(places, Column(b)[k])->rect.top(), Find(places, Column(0)[k])->rect.top())
                    << Column(b)[k];
        }
    }
}

TEST(BandLayout, GeqGivesTheGainsTheFrequencyRowAndGrowsTheSlidersOntoTheQRow)
{
    // The two layouts differ only in the mode. In GEQ the gain field takes over the exact
    // rectangle of the hidden frequency field, and the slider starts at the top of the hidden Q
    // row.
    const auto peq = LayoutBandControls(OutputBandGrid(), {10, false, FILTER_PEQ, FILTER_PEQ});
    const auto geq = LayoutBandControls(OutputBandGrid(), {10, true, FILTER_PEQ, FILTER_PEQ});
    for (int b = 0; b < 10; ++b) {
        EXPECT_EQ(Find(geq, 5000 + b)->rect, Find(peq, 5200 + b)->rect);
        EXPECT_EQ(Find(geq, 5100 + b)->rect.top(), Find(peq, 4500 + b)->rect.top());
        EXPECT_GT(Find(geq, 5100 + b)->rect.height(), Find(peq, 5100 + b)->rect.height());
        // Back to PEQ every control returns to its place.
        for (int id : Column(b))
            EXPECT_EQ(Find(LayoutBandControls(OutputBandGrid(), {10, false, FILTER_PEQ, FILTER_PEQ}), id)->rect,
                      Find(peq, id)->rect);
    }
    // The slider picture depends on the mode and on the column's position, since the end columns
    // have pictures of their own.
    EXPECT_EQ(Find(peq, 5100)->channelImage, 615);
    EXPECT_EQ(Find(peq, 5105)->channelImage, 610);
    EXPECT_EQ(Find(geq, 5100)->channelImage, 616);
    EXPECT_EQ(Find(geq, 5109)->channelImage, 614);
}

TEST(BandLayout, ShelfListsTakeTheirBandsQFieldPlace)
{
    const auto ten = LayoutBandControls(OutputBandGrid(), {10, false, FILTER_LOW_SHELF, FILTER_HIGH_SHELF});
    const auto eight = LayoutBandControls(OutputBandGrid(), {8, false, FILTER_LOW_SHELF, FILTER_HIGH_SHELF});
    // Sharing the rectangle causes no overlap, because the Q field is hidden while its list is
    // shown.
    EXPECT_EQ(Find(ten, 2823)->rect, Find(ten, 4500)->rect);
    EXPECT_EQ(Find(ten, 2824)->rect, Find(ten, 4509)->rect);
    EXPECT_EQ(Find(eight, 2825)->rect, Find(eight, 4507)->rect);
}

TEST(BandLayout, LastShapeButtonsSitBesideTheLastShownColumn)
{
    for (int count : {8, 10}) {
        const auto places = LayoutBandControls(OutputBandGrid(), {count, false, FILTER_PEQ, FILTER_PEQ});
        // The frequency field of the last shown band: 5209 with ten bands, 5207 with eight.
        const QRect column = Find(places, 5200 + count - 1)->rect;
        for (int id : {2821, 2822}) {
            const QRect button = Find(places, id)->rect;
            EXPECT_GT(button.left(), column.right()) << count;
            EXPECT_LE(button.left() - column.right(), 10) << count;
            // The strip is one pixel wide, starts at the button's own left edge and spans the
            // slider's height. Intersecting it therefore tests only whether the two overlap
            // vertically.
            EXPECT_TRUE(button.intersects(
                QRect(button.left(), Find(places, 5100)->rect.top(), 1, Find(places, 5100)->rect.height())))
                << "level with the slider, " << count;
        }
        const QRect first = Find(places, 5200)->rect;
        for (int id : {2820, 2818}) EXPECT_LT(Find(places, id)->rect.right(), first.left());
    }
    EXPECT_EQ(OutputBandCount(0), 10);
    EXPECT_EQ(OutputBandCount(3), 10);
    EXPECT_EQ(OutputBandCount(4), 8);
    EXPECT_EQ(OutputBandCount(5), 8);
}

// The input page's band area: fifteen columns, no edge shapes, its own ids and images.
TEST(BandLayout, ServesAPageWithoutEdgeShapes)
{
    // Starts from the output grid, so everything not replaced below, such as the row tops, is
    // shared with the output page. The ids follow the same order as in Column.
    BandLayoutGrid grid = OutputBandGrid();
    grid.ids = {3500, 3550, 3600, 3650, 3850, 3900};
    grid.edges = {};
    // First, middle and last column for PEQ, then the same three for GEQ. Band 0 thus gets 624 or
    // 621, band 7 gets 623 or 620, and band 14 gets 625 or 622.
    grid.sliderImages = {624, 623, 625, 621, 620, 622};
    grid.maxBands = 15;
    grid.left = 200;
    grid.pitch = 50;
    for (bool graphic : {false, true}) {
        // The shapes are ignored where the page has no shape controls.
        const auto places = LayoutBandControls(grid, {15, graphic, FILTER_LOW_SHELF, FILTER_HIGH_SHELF});
        // Six controls per band and nothing more: with empty edges no shape button or shelf list
        // is listed, not even as hidden.
        EXPECT_EQ(places.size(), 15u * 6);
        for (int b = 0; b < 15; ++b) {
            EXPECT_EQ(Find(places, 3550 + b)->shown, !graphic);
            EXPECT_EQ(Find(places, 3600 + b)->shown, !graphic);
            EXPECT_TRUE(Find(places, 3650 + b)->shown);
            // In GEQ the gain field moves up to the row of the hidden frequency field, as on the
            // output page.
            EXPECT_EQ(Find(places, 3650 + b)->rect.top(), graphic ? grid.frequencyTop : grid.gainTop);
        }
        EXPECT_EQ(Find(places, 3850)->channelImage, graphic ? 621 : 624);
        EXPECT_EQ(Find(places, 3857)->channelImage, graphic ? 620 : 623);
        EXPECT_EQ(Find(places, 3864)->channelImage, graphic ? 622 : 625);
    }
}

}  // namespace
