#include "res/UiResources.h"

#include "res/Fonts.h"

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
}
