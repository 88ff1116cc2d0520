/*
 * Paints a progress bar whose colour changes along its full length, with an optional percentage on
 * top. SetRange and SetPos store numbers and ask for a repaint; paintEvent turns the position into
 * a pixel length and PaintGradient fills up to it.
 */
#include "controls/GradientProgressCtrl.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

CGradientProgressCtrl::CGradientProgressCtrl(int controlId, QWidget* parent)
    : QWidget(parent), m_nControlId(controlId), m_clrBk(palette().color(QPalette::Button))
{
    // Qt then leaves out the background erase, so paintEvent itself has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Also moves the position back to the lower end, so SetPos belongs after this call. update() is
// called directly, so this must run on the widget's own thread.
void CGradientProgressCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    m_nPos = lower;
    update();
}

void CGradientProgressCtrl::SetPos(int pos)
{
    // Capped at the upper end only; a position below the lower end is kept and paints as an empty
    // bar.
    m_nPos = std::min(pos, m_nUpper.load());
    // Returns at once on any thread; the repaint runs on the window's own.
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

// For 0 to 200, position 50 gives "25.00 %" and 200 gives "100 %". An empty range gives no text,
// which avoids dividing by zero. The values are copied first, so the test and the division use the
// same numbers.
QString CGradientProgressCtrl::PercentText() const
{
    const int lower = m_nLower, upper = m_nUpper, pos = m_nPos;
    if (upper == lower) return {};
    const float percent = static_cast<float>(pos - lower) * 100.0f / static_cast<float>(upper - lower);
    return pos == upper ? QString::asprintf("%3.0f %%", percent) : QString::asprintf("%3.2f %%", percent);
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect client = rect();
    const int pos = m_nPos, lower = m_nLower, upper = m_nUpper;
    // At the lower end there is neither bar nor percentage, just the background.
    if (pos <= lower || pos > upper) {
        p.fillRect(client.adjusted(-2, -2, 2, 2), m_clrBk);
        return;
    }
    const int extent = m_bVertical ? client.bottom() + 1 : client.right() + 1;
    // With a range of 0 to 200, position 50 and 300 pixels, the length is 75.
    PaintGradient(p, static_cast<int>(static_cast<double>(pos) / upper * extent));
    if (m_bShowPercent) {
        p.setPen(m_clrText);
        p.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, PercentText());
    }
}

void CGradientProgressCtrl::PaintGradient(QPainter& p, int shown) const
{
    const QRect client = rect();
    const int extent = m_bVertical ? client.height() : client.width();
    const int across = (m_bVertical ? client.width() : client.height()) + 1;
    const int dR = m_clrEnd.red() - m_clrStart.red();
    const int dG = m_clrEnd.green() - m_clrStart.green();
    const int dB = m_clrEnd.blue() - m_clrStart.blue();
    // Equal colours give one band of the start colour.
    const int n = std::max({std::abs(dR), std::abs(dG), std::abs(dB), 1});
    // One band per step of the component that changes most. From (0, 0, 0) to (100, 50, 0) over
    // 300 pixels there are 100 bands of 3 pixels, and band 10 covers 30 to 32 in (10, 5, 0). With
    // more steps than pixels, some bands are empty and draw nothing.
    const double size = static_cast<double>(extent) / n;
    auto band = [this](int from, int to, int across) {
        return m_bVertical ? QRect(0, from, across, to - from) : QRect(from, 0, to - from, across);
    };
    for (int i = 0; i < n; ++i) {
        const int from = static_cast<int>(i * size), to = static_cast<int>((i + 1) * size);
        const QColor colour(static_cast<int>(m_clrStart.red() + static_cast<double>(i) * dR / n),
                            static_cast<int>(m_clrStart.green() + static_cast<double>(i) * dG / n),
                            static_cast<int>(m_clrStart.blue() + static_cast<double>(i) * dB / n));
        p.fillRect(band(from, to, across), colour);
        // The bar ends on a band's edge: a length of 76 with 3-pixel bands is coloured up to 78,
        // and the background takes the rest. A full bar runs through all bands and needs no
        // background.
        if (shown < to) {
            p.fillRect(band(to, extent + 1, across), m_clrBk);
            return;
        }
    }
}
