#pragma once
// The word over a plot whose bands are all bypassed: seven glow strokes of its outline, one to
// seven pixels wide, then its fill. The wide strokes cost the most (their outlines are rasterised
// anew at each drawing), so they and the fill are drawn once, each alone on a clear layer; laid
// over the plot one after another at a whole-pixel shift, the layers give the pixels the drawing
// itself gives, since the raster engine blends a stroke, a fill and an image alike. The 1-pixel
// stroke blends each of its segments apart and is cheap, so it is drawn as it is.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSize>

#include <array>

class QPainter;

class WatermarkArt {
public:
    // The art for a plot size, made once per run: every graph of that size then shows the same
    // pixels, also after a language switch. Prepare takes the outline on the calling thread (the
    // user-interface one) and draws the layers on a thread of their own; For waits for them.
    static void Prepare(QSize plot);
    static const WatermarkArt& For(QSize plot);
    // No drawing may outlive the application (it ends with its last graph).
    static void WaitForAll();

    explicit WatermarkArt(QPainterPath path);  // draws the layers

    // Whether the painter moves its drawing by whole pixels only, which keeps the word's pixels the
    // same wherever it goes.
    static bool ShiftsByWholePixels(const QPainter& p);

    QRect Box() const { return m_Box; }  // the word and its widest stroke
    void Draw(QPainter& p) const;  // from the layers where they give the same pixels
    void DrawStrokes(QPainter& p) const;

private:
    QPainterPath m_Path;
    QRect m_Box;
    std::array<QImage, 6> m_Glow;  // strokes 2 to 7 pixels wide
    QImage m_Fill;
};
