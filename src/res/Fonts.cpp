/*
 * Turns a Windows face name and height into a QFont. MakeFont picks the substitute families by
 * face, then asks PixelSizeForHeight for the em, which for positive heights relies on a ratio
 * measured once and cached by first family.
 */
#include "res/Fonts.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <cstdlib>

namespace {

const QString kLatinFamily = QStringLiteral("Liberation Sans");
const QString kChineseFamily = QStringLiteral("WenQuanYi Micro Hei");
const QString kSerifFamily = QStringLiteral("Liberation Serif");

// Cell height per pixel of em, measured once per family at a large size.
double CellRatio(const QStringList& families)
{
    static QHash<QString, double> ratios;
    auto found = ratios.constFind(families.first());
    if (found != ratios.constEnd()) return *found;
    QFont probe;
    probe.setFamilies(families);
    probe.setPixelSize(1000);
    QFontMetricsF metrics(probe);
    double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
    // The negated test also catches NaN; with 1.0 the height is then used as the em.
    if (!(ratio > 0.5 && ratio < 2.0)) ratio = 1.0;
    ratios.insert(families.first(), ratio);
    return ratio;
}

}  // namespace

QStringList FontFamiliesFor(const QString& face)
{
    if (face == QStringLiteral("宋体")) return {kChineseFamily, kLatinFamily};
    if (face == QStringLiteral("Times New Roman")) return {kSerifFamily, kChineseFamily};
    return {kLatinFamily, kChineseFamily};
}

int PixelSizeForHeight(const QString& face, int height)
{
    if (height == 0) return 0;
    if (height < 0) return -height;
    // With a ratio of 1.15, height 16 gives 13.9 and so 14. The lower bound of 1 matters because
    // MakeFont sets no size for 0.
    return std::max(1, static_cast<int>(std::lround(height / CellRatio(FontFamiliesFor(face)))));
}

QFont MakeFont(const QString& face, int height, int weight)
{
    QFont font;
    font.setFamilies(FontFamiliesFor(face));
    font.setStyleHint(QFont::SansSerif);
    int pixels = PixelSizeForHeight(face, height);
    if (pixels > 0) font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight < 1 ? 400 : std::min(weight, 1000)));
    return font;
}
