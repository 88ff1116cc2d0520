#include "res/SliderSkins.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "res/BandFaces.h"
#include "res/UiResources.h"

namespace {

constexpr TextPair kNoCaption{nullptr, nullptr};
constexpr qreal kGroove = 4;  // groove thickness
constexpr int kScaleTicks = 9;  // every eighth of the travel: 3 dB on a gain slider
constexpr int kPlainTicks = 3;  // both ends and the middle

void Add(std::vector<SkinRecipe>& rows, int id, QSize size, SkinKind kind, SkinState state,
         SkinGlyph glyph = SkinGlyph::None)
{
    rows.push_back({id, size, kind, state, SkinLanguage::Any, kNoCaption, glyph, {}});
}

// A groove along the longer side, its scale in the margin before it (left or top).
void DrawChannel(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const qreal w = recipe.size.width(), h = recipe.size.height();
    const bool vertical = h > w;
    const qreal length = vertical ? h : w, across = vertical ? w : h;
    const qreal centre = across / 2, first = 3, last = length - 3;
    const QRectF groove = vertical ? QRectF(centre - kGroove / 2, first, kGroove, last - first)
                                   : QRectF(first, centre - kGroove / 2, last - first, kGroove);
    QPainterPath path;
    path.addRoundedRect(groove, kGroove / 2, kGroove / 2);
    p.fillPath(path, kPageDark);
    p.setPen(QPen(kBorder, 1));
    p.drawPath(path);

    const int ticks = recipe.glyph == SkinGlyph::Scale ? kScaleTicks : kPlainTicks;
    const qreal tickStart = 0.5, tickLong = std::max<qreal>(2, centre - kGroove / 2 - 1.5);
    for (int k = 0; k < ticks; ++k) {
        const qreal at = first + 1 + (last - first - 2) * k / (ticks - 1);
        const bool middle = 2 * k == ticks - 1;
        p.setPen(QPen(middle ? kTextGrey : kBorder.lighter(130), 1));
        const qreal reach = middle ? tickLong : tickLong * 0.6;
        if (vertical)
            p.drawLine(QPointF(tickStart, at), QPointF(tickStart + reach, at));
        else
            p.drawLine(QPointF(at, tickStart), QPointF(at, tickStart + std::min<qreal>(reach, 1.5)));
    }
}

// A fader cap with a grip line along its longer side.
void DrawThumb(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const qreal w = recipe.size.width(), h = recipe.size.height();
    QColor top(0x9A, 0xA3, 0xAF), bottom(0x55, 0x5D, 0x68), grip = kText;
    if (recipe.state == SkinState::Pressed) {
        top = kAccent.lighter(130);
        bottom = kAccent.darker(150);
    } else if (recipe.state == SkinState::Disabled) {
        top = QColor(0x4A, 0x50, 0x58);
        bottom = QColor(0x3A, 0x3F, 0x46);
        grip = QColor(0x70, 0x77, 0x81);
    }
    QPainterPath cap;
    cap.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2, 2);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(cap, fill);
    p.setPen(QPen(QColor(0x15, 0x18, 0x1C), 1));
    p.drawPath(cap);
    p.setPen(QPen(grip, 1));
    if (w >= h)
        p.drawLine(QPointF(2, h / 2), QPointF(w - 2, h / 2));
    else
        p.drawLine(QPointF(w / 2, 2), QPointF(w / 2, h - 2));
}

}  // namespace

std::vector<SkinRecipe> SliderSkins()
{
    std::vector<SkinRecipe> rows;
    const SkinKind channel = SkinKind::SliderChannel, thumb = SkinKind::SliderThumb;
    // Band gain sliders: the first band's channel carries the scale; the graphic equaliser's
    // channels are taller. The grey thumb marks a band outside the pass band.
    Add(rows, kBandChannel, {18, 44}, channel, SkinState::Normal);
    Add(rows, 615, {18, 44}, channel, SkinState::Normal, SkinGlyph::Scale);
    Add(rows, 614, {18, 70}, channel, SkinState::Normal);
    Add(rows, 616, {18, 70}, channel, SkinState::Normal, SkinGlyph::Scale);
    Add(rows, kBandThumb, {11, 8}, thumb, SkinState::Normal);
    Add(rows, kBandThumbActive, {11, 8}, thumb, SkinState::Pressed);
    Add(rows, kBandThumbOutside, {11, 8}, thumb, SkinState::Disabled);
    // Master volume; 282 is also the active thumb of the level page's sliders.
    Add(rows, 357, {94, 18}, channel, SkinState::Normal, SkinGlyph::Scale);
    Add(rows, 358, {10, 14}, thumb, SkinState::Normal);
    Add(rows, 282, {10, 14}, thumb, SkinState::Pressed);
    // Delay slider panels.
    Add(rows, 772, {48, 17}, channel, SkinState::Normal);
    Add(rows, 777, {9, 15}, thumb, SkinState::Normal);
    Add(rows, 778, {9, 15}, thumb, SkinState::Pressed);
    return rows;
}

void DrawSliderSkin(QPainter& p, const SkinRecipe& recipe)
{
    if (recipe.kind == SkinKind::SliderChannel)
        DrawChannel(p, recipe);
    else
        DrawThumb(p, recipe);
}
