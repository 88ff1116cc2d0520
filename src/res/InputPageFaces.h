#pragma once
// The input page's and its input selector's image ids, declared once: the page puts them on its
// controls and InputPageSkins.cpp draws them.

#include "res/BandFaces.h"
#include "res/ControlLayout.h"

namespace InputPageFaces {

constexpr int kInputCount = 6;  // S/PDIF, Hi.Level, Phone, AUX1, AUX2, AUX3
constexpr int kSourceCount = 7;  // the six inputs and OFF

constexpr int kBackgroundEn = 383;
constexpr int kBackgroundCn = 389;

// A switch's six faces (normal, hover, pressed with the check off, then with the check on) and
// its two disabled faces (check off, on), in one language.
struct SwitchFaces {
    unsigned faces[6];
    unsigned disabled[2];
};
struct LanguageSwitch {
    SwitchFaces en;
    SwitchFaces cn;
};
constexpr LanguageSwitch kReset{{{359, 360, 360, 359, 360, 360}, {7022, 7023}},
                                {{7004, 7003, 7003, 7004, 7003, 7003}, {7012, 7013}}};
constexpr LanguageSwitch kBypassAll{{{8820, 8821, 8821, 8822, 8823, 8823}, {7020, 7021}},
                                    {{7000, 7005, 7005, 7002, 7001, 7001}, {7010, 7011}}};
constexpr LanguageSwitch kEqMode{{{740, 743, 743, 742, 741, 741}, {749, 751}},
                                 {{744, 747, 747, 746, 745, 745}, {753, 755}}};

// Normal, hover, pressed; the pressed face is also the checked one.
struct ThreeFaces {
    unsigned en[3];
    unsigned cn[3];
};
constexpr ThreeFaces kInputModeFaces[3] = {
    {{679, 680, 681}, {4420, 4421, 4422}},
    {{682, 683, 684}, {4423, 4424, 4425}},
    {{685, 686, 687}, {4426, 4427, 4428}},
};
constexpr ThreeFaces kHighLevelMode[2] = {
    {{3150, 3151, 3152}, {3140, 3141, 3142}},
    {{3153, 3154, 3155}, {3143, 3144, 3145}},
};

// Input button i: first + i, for the normal, hover and pressed faces, and the checked face
// while the device input flag is set.
constexpr unsigned kInputNormalEn = 8100, kInputHoverEn = 8110, kInputPressedEn = 8120, kInputFlagEn = 8210;
constexpr unsigned kInputNormalCn = 8130, kInputHoverCn = 8140, kInputPressedCn = 8150, kInputFlagCn = 8200;

// Mix-source button for source s (0..6): normal first + s, hover and pressed first + s.
constexpr unsigned kSourceNormalEn = 3120, kSourceHoverEn = 3130;
constexpr unsigned kSourceNormalCn = 3100, kSourceHoverCn = 3110;
constexpr unsigned kSourceButtonStart = 722, kSourceButtonStartHover = 723;  // at creation

// The gain caption, the name plates and the switches' enabled faces are drawn with the output
// page's (res/OutputPageSkins.cpp), which shows the same.
constexpr unsigned kGainAxisEn = 797;  // disabled faces of 3881: check off, check on
constexpr unsigned kGainAxisCn = 796;
constexpr unsigned kNamePlateEn = 452;  // + input
constexpr unsigned kNamePlateCn = 459;

// Band sliders: channels by layout and column (first, middle, last), thumbs.
constexpr unsigned kSliderChannelStart = kBandChannel;
constexpr unsigned kThumb = 626, kThumbActive = 627, kThumbDisabled = 628;

// The input selector.
constexpr int kSelectorBackground = 654;
struct SelectorButton {
    int id;
    int input;
    unsigned en[3];
    unsigned cn[3];  // 0: none
};
constexpr SelectorButton kSelectorButtons[] = {
    {2705, 0, {673, 674, 675}, {4448, 4449, 4450}},  // S/PDIF
    {2704, 1, {676, 677, 678}, {4451, 4452, 4453}},  // Hi.Level
    {2715, 2, {688, 689, 690}, {4454, 4455, 4456}},  // Phone
    {2706, 3, {655, 656, 657}, {4430, 4431, 4432}},  // mode 0: AUX1, AUX2, AUX3
    {2707, 4, {658, 659, 660}, {4433, 4434, 4435}},
    {2708, 5, {661, 662, 663}, {4436, 4437, 4438}},
    {2710, 3, {667, 668, 669}, {4439, 4440, 4441}},  // mode 1: AUX1 four channels, AUX2
    {2711, 4, {700, 701, 702}, {4442, 4443, 4444}},
    {2713, 3, {670, 671, 672}, {4445, 4446, 4447}},  // mode 2: AUX1 six channels
    // Never shown, and without images: theirs are ids other windows draw.
    {2712, 5, {0, 0, 0}, {0, 0, 0}},
    {2714, 4, {0, 0, 0}, {0, 0, 0}},  // 712 is the output page's polarity picture
};

// The selector's size and its buttons' places in it; the buttons of one place show in different
// input modes.
constexpr QSize kSelectorSize{820, 176};
constexpr ControlPlace kSelectorLayout[] = {
    {2704, {20, 34, 150, 110}}, {2706, {190, 44, 90, 90}}, {2707, {290, 44, 90, 90}},  {2708, {390, 44, 90, 90}},
    {2710, {190, 44, 190, 90}}, {2711, {390, 44, 90, 90}}, {2713, {190, 44, 290, 90}}, {2705, {510, 44, 90, 90}},
    {2715, {610, 44, 90, 90}},  {2712, {710, 44, 90, 90}}, {2714, {710, 44, 90, 90}},
};

}  // namespace InputPageFaces
