/*
 * Holds the drawing resources and mode values shared by the windows, fills the fonts and the brush
 * in one call, and builds the menus' style sheet from the SkinColour constants. The globals are
 * plain objects, so code that reads a font before CreateSharedResources gets a default one.
 */
#include "res/UiResources.h"

#include "res/Fonts.h"
#include "res/MenuLook.h"

QFont g_FontArial16;
QFont g_FontArial108;
QFont g_FontArial13;
QFont g_FontArial14;
QFont g_FontSong12;
QFont g_FontArial14b;
QFont g_FontArial16b;

QBrush g_DialogBrush;

int g_UiMode = 1;
int g_LineSet = 1;

void FixDisplayAt96Dpi()
{
    // Qt reads these variables as the application object starts up, so setting them later would
    // have no effect.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
}

void CreateSharedResources()
{
    const QString arial = QStringLiteral("Arial");
    g_FontArial16 = MakeFont(arial, 16);
    g_FontArial108 = MakeFont(arial, 108);
    g_FontArial13 = MakeFont(arial, 13);
    g_FontArial14 = MakeFont(arial, 14);
    g_FontSong12 = MakeFont(QStringLiteral("宋体"), 12);
    g_FontArial14b = MakeFont(arial, 14);
    g_FontArial16b = MakeFont(arial, 16);
    g_DialogBrush = QBrush(QColor(0xE3, 0xE4, 0xEE));
    CMenuLook::Install();
}

QString MenuStyleSheet()
{
    using namespace SkinColour;
    // %3 stands twice in the sheet and both places take the border colour. Disabled items use the
    // grey text at two thirds of its brightness, as darker(150) divides by 1.5.
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 3px; }"
               "QMenu::item { padding: 4px 22px 4px 12px; border-radius: 3px; }"
               "QMenu::item:selected { background: %4; color: %5; }"
               "QMenu::item:disabled { color: %6; }"
               "QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }"
               // Under a sheet a line edit paints an opaque panel; the numeric fields stay
               // transparent over their window and take their colours from their own palette.
               "CNumEdit { background: transparent; border: none; }")
        .arg(kPanel.name(), kText.name(), kBorder.name(), kAccent.name(), kPageDark.name(),
             kTextGrey.darker(150).name());
}
