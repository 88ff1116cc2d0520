#pragma once
// Where an equaliser page puts its band controls: one function places and shows every band
// control of a page from the number of bands the current channel shows, its PEQ/GEQ mode and the
// shapes of its edge bands. The page runs it on every refresh, channel switch and mode switch and
// applies the result to its controls; the output page and the input page each describe their
// band area once (a grid of columns and rows) and share the function.

#include <QRect>
#include <QSize>

#include <vector>

// Band b's control of a kind has the id base + b.
struct BandControlIds {
    int label = 0;
    int frequency = 0;
    int q = 0;
    int gain = 0;
    int slider = 0;
    int bypass = 0;
};

// The shape controls of the first and the last band; 0 where a page has none.
struct EdgeShapeIds {
    int firstPeq = 0;
    int firstLowShelf = 0;
    int firstShelfList = 0;  // over the first band's Q field
    int lastPeq = 0;
    int lastHighShelf = 0;
    // The last band's shelf list over its Q field, one per band count the page shows.
    struct ShelfList {
        int bandCount = 0;
        int id = 0;
    };
    ShelfList lastShelfLists[2] = {};
};

// A gain slider's channel image: the first band's, the middle bands' and the last band's, for
// each layout.
struct BandSliderImages {
    int peqFirst = 0;
    int peq = 0;
    int peqLast = 0;
    int geqFirst = 0;
    int geq = 0;
    int geqLast = 0;
};

// A page's band area, in the page's pixels: column b starts at left + b x pitch, the rows at
// their tops. In GEQ mode the gain field takes the frequency row and the slider, in its taller
// size, starts on the Q row.
struct BandLayoutGrid {
    BandControlIds ids;
    EdgeShapeIds edges;
    BandSliderImages sliderImages;
    int maxBands = 0;  // the bands the page has controls for
    int left = 0;
    int pitch = 0;
    int labelTop = 0;
    int frequencyTop = 0;
    int qTop = 0;
    int gainTop = 0;
    int sliderTop = 0;
    int bypassTop = 0;
    QSize label;
    QSize field;  // frequency, Q and gain fields
    QSize shelfList;  // in place of a Q field, at its top left
    QSize slider;
    QSize tallSlider;  // GEQ
    QSize bypass;
    QSize shapeButton;
    int shapeGap = 0;  // between a band column and the shape buttons beside it
};

// What the layout depends on. A shape of an edge band counts only where the page has shape
// controls.
struct BandLayoutState {
    int bandCount = 0;  // bands shown, at most the grid's maxBands
    bool graphicEq = false;
    int firstShape = 0;  // FILTER_PEQ or FILTER_LOW_SHELF
    int lastShape = 0;  // FILTER_PEQ or FILTER_HIGH_SHELF
};

struct BandControlPlace {
    int id = 0;
    QRect rect;
    bool shown = false;
    int channelImage = 0;  // sliders only: the channel image of the layout
};

// Every band control of the grid (all maxBands columns and every edge control) with its place and
// whether it is shown: the bands beyond bandCount are hidden; GEQ hides the frequency and Q fields
// and the shelf lists; a shelf edge band shows its shelf list in place of its Q field; the
// last-band shape buttons sit beside the last shown column. The spins are not listed: they are
// never shown.
std::vector<BandControlPlace> LayoutBandControls(const BandLayoutGrid& grid, const BandLayoutState& state);

// The output page's band area (ten columns, edge shapes, in the 1204 x 672 page).
const BandLayoutGrid& OutputBandGrid();

// The input page's band area: 31 band rows of which the first 15 are shown.
const BandLayoutGrid& InputBandGrid();
constexpr int kInputShownBands = 15;

// The response graph's indices of the crossover handles, after the bands 0..30.
constexpr int kGraphHighPass = 31;
constexpr int kGraphLowPass = 32;

// The output page's layout state of an output: 8 bands on outputs 5 and 6, 10 on the others.
int OutputBandCount(int output);
