/*
 * Paints a frame whose top line is broken where the caption stands. The setters store what
 * paintEvent later reads, and CaptionGap gives both the ends of the line and the caption's place,
 * so the two agree. Setters with a redraw argument paint only when it is true; the font,
 * alignment, offset and box type setters ask for no paint, so their change shows at the next one.
 */
#include "controls/SxGroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "res/Fonts.h"

// The default colours are read from the palette once, and must be initialised before the line
// colours that copy them.
CSxGroupBox::CSxGroupBox(int controlId, QWidget* parent, int align)
    : QWidget(parent),
      m_nControlId(controlId),
      m_DefaultDark(palette().color(QPalette::Dark)),
      m_DefaultLight(palette().color(QPalette::Light)),
      m_LineDark(m_DefaultDark),
      m_LineLight(m_DefaultLight),
      m_Font(MakeFont(QStringLiteral("Arial"), -13, 700))  // 10 points at 96 dpi
{
    SetAlignment(align);
}

void CSxGroupBox::SetText(const QString& text, bool redraw)
{
    m_strCaption = text;
    if (redraw) repaint();
}

void CSxGroupBox::SetLineColors(QColor dark, QColor light, bool redraw)
{
    // Only opaque black selects a default, so black itself cannot be asked for as a line colour.
    const QColor black(0, 0, 0);
    m_LineDark = dark == black ? m_DefaultDark : dark;
    m_LineLight = light == black ? m_DefaultLight : light;
    if (redraw) update();
}

void CSxGroupBox::GetLineColors(QColor* dark, QColor* light) const
{
    *dark = m_LineDark;
    *light = m_LineLight;
}

void CSxGroupBox::SetTextColor(QColor colour, bool redraw)
{
    m_TextColor = colour;
    if (redraw) update();
}

void CSxGroupBox::SetFont(const QFont* font)
{
    m_Font = font ? *font : MakeFont(QStringLiteral("Arial"), -11, 400);
}

void CSxGroupBox::SetAlignment(int align)
{
    m_nAlign = align == kAlignRight || align == kAlignCentre ? align : kAlignLeft;
}

void CSxGroupBox::SetCaptionOffsets(int x, int y)
{
    m_nCaptionOffsetX = x;
    m_nCaptionOffsetY = y;
}

void CSxGroupBox::SetBoxType(int type)
{
    m_nBoxType = type == kBoxDouble || type == kBoxFlat ? type : kBoxEtched;
}

void CSxGroupBox::Refresh()
{
    // A double or flat box turns etched here; SetBoxType has to be called again to get it back.
    m_nBoxType = kBoxEtched;
    repaint();
}

void CSxGroupBox::CaptionGap(int* x0, int* x1) const
{
    // In a box 200 wide with a 60-pixel caption and offset 8, the gap is 132 to 192 on the right,
    // 70 to 130 centred (the offset is not used) and 8 to 68 on the left. An empty caption has no
    // width, so the gap closes.
    const int w = QFontMetrics(m_Font).horizontalAdvance(m_strCaption);
    const QRect box = rect();
    switch (m_nAlign) {
    case kAlignRight:
        *x1 = box.left() + box.width() - m_nCaptionOffsetX;
        *x0 = *x1 - w;
        break;
    case kAlignCentre:
        *x0 = (box.width() - w) / 2;
        *x1 = *x0 + w;
        break;
    default:
        *x0 = box.left() + m_nCaptionOffsetX;
        *x1 = *x0 + w;
        break;
    }
}

void CSxGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // This is the widget's own font, not m_Font: SetFont resizes the caption without moving the
    // top line.
    const int h1 = fontMetrics().height();
    const QRect box = rect();
    const int L = box.left(), T = box.top(), R = box.left() + box.width(), B = box.top() + box.height();
    const int n = m_nLineWidth;
    const int y = T + h1 / 2 - 1;
    int x0 = 0, x1 = 0;
    CaptionGap(&x0, &x1);

    const bool enabled = isEnabled();
    const QPen penA(enabled ? m_LineDark : m_DefaultDark, n, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPen penB(enabled ? m_LineLight : m_DefaultLight, n, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    auto line = [&p](const QPen& pen, std::initializer_list<QPoint> points) {
        p.setPen(pen);
        p.drawPolyline(points.begin(), static_cast<int>(points.size()));
    };
    switch (m_nBoxType) {
    case kBoxDouble:
        // Each outline runs from the left end of the gap round the box to its right end, so the
        // gap is never drawn over.
        line(penA, {{x0, y}, {L, y}, {L, B}, {R, B}, {R, y}, {x1, y}});
        line(penB, {{x0, y - n}, {L - n, y - n}, {L - n, B + n}, {R + n, B + n}, {R + n, y - n}, {x1, y - n}});
        break;
    case kBoxFlat: line(penA, {{x0, y}, {L, y}, {L, B}, {R, B}, {R, y}, {x1, y}}); break;
    default:
        line(penA, {{x0, y}, {L, y}, {L, B - n}, {R - n, B - n}, {R - n, y}, {x1, y}});
        line(penB, {{x0, y + n}, {L + n, y + n}, {L + n, B - 2 * n}});
        line(penB, {{L + n, B}, {R, B}, {R, y + n}});
        line(penB, {{R - 2 * n, y + n}, {x1, y + n}});
        break;
    }
    if (m_strCaption.isEmpty() || !enabled) return;
    p.setFont(m_Font);
    p.setPen(m_TextColor);
    // With y 7, height 16 and offset 0 the text rectangle starts at -1, which centres it on the
    // line.
    const int h2 = QFontMetrics(m_Font).height();
    // Centred on the top line, or half the offset above it.
    p.drawText(QRect(x0, y - m_nCaptionOffsetY / 2 - h2 / 2, x1 - x0, h2),
               Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, m_strCaption);
}
