#pragma once
// The output page's image ids and the sizes they are drawn at, declared once: the page, its
// strips and its delay slider panels put them on their controls, OutputPageSkins.cpp draws them.
// The page's own art (its background in two variants and two languages) is drawn from the
// regions below, which the page's layout table keeps its controls inside.

#include <QRect>
#include <QSize>

namespace OutputPageFaces {

constexpr QSize kPageSize{1184, 616};

// Backgrounds: outputs 1-4 and outputs 5-6, English and Chinese.
constexpr int kBackEn = 286;
constexpr int kBackCn = 287;
constexpr int kBackEn56 = 885;
constexpr int kBackCn56 = 884;

// Regions of the art, in page pixels.
constexpr QRect kMasterRegion{4, 4, 148, 136};
constexpr QRect kUnitRegion{4, 146, 316, 24};
constexpr QRect kMapRegion{4, 174, 316, 438};
constexpr QRect kCarBody{118, 196, 88, 392};
constexpr QRect kCrossoverRegion{326, 286, 142, 146};
constexpr QRect kBandRegion{472, 286, 478, 160};
constexpr QRect kOutputMapRegion{960, 104, 216, 96};
constexpr QRect kChannelRegion{960, 300, 216, 150};
constexpr int kRowCaptionLeft = 478;  // captions of the band rows, left of the first shape buttons

// Strips: backgrounds of strips 0..3 (narrow) and of strips 4 and 5, and the strip size.
constexpr QSize kStripSize{136, 96};
constexpr int kStripBack = 390;
constexpr int kStripBackNarrow = 901;
// The channel buttons of strip i: Chinese normal 400 + i, hover and pressed 420 + i, checked
// 410 + i; English normal 856 + 3i, hover and pressed 855 + 3i, checked 857 + 3i; disabled 633 + i.
constexpr int kChannelCn = 400, kChannelHoverCn = 420, kChannelCheckedCn = 410;
constexpr int kChannelEn = 856, kChannelHoverEn = 855, kChannelCheckedEn = 857;
constexpr int kChannelDisabled = 633;
constexpr QSize kChannelButton{78, 20};
constexpr QSize kStripPolarity{34, 18};
constexpr QSize kStripOn{44, 18};  // wide enough for "Muted"
constexpr QSize kShareButton{58, 16};  // Mono, Stereo
constexpr QSize kStepKey{16, 16};  // the plus and minus keys
constexpr QSize kLinkButton{22, 16};
constexpr QSize kTypeButton{90, 16};
constexpr QSize kLevelChannel{88, 18};
constexpr QSize kLevelThumb{10, 14};

// A check button's six faces: normal, hover and pressed unchecked, then checked.
using CheckFaces = int[6];

// An output's on button (the strips' and the master's): muted three, on three.
constexpr CheckFaces kOnFaces = {529, 530, 531, 526, 527, 528};
constexpr int kOnDisabled[2] = {4376, 4377};  // muted, on
// The plus and minus keys: normal and hover, which is also the pressed face.
constexpr int kPlusKey = 773, kPlusKeyHover = 774;
constexpr int kMinusKey = 775, kMinusKeyHover = 776;
// A strip's link button; lit, its normal and pressed faces change places.
constexpr int kLinkFace = 784, kLinkFaceHover = 785, kLinkFaceChecked = 786;
// A strip's type button: normal, hover, pressed; orange while its strip is selected.
constexpr int kTypeFaces[3] = {594, 595, 596};
constexpr int kTypeFacesSelected[3] = {591, 592, 593};
constexpr int kTypeDisabled = 641;
// A strip's polarity button, and its disabled faces at 0 and 180 degrees.
constexpr CheckFaces kStripPolarityCn = {4380, 4381, 4382, 4383, 4384, 4385};
constexpr CheckFaces kStripPolarityEn = {4370, 4371, 4372, 4373, 4374, 4375};
constexpr int kStripPolarityDisabledCn[2] = {4388, 4389};
constexpr int kStripPolarityDisabledEn[2] = {4378, 4379};
// A strip's level share buttons.
constexpr CheckFaces kMonoCn = {902, 903, 903, 904, 904, 902};
constexpr CheckFaces kStereoCn = {905, 907, 907, 908, 908, 905};
constexpr CheckFaces kMonoEn = {909, 910, 910, 911, 911, 909};
constexpr CheckFaces kStereoEn = {912, 913, 913, 914, 914, 912};
// A strip's level slider: its channel and thumb, and the thumb of a disabled strip.
constexpr int kLevelChannelFace = 539, kLevelThumbFace = 538, kLevelThumbDisabled = 4410;

// Delay slider panel.
constexpr QSize kSliderPanel{100, 22};
constexpr int kSliderPanelBack = 781;

// Page controls.
constexpr QSize kSlopeButton{56, 16};
constexpr QSize kCrossoverOn{40, 16};
constexpr QSize kShapeButton{18, 13};
constexpr QSize kEqCommand{76, 18};  // all bypass, reset, EQ mode
constexpr QSize kPageCommand{100, 22};  // output-map buttons, the level and delay page
constexpr QSize kPolarity{110, 22};
constexpr QSize kInputIndicator{110, 20};
constexpr QSize kPolarityPicture{88, 34};
constexpr QSize kUnitButton{14, 14};
constexpr QSize kPositionButton{52, 22};
constexpr QSize kDelayLink{18, 18};
constexpr QSize kGeqPicture{48, 70};
constexpr QSize kLinkMark{16, 16};

// Crossover: the slope buttons 6, 12, 18 and 24 dB/oct (their pressed face is also the checked
// one) and the on buttons.
struct SlopeFaces {
    int normal, hover, pressed;
};
constexpr SlopeFaces kSlopeFaces[4] = {{808, 810, 809}, {811, 813, 812}, {878, 879, 880}, {881, 882, 883}};
constexpr CheckFaces kCrossoverOnFaces = {798, 799, 787, 887, 886, 888};
// The edge bands' shape buttons.
constexpr CheckFaces kPeqFaces = {2830, 2831, 2832, 2832, 2832, 2832};
constexpr CheckFaces kLowShelfFaces = {2833, 2834, 2835, 2835, 2835, 2835};
constexpr CheckFaces kHighShelfFaces = {2836, 2837, 2838, 2838, 2838, 2838};

// The equaliser commands; an XP button shows the checked set while it is on.
constexpr CheckFaces kAllBypassCn = {7000, 7005, 7005, 7002, 7001, 7001};
constexpr CheckFaces kAllBypassEn = {8820, 8821, 8821, 8822, 8823, 8823};
constexpr int kEqResetCn = 7004, kEqResetHoverCn = 7003;
constexpr int kEqResetEn = 359, kEqResetHoverEn = 360;
// The mode button shows the mode it is in; its unchecked hover shows the mode a click gives.
constexpr CheckFaces kEqModeCn = {744, 747, 747, 746, 745, 745};
constexpr CheckFaces kEqModeEn = {740, 742, 743, 742, 741, 741};
// Over the band rows' captions in the graphic layout: its gain rows.
constexpr int kGeqPictureEn = 797, kGeqPictureCn = 796;

// The right column: polarity button and pictures, output-map commands, the input shown.
constexpr CheckFaces kPolarityCn = {4360, 4361, 4362, 4363, 4364, 4365};
constexpr CheckFaces kPolarityEn = {4350, 4351, 4352, 4353, 4354, 4355};
constexpr int kInPhasePicture = 712, kInvertedPicture = 713;
constexpr CheckFaces kMapLockCn = {4394, 4392, 4390, 4411, 4393, 4393};
constexpr CheckFaces kMapLockEn = {600, 599, 597, 4412, 607, 607};
constexpr CheckFaces kLRLinkCn = {4399, 4397, 4395, 4413, 4398, 4398};
constexpr CheckFaces kLRLinkEn = {604, 603, 601, 4414, 608, 608};
// Command buttons: normal, hover, pressed.
struct CommandFaces {
    int cn[3];
    int en[3];
};
constexpr CommandFaces kMapResetFaces{{4403, 4402, 4402}, {4407, 4406, 4406}};
constexpr CommandFaces kMapLoadFaces{{4930, 4931, 4932}, {4940, 4941, 4942}};
constexpr CommandFaces kMapSaveFaces{{4933, 4934, 4935}, {4943, 4944, 4945}};
constexpr CommandFaces kLevelPageFaces{{694, 695, 696}, {691, 692, 693}};
constexpr int kInputIndicatorEn = 452, kInputIndicatorCn = 459;  // + input 0..5

// Speaker map: the first of each position button's three faces (normal, hover, pressed), by the
// look of its place; the left and right kinds serve front and rear alike.
constexpr int kLeftTweeterFaces = 7100, kLeftMidFaces = 7103, kLeftWooferFaces = 7106;
constexpr int kRightTweeterFaces = 7110, kRightMidFaces = 7113, kRightWooferFaces = 7116;
constexpr int kCentreTweeterFaces = 7120, kCentreWooferFaces = 7123;
constexpr int kSubLeftFaces = 585, kSubRightFaces = 588, kSubFaces = 582;
// Delay link toggles and the first of their six faces.
struct DelayLinkFaces {
    int button;
    int first;
};
constexpr DelayLinkFaces kDelayLinkFaces[12] = {
    {6810, 7330}, {6800, 7340}, {6804, 7350}, {6808, 7360}, {6809, 7370}, {6811, 7380},
    {6802, 7390}, {6801, 7400}, {6803, 7410}, {6806, 7420}, {6805, 7430}, {6807, 7440},
};
// The delay unit radio buttons: normal, hover, pressed (also the checked face).
constexpr int kUnitFace = 4341, kUnitFaceHover = 4340, kUnitFacePressed = 4342;
constexpr int kLinkMarkFace = 708;

}  // namespace OutputPageFaces
