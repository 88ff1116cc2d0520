#pragma once
// The output page's layout table: every control id of the page (its strips, delay slider panels
// and preset panel under ids of their own) -> its rectangle in the page's 1184 x 616 pixels. The
// band controls are placed by the band layout function instead (pages/rules/BandLayout.h).

#include <span>

struct ControlPlace;

namespace OutputPageIds {
enum : int {
    IDC_GRAPH = 4000,
    IDC_CONNECT = 2830,
    IDC_MASTER = 2572,
    IDC_MASTER_SPIN = 2573,
    IDC_MASTER_SLIDER = 2571,
    IDC_MASTER_ON = 2574,
    IDC_MASTER_DOWN = 2844,
    IDC_MASTER_UP = 2855,
    IDC_HPF_FREQ = 1004,
    IDC_LPF_FREQ = 1005,
    IDC_HPF_SPIN = 1351,
    IDC_LPF_SPIN = 1352,
    IDC_HPF_FAMILY = 1010,
    IDC_LPF_FAMILY = 1011,
    IDC_HPF_SLOPE = 1012,
    IDC_LPF_SLOPE = 1013,
    IDC_HPF_SLOPE_6 = 2848,
    IDC_HPF_SLOPE_12 = 2852,
    IDC_HPF_SLOPE_18 = 2854,
    IDC_HPF_SLOPE_24 = 2857,
    IDC_LPF_SLOPE_6 = 2849,
    IDC_LPF_SLOPE_12 = 2853,
    IDC_LPF_SLOPE_18 = 2856,
    IDC_LPF_SLOPE_24 = 2858,
    IDC_HPF_ON = 2850,
    IDC_LPF_ON = 2851,
    IDC_ALL_BYPASS = 1976,
    IDC_EQ_RESET = 5687,
    IDC_EQ_MODE = 5686,
    IDC_GEQ_PICTURE = 5311,
    IDC_POLARITY = 4001,
    IDC_POLARITY_NORMAL = 5084,
    IDC_POLARITY_INVERTED = 5085,
    IDC_UNIT_MS = 2683,
    IDC_UNIT_CM = 2684,
    IDC_UNIT_INCH = 2685,
    IDC_LINK_MARK_1 = 5080,
    IDC_LINK_MARK_2 = 5081,
    IDC_LINK_MARK_3 = 5082,
    IDC_MAP_PICTURE = 5083,
    IDC_MAP_LOCK = 4700,
    IDC_LR_LINK = 4701,
    IDC_MAP_RESET = 4702,
    IDC_MAP_LOAD = 4703,
    IDC_MAP_SAVE = 4704,
    IDC_LEVEL_PAGE = 5689,
    IDC_INPUT_INDICATOR = 5688,
    // The child panels' places, under ids of their own.
    IDC_STRIP_0 = 90000,  // + strip 0..5
    IDC_SLIDER_PANEL_1 = 90010,  // + slot 1..6 - 1
    IDC_PRESET_PANEL = 90020,
};
}  // namespace OutputPageIds

std::span<const ControlPlace> OutputPageLayout();
