#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>

#include "controls/WatermarkArt.h"

namespace {

// Every pixel a colour of its own, so that any difference in blending shows.
QImage Noise(QImage::Format format)
{
    QImage image(700, 320, format);
    QRandomGenerator random(41);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] =
                format == QImage::Format_RGB32 ? random.generate() | 0xFF000000u : qPremultiply(random.generate());
    }
    return image;
}

}  // namespace

// The layers laid over any pixels give what the strokes and the fill give, at every whole-pixel
// shift and under a clip; at a fractional shift the word is stroked.
TEST(WatermarkArtTest, LayersGiveThePixelsOfTheStrokes)
{
    const WatermarkArt& art = WatermarkArt::For(QSize(600, 240));
    EXPECT_EQ(&art, &WatermarkArt::For(QSize(600, 240)));
    struct Case {
        QImage::Format format;
        QPointF shift;
        QRegion clip;
    };
    const QRegion twoBands = QRegion(200, 80, 100, 60) + QRegion(320, 100, 200, 15);
    const Case kCases[] = {
        {QImage::Format_RGB32, {0, 0}, {}},
        {QImage::Format_RGB32, {40, 10}, {}},
        {QImage::Format_RGB32, {3, 7}, twoBands},
        {QImage::Format_ARGB32_Premultiplied, {0, 0}, {}},
        {QImage::Format_ARGB32_Premultiplied, {17, 29}, QRegion(250, 90, 200, 30)},
        {QImage::Format_RGB32, {0.5, 0.25}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.format << " at " << c.shift.x() << "," << c.shift.y());
        const QImage under = Noise(c.format);
        QImage layered = under, stroked = under;
        auto draw = [&c](QImage& image, auto how) {
            QPainter p(&image);
            if (!c.clip.isEmpty()) p.setClipRegion(c.clip);
            p.translate(c.shift);
            p.setRenderHint(QPainter::Antialiasing);
            how(p);
        };
        draw(layered, [&art](QPainter& p) { art.Draw(p); });
        draw(stroked, [&art](QPainter& p) { art.DrawStrokes(p); });
        EXPECT_NE(layered, under);
        EXPECT_EQ(layered, stroked);
    }
}
