/*
 * Computes where each equaliser band control goes and whether it shows, without touching a widget.
 * The two grids are built once on first request; LayoutBandControls combines one with the
 * channel's state, walks the grid's columns and then adds the edge shape controls if the grid has
 * them. Hidden controls are listed as well, so applying the whole result also clears what an
 * earlier layout with more bands had shown.
 */
#include "pages/rules/BandLayout.h"

#include "model/Filter.h"
#include "res/BandFaces.h"
#include "res/OutputPageFaces.h"

namespace {

constexpr int kOutputBands = 10;
constexpr int kCenterSubBands = 8;  // outputs 5 and 6

// Centres a size horizontally in a column.
QRect InColumn(int columnLeft, int columnWidth, int top, QSize size)
{
    // An output column at 539, 38 wide, puts an 18 wide slider at 539 + 20 / 2 = 549.
    return {columnLeft + (columnWidth - size.width()) / 2, top, size.width(), size.height()};
}

int SliderImage(const BandSliderImages& images, bool graphic, int band, int count)
{
    // The first band is tested before the last, so a single band takes the first image. Hidden
    // bands past the count take the middle one.
    if (band == 0) return graphic ? images.geqFirst : images.peqFirst;
    if (band == count - 1) return graphic ? images.geqLast : images.peqLast;
    return graphic ? images.geq : images.peq;
}

BandLayoutGrid MakeOutputGrid()
{
    BandLayoutGrid g;
    // Filled by position in the order of BandControlIds; band b adds b to each base, so the bases
    // must lie at least maxBands apart.
    g.ids = {5280, 5200, 4500, 5000, 5100, 5320};
    g.edges.firstPeq = 2820;
    g.edges.firstLowShelf = 2818;
    g.edges.firstShelfList = 2823;
    g.edges.lastPeq = 2821;
    g.edges.lastHighShelf = 2822;
    // Keyed by band count, because the last shown column, and with it the list's place, differs
    // between 8 and 10 bands.
    g.edges.lastShelfLists[0] = {kCenterSubBands, 2825};
    g.edges.lastShelfLists[1] = {kOutputBands, 2824};
    g.sliderImages = {615, 610, 610, 616, 614, 614};
    g.maxBands = kOutputBands;
    // Under the graph (327..953 x 105..272), right of the crossover column.
    g.left = 539;
    // The tenth column starts at 539 + 9 x 39 = 890 and ends at 928, inside the graph's width.
    g.pitch = 39;
    g.labelTop = 308;
    g.frequencyTop = 326;
    g.qTop = 344;
    g.gainTop = 362;
    g.sliderTop = 380;
    g.bypassTop = 426;
    // Wide enough for "20000" whole; the columns keep one pixel between them. The controls that
    // take their faces' sizes are placed at those sizes.
    g.label = {38, 14};
    g.field = {38, 16};
    g.shelfList = kShelfList;
    g.slider = {18, 44};
    // In GEQ mode it runs from the Q row at 344 to 414 and so stays above the bypass lamp at 426.
    g.tallSlider = {18, 70};
    g.bypass = kBypassLamp;
    g.shapeButton = OutputPageFaces::kShapeButton;
    g.shapeGap = 3;
    return g;
}

// Fifteen shown columns under the graph; rows 15..30 exist hidden. No edge shapes.
BandLayoutGrid MakeInputGrid()
{
    BandLayoutGrid g;
    // With 31 rows the labels use 3500..3530, clear of the frequency fields from 3550. The edge
    // ids stay 0, which makes LayoutBandControls leave out the shape controls.
    g.ids = {3500, 3550, 3600, 3650, 3850, 3900};
    g.sliderImages = {624, 623, 625, 621, 620, 622};
    g.maxBands = 31;
    g.left = 266;
    g.pitch = 58;
    g.labelTop = 238;
    g.frequencyTop = 258;
    g.qTop = 276;
    g.gainTop = 294;
    g.sliderTop = 314;
    g.bypassTop = 400;
    g.label = {44, 16};
    g.field = {44, 16};
    g.slider = {18, 82};
    // Both sliders end at 396, four pixels above the lamp: 314 + 82 in PEQ and 276 + 120 in GEQ.
    g.tallSlider = {18, 120};
    g.bypass = kBypassLamp;
    return g;
}

}  // namespace

std::vector<BandControlPlace> LayoutBandControls(const BandLayoutGrid& grid, const BandLayoutState& state)
{
    // Clamped to what the page has controls for: 12 on the output grid gives 10, a negative count
    // gives 0.
    const int count = state.bandCount < 0 ? 0 : (state.bandCount > grid.maxBands ? grid.maxBands : state.bandCount);
    const bool graphic = state.graphicEq;
    const int width = grid.field.width();
    // With no bands this is -1, which matches no column.
    const int last = count - 1;
    const EdgeShapeIds& e = grid.edges;
    // A shelf counts only if the page has its button; otherwise the Q field would be hidden with
    // no list to replace it.
    const bool firstShelf = e.firstLowShelf && state.firstShape == FILTER_LOW_SHELF;
    const bool lastShelf = e.lastHighShelf && state.lastShape == FILTER_HIGH_SHELF;

    std::vector<BandControlPlace> places;
    // Runs over maxBands, not count, so that the columns past the count are reported as hidden.
    for (int b = 0; b < grid.maxBands; ++b) {
        const int x = grid.left + b * grid.pitch;
        const bool shown = b < count;
        const bool shelfQ = (b == 0 && firstShelf) || (b == last && lastShelf);
        const QRect frequency(QPoint(x, grid.frequencyTop), grid.field);
        const QRect q(QPoint(x, grid.qTop), grid.field);
        places.push_back({grid.ids.label + b, QRect(QPoint(x, grid.labelTop), grid.label), shown});
        places.push_back({grid.ids.frequency + b, frequency, shown && !graphic});
        places.push_back({grid.ids.q + b, q, shown && !graphic && !shelfQ});
        // GEQ hides the frequency field, and the gain field moves into its row.
        places.push_back({grid.ids.gain + b, graphic ? frequency : QRect(QPoint(x, grid.gainTop), grid.field), shown});
        places.push_back(
            {grid.ids.slider + b,
             graphic ? InColumn(x, width, grid.qTop, grid.tallSlider) : InColumn(x, width, grid.sliderTop, grid.slider),
             shown, SliderImage(grid.sliderImages, graphic, b, count)});
        places.push_back({grid.ids.bypass + b, InColumn(x, width, grid.bypassTop, grid.bypass), shown});
    }
    if (!e.firstPeq && !e.lastPeq) return places;

    // The shape buttons stand beside the edge columns, level with the top of the slider.
    const int upper = grid.sliderTop + grid.shapeGap;
    const int lower = upper + grid.shapeButton.height() + grid.shapeGap;
    const int firstX = grid.left - grid.shapeGap - grid.shapeButton.width();
    // Follows the last shown band: 539 + 7 x 39 + 38 + 3 = 853 with 8 bands, 931 with 10.
    const int lastX = grid.left + last * grid.pitch + width + grid.shapeGap;
    const bool anyBand = count > 0;
    places.push_back({e.firstPeq, QRect(QPoint(firstX, upper), grid.shapeButton), anyBand});
    places.push_back({e.firstLowShelf, QRect(QPoint(firstX, lower), grid.shapeButton), anyBand});
    places.push_back(
        {e.firstShelfList, QRect(QPoint(grid.left, grid.qTop), grid.shelfList), anyBand && firstShelf && !graphic});
    places.push_back({e.lastPeq, QRect(QPoint(lastX, upper), grid.shapeButton), anyBand});
    places.push_back({e.lastHighShelf, QRect(QPoint(lastX, lower), grid.shapeButton), anyBand});
    for (const EdgeShapeIds::ShelfList& list : e.lastShelfLists) {
        if (!list.id) continue;
        // Both lists are reported each time, and the one for the other band count is hidden.
        const bool mine = list.bandCount == count;
        // Placed by the list's own band count, so it does not move with the state: 812 for 8
        // bands, 890 for 10.
        const int x = grid.left + (list.bandCount - 1) * grid.pitch;
        places.push_back({list.id, QRect(QPoint(x, grid.qTop), grid.shelfList), mine && lastShelf && !graphic});
    }
    return places;
}

const BandLayoutGrid& OutputBandGrid()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const BandLayoutGrid grid = MakeOutputGrid();
    return grid;
}

const BandLayoutGrid& InputBandGrid()
{
    static const BandLayoutGrid grid = MakeInputGrid();
    return grid;
}

int OutputBandCount(int output)
{
    // The index counts from 0, so 4 and 5 are outputs 5 and 6; any other value gives 10.
    return output == 4 || output == 5 ? kCenterSubBands : kOutputBands;
}
