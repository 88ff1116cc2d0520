/*
 * Paints the output page's background in one pass: first a gradient over the whole page, then each
 * framed region, with the car and the captions over them. Later calls cover earlier ones, so a
 * region has to be drawn before whatever stands inside it. The helpers share one painter and leave
 * their pen, brush and font set on it; each sets what it needs before drawing.
 */
#include "pages/OutputPageArt.h"

#include <QPainter>
#include <QPainterPath>

#include "pages/OutputPageTexts.h"
#include "pages/rules/BandLayout.h"
#include "res/CaptionLine.h"
#include "res/Fonts.h"
#include "res/OutputPageFaces.h"
#include "res/UiResources.h"

using namespace OutputPageFaces;
namespace T = OutputPageTexts;

namespace {

void Caption(QPainter& p, const QRect& r, const TextPair& text, const QColor& colour, int px,
             Qt::Alignment align = Qt::AlignLeft)
{
    p.setFont(MakeFont(QStringLiteral("Arial"), px));
    p.setPen(colour);
    DrawCaptionLine(p, r, QString::fromUtf8(text.Text()), align);
}

// A region's frame with its title strip and the console's accent mark.
constexpr TextPair kNoTitle{nullptr, nullptr};

void Region(QPainter& p, const QRect& r, const TextPair& title)
{
    using namespace SkinColour;
    QPainterPath face;
    // Moving the edges in by half a pixel puts the 1-pixel pen on pixel centres, so the straight
    // sides stay sharp under antialiasing.
    face.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(face, kPanel);
    p.setPen(QPen(kBorder, 1));
    p.drawPath(face);
    // A null English text marks a region without a title, such as the crossover's: it gets the
    // frame but no accent mark.
    if (!title.en) return;
    p.fillRect(QRect(r.left() + 6, r.top() + 6, 3, 10), kAccent);
    Caption(p, QRect(r.left() + 14, r.top() + 1, r.width() - 18, 20), title, kTextGrey, 14);
}

void PaintCar(QPainter& p)
{
    using namespace SkinColour;
    const QRectF body(kCarBody);
    p.setPen(QPen(kBorder, 2));
    p.setBrush(kPageDark);
    p.drawRoundedRect(body, 30, 40);
    // Windscreen, rear window and the four wheels.
    p.setPen(QPen(kTextGrey.darker(160), 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 20 to 160
    // degrees gives the upper curve, and 200 to 340 below gives the lower one.
    p.drawArc(QRectF(body.left() + 8, body.top() + 60, body.width() - 16, 40), 20 * 16, 140 * 16);
    p.drawArc(QRectF(body.left() + 8, body.bottom() - 120, body.width() - 16, 40), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    // Each wheel is 8 wide and stands 6 outside the body's edge and 2 inside it.
    for (qreal y : {body.top() + 70, body.bottom() - 110})
        for (qreal x : {body.left() - 6, body.right() - 2}) p.drawRoundedRect(QRectF(x, y, 8, 40), 3, 3);
    Caption(p, QRect(kCarBody.left(), kCarBody.top() + 4, kCarBody.width(), 16), T::kFront, kTextGrey, 12,
            Qt::AlignHCenter);
    Caption(p, QRect(kCarBody.left(), kCarBody.bottom() - 20, kCarBody.width(), 16), T::kRear, kTextGrey, 12,
            Qt::AlignHCenter);
    const int sides = kCarBody.top() + 244;
    Caption(p, QRect(kCarBody.left() + 4, sides, 30, 14), T::kLeft, kTextGrey, 12);
    Caption(p, QRect(kCarBody.right() - 34, sides, 30, 14), T::kRight, kTextGrey, 12, Qt::AlignRight);
}

}  // namespace

void PaintOutputPageArt(QPainter& p, bool centreSub)
{
    using namespace SkinColour;
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kPageSize.height());
    fill.setColorAt(0, kPage);
    fill.setColorAt(1, kPageDark);
    p.fillRect(QRect(QPoint(0, 0), kPageSize), fill);

    Region(p, kMasterRegion, T::kMasterVolume);
    Region(p, kUnitRegion, T::kDelayUnit);
    // Each caption starts 2 pixels after its 14-pixel unit button in the layout table: 100 + 14 +
    // 2 = 116. Move both together.
    const int unitX[3] = {116, 186, 256};
    for (int u = 0; u < 3; ++u) Caption(p, QRect(unitX[u], kUnitRegion.top() + 2, 50, 20), T::kUnits[u], kText, 13);
    Region(p, kMapRegion, T::kSpeakerMap);
    PaintCar(p);

    Region(p, kCrossoverRegion, kNoTitle);
    // The left edges of the slope keys in the layout table. The last key ends at 364 + 16 = 380,
    // where the slope caption begins; its 12 pixels end at the frequency field's top, 392.
    const int columns[2] = {332, 406};
    const TextPair* names[2] = {&T::kHighPass, &T::kLowPass};
    for (int c = 0; c < 2; ++c) {
        Caption(p, QRect(columns[c], 289, 72, 18), *names[c], kAccent, 13, Qt::AlignLeft);
        Caption(p, QRect(columns[c], 380, 56, 12), T::kSlope, kTextGrey, 11, Qt::AlignHCenter);
        Caption(p, QRect(columns[c], 412, 56, 14), T::kHz, kTextGrey, 12, Qt::AlignHCenter);
    }

    Region(p, kBandRegion, centreSub ? T::kEqualiser8 : T::kEqualiser10);
    const BandLayoutGrid& g = OutputBandGrid();
    // The bypass control may differ in height from a field, so half the difference centres its
    // caption: a control 4 pixels lower than a field moves it up 2.
    const std::pair<int, const TextPair*> rows[] = {
        {g.labelTop, &T::kRowBand},
        {g.frequencyTop, &T::kRowFrequency},
        {g.qTop, &T::kRowQ},
        {g.gainTop, &T::kRowGain},
        {g.bypassTop + (g.bypass.height() - g.field.height()) / 2, &T::kRowBypass}};
    for (const auto& [top, text] : rows)
        Caption(p, QRect(kRowCaptionLeft, top, 40, g.field.height()), *text, kTextGrey, 12);

    Region(p, kOutputMapRegion, T::kOutputMap);
    Region(p, kChannelRegion, T::kCurrentOutput);
    Caption(p, QRect(kChannelRegion.left() + 10, kChannelRegion.top() + 22, kChannelRegion.width() - 16, 16),
            centreSub ? T::kOutputs56 : T::kOutputs14, centreSub ? kAccent : kTextGrey, 12);
}
