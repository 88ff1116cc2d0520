#pragma once
// Fonts by the program's face names and Windows heights. "Arial" is drawn with Liberation Sans
// (same metrics), "Times New Roman" with Liberation Serif, "宋体" and every Chinese character with
// WenQuanYi Micro Hei. A positive height is a cell height (ascent + descent), a negative one the
// character height, as the Windows font calls take them; Qt wants a pixel size (the em), so cell
// heights are converted.

#include <QFont>
#include <QString>

// The family that stands in for a face name, Chinese fallback included.
QStringList FontFamiliesFor(const QString& face);

// Pixel size of a font whose cell is cellHeight pixels; 0 keeps the default size.
int PixelSizeForHeight(const QString& face, int height);

// A font as CreateFont(height, 0, 0, 0, weight, ...) makes it.
QFont MakeFont(const QString& face, int height, int weight = 400);
