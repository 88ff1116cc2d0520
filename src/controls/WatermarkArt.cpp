/*
 * Draws a glowing word over a plot from layers cached per plot size. Prepare and For both go
 * through Made, which finds the entry or creates it: the outline is taken on the calling thread,
 * the images are painted on another, and For blocks until they are done. Draw uses the layers
 * where the painter allows it, else DrawStrokes. The map has no lock, so Prepare, For and
 * WaitForAll belong on one thread.
 */
#include "controls/WatermarkArt.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <future>
#include <map>
#include <utility>

#include "res/Fonts.h"

namespace {

const QColor kGlow(94, 104, 116, 32);
const QColor kFill(155, 155, 155, 255);
constexpr const char* kWord = "KIRVANO";

void Stroke(QPainter& p, const QPainterPath& path, int width)
{
    p.setPen(QPen(kGlow, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The font engine may round the outline of a later drawing differently (by a thirtieth of a
// pixel) once the other language's fonts are loaded: the outline is taken once per plot size.
std::map<std::pair<int, int>, std::shared_future<WatermarkArt>>& AllMade()
{
    static std::map<std::pair<int, int>, std::shared_future<WatermarkArt>> made;
    return made;
}

std::shared_future<WatermarkArt>& Made(QSize plot)
{
    // A new size gets an empty future, which is not valid until the async call below fills it;
    // later calls return early.
    std::shared_future<WatermarkArt>& art = AllMade()[std::pair(plot.width(), plot.height())];
    if (art.valid()) return art;
    QFont word = MakeFont(QStringLiteral("Arial"), 0);
    word.setPixelSize(48);
    const QFontMetricsF metrics(word);
    const QString text = QString::fromLatin1(kWord);
    // Centred on x, its top at y.
    const qreal x = plot.width() / 2 - metrics.horizontalAdvance(text) / 2;
    // addText places the baseline, so the ascent is added to bring the top to a third of the
    // height.
    const qreal y = plot.height() / 3 + metrics.ascent();
    QPainterPath path;
    path.addText(QPointF(x, y), word, text);
    // The thread holds the only copy of the outline until it hands the art over.
    art = std::async(std::launch::async, [path = std::move(path)]() mutable { return WatermarkArt(std::move(path)); });
    return art;
}

}  // namespace

void WatermarkArt::Prepare(QSize plot)
{
    Made(plot);
}

void WatermarkArt::WaitForAll()
{
    for (const auto& [size, art] : AllMade()) art.wait();
}

const WatermarkArt& WatermarkArt::For(QSize plot)
{
    // No entry is ever erased, so the reference stays good while the map lives.
    return Made(plot).get();
}

WatermarkArt::WatermarkArt(QPainterPath path) : m_Path(std::move(path))
{
    // The widest stroke, 7 pixels, reaches 3.5 beyond the outline; a margin of 4 holds it.
    m_Box = m_Path.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
    auto layer = [this](const auto& draw) {
        QImage image(m_Box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-m_Box.topLeft());
        draw(p);
        return image;
    };
    for (size_t i = 0; i < m_Glow.size(); ++i)
        m_Glow[i] = layer([this, i](QPainter& p) { Stroke(p, m_Path, static_cast<int>(i) + 2); });
    m_Fill = layer([this](QPainter& p) { p.fillPath(m_Path, kFill); });
}

bool WatermarkArt::ShiftsByWholePixels(const QPainter& p)
{
    // Scaling and rotation fail the type test; a shift of 10 passes, one of 10.5 does not.
    const QTransform& toDevice = p.deviceTransform();
    return toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == qRound(toDevice.dx()) &&
           toDevice.dy() == qRound(toDevice.dy());
}

void WatermarkArt::Draw(QPainter& p) const
{
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || !ShiftsByWholePixels(p))
        return DrawStrokes(p);
    Stroke(p, m_Path, 1);
    for (const QImage& glow : m_Glow) p.drawImage(m_Box.topLeft(), glow);
    p.drawImage(m_Box.topLeft(), m_Fill);
}

void WatermarkArt::DrawStrokes(QPainter& p) const
{
    // The strokes are translucent and add up: the outline itself gets all seven, a point just over
    // 3 pixels away only the widest, so the glow fades outwards.
    for (int width = 1; width <= 7; ++width) Stroke(p, m_Path, width);
    p.fillPath(m_Path, kFill);
}
