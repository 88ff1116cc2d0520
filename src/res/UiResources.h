#pragma once
// The fonts, the dialog brush and the curve colours that every window shares. The fonts and the
// brush are empty until CreateSharedResources runs at start-up, after the QApplication exists.

#include <QBrush>
#include <QColor>
#include <QFont>

extern QFont g_FontArial16;
extern QFont g_FontArial108;
extern QFont g_FontArial13;
extern QFont g_FontArial14;
extern QFont g_FontSong12;
extern QFont g_FontArial14b;
extern QFont g_FontArial16b;

extern QBrush g_DialogBrush;  // RGB(0xE3, 0xE4, 0xEE)

extern int g_UiMode;  // 1 from start-up; the output graph follows the mouse in modes 1 and 2
extern int g_LineSet;  // the response graph's overlay option, stored as "Line_Set"; 1 from start-up

// All geometry is in pixels at 96 dpi: no scaling of the display. Runs before the QApplication.
void FixDisplayAt96Dpi();

void CreateSharedResources();

// Curve colours beyond the channels' own, which the model keeps as ARGB values
// (model/CurveColors.h; QColor::fromRgba takes them). Alpha last, as QColor takes it.
inline const QColor g_ClrOut7{125, 128, 0, 255};  // outputs 7 and 8: this device has none
inline const QColor g_ClrOut8{0, 0, 255, 255};
inline const QColor g_ClrMusic7{153, 255, 0, 255};
inline const QColor g_ClrGraphGreen{0, 192, 0, 255};
inline const QColor g_ClrGraphGrey{100, 100, 100, 255};

// The console look of the skins and controls.
namespace SkinColour {
inline const QColor kPageDark{0x15, 0x18, 0x1C};
inline const QColor kPage{0x1D, 0x21, 0x26};
inline const QColor kPanel{0x26, 0x2B, 0x31};
inline const QColor kBorder{0x3A, 0x41, 0x4B};
inline const QColor kText{0xFF, 0xFF, 0xFF};
inline const QColor kTextGrey{0xAE, 0xB6, 0xC2};
inline const QColor kAccent{0x27, 0xC3, 0xF3};
}  // namespace SkinColour

// The look of the dialogs, popup menus and tips (MenuLook): the menus in the console's panel
// colour, white items, the cyan highlight; the numeric fields transparent.
QString MenuStyleSheet();
