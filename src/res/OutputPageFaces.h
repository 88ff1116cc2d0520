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
constexpr QSize kChannelButton{78, 20};
constexpr QSize kStripPolarity{34, 18};
constexpr QSize kStripOn{44, 18};  // wide enough for "Muted"
constexpr QSize kShareButton{58, 16};  // Mono, Stereo
constexpr QSize kStepKey{16, 16};  // the plus and minus keys
constexpr QSize kLinkButton{22, 16};
constexpr QSize kTypeButton{90, 16};
constexpr QSize kLevelChannel{88, 18};
constexpr QSize kLevelThumb{10, 14};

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

}  // namespace OutputPageFaces
