#pragma once
// The level and delay page's image ids, declared once: the page puts them on its controls and
// LevelDelaySkins.cpp draws them. The speaker places, link toggles, on and polarity faces are the
// output page's images (OutputPageFaces.h), drawn by OutputPageSkins.cpp.

#include <QRect>
#include <QSize>

#include "res/OutputPageFaces.h"

namespace LevelDelayFaces {

constexpr int kBackgroundEn = 523;
constexpr int kBackgroundCn = 7030;
constexpr int kConnectors = 710;  // two input connectors, shown while left/right link is on

// Position buttons: the first of three ids (normal, hover, pressed), by button 6040..6063.
constexpr int kPositionFaces[24] = {
    OutputPageFaces::kLeftTweeterFaces,   OutputPageFaces::kLeftMidFaces,      OutputPageFaces::kLeftWooferFaces,
    OutputPageFaces::kLeftMidFaces,       OutputPageFaces::kLeftMidFaces,      OutputPageFaces::kLeftMidFaces,
    OutputPageFaces::kRightTweeterFaces,  OutputPageFaces::kRightMidFaces,     OutputPageFaces::kRightWooferFaces,
    OutputPageFaces::kRightMidFaces,      OutputPageFaces::kRightMidFaces,     OutputPageFaces::kRightMidFaces,
    OutputPageFaces::kCentreTweeterFaces, OutputPageFaces::kCentreWooferFaces, OutputPageFaces::kCentreWooferFaces,
    OutputPageFaces::kLeftTweeterFaces,   OutputPageFaces::kLeftWooferFaces,   OutputPageFaces::kLeftWooferFaces,
    OutputPageFaces::kRightTweeterFaces,  OutputPageFaces::kRightWooferFaces,  OutputPageFaces::kRightWooferFaces,
    OutputPageFaces::kSubLeftFaces,       OutputPageFaces::kSubRightFaces,     OutputPageFaces::kSubFaces};

// Input buttons 4460 + i: normal, hover, pressed and checked; checked while the device chose the
// input; the same four rows in Chinese.
constexpr int kInputEn = 4810, kInputHoverEn = 4820, kInputCheckedEn = 4830, kInputDeviceEn = 4840;
constexpr int kInputCn = 4850, kInputHoverCn = 4860, kInputCheckedCn = 4870, kInputDeviceCn = 4880;

constexpr int kMasterOnEn = 4890;  // .. 4895: normal three, checked three
constexpr int kMasterOnCn = 4900;

constexpr unsigned kNoSpeaker = 4200;  // also the type label of type 0
constexpr unsigned kTypeLabelEn = 4200;  // + type 0..24
constexpr unsigned kTypeLabelCn = 4230;

// Delay unit buttons 2683..2685: normal, hover, pressed (pressed also checked), three per unit.
constexpr unsigned kUnitEn = 4320, kUnitCn = 4330;

// The sliders are vertical on this page, so their channels and the active thumb are drawn upright
// under ids of the page's own (357, 539 and 282 are the output page's horizontal ones); the
// master column takes the input columns' images.
constexpr unsigned kInputChannel = 388;
constexpr unsigned kInputThumb = 387;
constexpr unsigned kOutputChannel = 7539;
constexpr unsigned kOutputThumb = 7538;
constexpr unsigned kThumbActive = 7282;

// Sizes of the images that size their controls.
constexpr QSize kInputButtonSize{58, 18};
constexpr QSize kWideInputButtonSize{87, 18};  // the last input's
constexpr QSize kMasterOnSize{30, 18};
constexpr QSize kColumnButtonSize{64, 22};  // placeholder and type label
constexpr QSize kUnitSize{70, 18};
constexpr QSize kInputChannelSize{30, 124};
constexpr QSize kOutputChannelSize{30, 136};
constexpr QSize kThumbSize{26, 11};
constexpr QSize kConnectorsSize{28, 12};

// The page's grid, shared by its layout and its background (the page is 1184 x 616).
constexpr QSize kPageSize{1184, 616};
constexpr QRect kLogoArea{8, 8, 280, 206};
constexpr QRect kMasterPanel{296, 8, 90, 206};
constexpr QRect kInputPanel{394, 8, 782, 206};
constexpr QRect kDelayPanel{8, 222, 394, 386};
constexpr QRect kOutputPanel{410, 222, 766, 386};
constexpr QRect kCarBody{166, 258, 68, 270};
constexpr int kMasterCentre = 341;
constexpr int kInputCentre = 470, kInputStep = 112;  // centre of input column i: first + i x step
constexpr int kOutputCentre = 540, kOutputStep = 84;  // eight columns CH1..CH8, six with controls
constexpr int kInputSliderTop = 38, kInputFieldTop = 166, kInputButtonTop = 190;
constexpr int kChannelNameTop = 248, kOutputSliderTop = 266, kOutputFieldTop = 406, kOnTop = 430, kPolarityTop = 458,
              kNoSpeakerTop = 486, kTypeTop = 514, kLampTop = 546;
constexpr int kFieldHeight = 18;
constexpr int kFieldWidth = 58;
constexpr QSize kLampSize{65, 12};

}  // namespace LevelDelayFaces
