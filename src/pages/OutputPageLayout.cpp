#include "pages/OutputPageLayout.h"

#include "res/ControlLayout.h"

using namespace OutputPageIds;

namespace {

// The speaker map: the left side's positions put the button outside and the field inside, the
// right side's mirror them, the centre's stand on the car's middle line.
constexpr int kLeftButton = 8, kLeftField = 62, kRightField = 208, kRightButton = 266, kCentreButton = 136,
              kCentreField = 133;
constexpr int kFrontTweeter = 200, kFrontMid = 236, kFrontWoofer = 296, kRearTweeter = 352, kRearWoofer = 388,
              kSub = 490;
// The centre stands below the car's "front" caption.
constexpr int kCentreTweeter = 214, kCentreWoofer = 270;

const ControlPlace kLayout[] = {
    // Master volume and connection, beside the preset panel.
    {IDC_MASTER, {44, 34, 64, 18}},
    {IDC_MASTER_SPIN, {108, 34, 16, 18}},
    {IDC_MASTER_ON, {10, 34, 40, 18}},
    {IDC_MASTER_DOWN, {8, 63, 16, 16}},
    {IDC_MASTER_SLIDER, {28, 62, 94, 18}},
    {IDC_MASTER_UP, {126, 63, 16, 16}},
    {IDC_CONNECT, {22, 98, 110, 30}},
    {IDC_PRESET_PANEL, {156, 8, 163, 133}},
    // Delay unit.
    {IDC_UNIT_MS, {100, 151, 14, 14}},
    {IDC_UNIT_CM, {170, 151, 14, 14}},
    {IDC_UNIT_INCH, {240, 151, 14, 14}},
    // Speaker positions (buttons), by side and row.
    {4605, {kLeftButton, kFrontTweeter, 52, 22}},
    {4604, {kLeftButton, kFrontMid, 52, 22}},
    {4606, {kLeftButton, kFrontMid, 52, 22}},
    {4607, {kLeftButton, kFrontMid, 52, 22}},
    {4608, {kLeftButton, kFrontMid, 52, 22}},
    {4603, {kLeftButton, kFrontWoofer, 52, 22}},
    {4611, {kRightButton, kFrontTweeter, 52, 22}},
    {4610, {kRightButton, kFrontMid, 52, 22}},
    {4612, {kRightButton, kFrontMid, 52, 22}},
    {4613, {kRightButton, kFrontMid, 52, 22}},
    {4614, {kRightButton, kFrontMid, 52, 22}},
    {4609, {kRightButton, kFrontWoofer, 52, 22}},
    {4616, {kLeftButton, kRearTweeter, 52, 22}},
    {4615, {kLeftButton, kRearWoofer, 52, 22}},
    {4619, {kLeftButton, kRearWoofer, 52, 22}},
    {4618, {kRightButton, kRearTweeter, 52, 22}},
    {4617, {kRightButton, kRearWoofer, 52, 22}},
    {4620, {kRightButton, kRearWoofer, 52, 22}},
    {4601, {kCentreButton, kCentreTweeter, 52, 22}},
    {4600, {kCentreButton, kCentreWoofer, 52, 22}},
    {4602, {kCentreButton, kCentreWoofer, 52, 22}},
    {4621, {kLeftButton, kSub, 52, 22}},
    {4622, {kRightButton, kSub, 52, 22}},
    {4623, {kCentreButton, 520, 52, 22}},
    // Delay fields 6000 + position (their spins are never shown).
    {6000, {kLeftField, kFrontTweeter + 2, 56, 18}},
    {6001, {kLeftField, kFrontMid + 2, 56, 18}},
    {6002, {kLeftField, kFrontWoofer + 2, 56, 18}},
    {6003, {kRightField, kFrontTweeter + 2, 56, 18}},
    {6004, {kRightField, kFrontMid + 2, 56, 18}},
    {6005, {kRightField, kFrontWoofer + 2, 56, 18}},
    {6006, {kCentreField, kCentreTweeter + 26, 58, 18}},
    {6007, {kCentreField, kCentreWoofer + 26, 58, 18}},
    {6008, {kLeftField, kRearTweeter + 2, 56, 18}},
    {6009, {kLeftField, kRearWoofer + 2, 56, 18}},
    {6010, {kRightField, kRearTweeter + 2, 56, 18}},
    {6011, {kRightField, kRearWoofer + 2, 56, 18}},
    {6012, {kLeftField, kSub + 2, 56, 18}},
    {6013, {kRightField, kSub + 2, 56, 18}},
    {6014, {kCentreField, 546, 58, 18}},
    // Delay link toggles: one place per group; the front groups show one of their four.
    {6800, {120, 316, 18, 18}},
    {6801, {120, 316, 18, 18}},
    {6802, {120, 316, 18, 18}},
    {6803, {120, 316, 18, 18}},
    {6804, {186, 316, 18, 18}},
    {6805, {186, 316, 18, 18}},
    {6806, {186, 316, 18, 18}},
    {6807, {186, 316, 18, 18}},
    {6810, {190, 258, 18, 18}},
    {6808, {120, 372, 18, 18}},
    {6809, {186, 372, 18, 18}},
    {6811, {153, 492, 18, 18}},
    // Delay slider panels 1..6 beside their positions.
    {IDC_SLIDER_PANEL_1, {12, 262, 100, 22}},
    {IDC_SLIDER_PANEL_1 + 1, {12, 416, 100, 22}},
    {IDC_SLIDER_PANEL_1 + 2, {12, 520, 100, 22}},
    {IDC_SLIDER_PANEL_1 + 3, {212, 262, 100, 22}},
    {IDC_SLIDER_PANEL_1 + 4, {212, 416, 100, 22}},
    {IDC_SLIDER_PANEL_1 + 5, {212, 520, 100, 22}},
    // The strips: strip 0 two pixels left of the pitch of the others.
    {IDC_STRIP_0, {330, 4, 136, 96}},
    {IDC_STRIP_0 + 1, {472, 4, 136, 96}},
    {IDC_STRIP_0 + 2, {612, 4, 136, 96}},
    {IDC_STRIP_0 + 3, {752, 4, 136, 96}},
    {IDC_STRIP_0 + 4, {892, 4, 136, 96}},
    {IDC_STRIP_0 + 5, {1032, 4, 136, 96}},
    // The graph (plot 576 x 144 inside its frame) and what hides in it.
    {IDC_GRAPH, {327, 104, 626, 174}},
    {IDC_LINK_MARK_1, {334, 110, 16, 16}},
    {IDC_LINK_MARK_2, {352, 110, 16, 16}},
    {IDC_LINK_MARK_3, {370, 110, 16, 16}},
    {IDC_MAP_PICTURE, {388, 110, 16, 16}},
    // Equaliser commands under the graph's right end.
    {IDC_ALL_BYPASS, {788, 282, 76, 18}},
    {IDC_EQ_RESET, {870, 282, 76, 18}},
    {IDC_GEQ_PICTURE, {470, 306, 48, 70}},
    // Crossover: the slope keys of each filter in a column, its frequency below.
    {IDC_HPF_SLOPE_6, {332, 310, 56, 16}},
    {IDC_HPF_SLOPE_12, {332, 328, 56, 16}},
    {IDC_HPF_SLOPE_18, {332, 346, 56, 16}},
    {IDC_HPF_SLOPE_24, {332, 364, 56, 16}},
    {IDC_LPF_SLOPE_6, {406, 310, 56, 16}},
    {IDC_LPF_SLOPE_12, {406, 328, 56, 16}},
    {IDC_LPF_SLOPE_18, {406, 346, 56, 16}},
    {IDC_LPF_SLOPE_24, {406, 364, 56, 16}},
    // The frequency fields hold "20000Hz" whole, centred under their slope keys; the spins are never
    // shown.
    {IDC_HPF_FREQ, {328, 392, 64, 18}},
    {IDC_LPF_FREQ, {402, 392, 64, 18}},
    {IDC_HPF_SPIN, {376, 392, 16, 18}},
    {IDC_LPF_SPIN, {450, 392, 16, 18}},
    {IDC_HPF_FAMILY, {332, 414, 90, 20}},
    {IDC_LPF_FAMILY, {406, 414, 90, 20}},
    {IDC_HPF_SLOPE, {332, 414, 90, 20}},
    {IDC_LPF_SLOPE, {406, 414, 90, 20}},
    {IDC_HPF_ON, {332, 414, 40, 16}},
    {IDC_LPF_ON, {406, 414, 40, 16}},
    // Right column: the output map, the current output, the level and delay page.
    {IDC_LR_LINK, {968, 134, 100, 22}},
    {IDC_MAP_RESET, {1070, 134, 100, 22}},
    {IDC_MAP_LOCK, {968, 164, 100, 22}},
    {IDC_MAP_LOAD, {968, 164, 100, 22}},
    {IDC_MAP_SAVE, {1070, 164, 100, 22}},
    {IDC_POLARITY, {970, 350, 110, 22}},
    {IDC_POLARITY_NORMAL, {1084, 344, 88, 34}},
    {IDC_POLARITY_INVERTED, {1084, 344, 88, 34}},
    {IDC_EQ_MODE, {970, 388, 76, 18}},
    {IDC_INPUT_INDICATOR, {970, 420, 110, 20}},
    {IDC_LEVEL_PAGE, {1070, 586, 100, 22}},
};

}  // namespace

std::span<const ControlPlace> OutputPageLayout()
{
    return kLayout;
}
