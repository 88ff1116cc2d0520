/*
 * Shows a level byte as a row of lit and unlit segments. SetLevel decodes the byte into m_bLit,
 * compares that with m_bShown and requests a paint of the columns that differ; paintEvent then
 * draws from m_bLit. Layout must have set the segment size first, since both rectangles derive
 * from it.
 */
#include "controls/SLamp.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor kBackground(127, 127, 127);
const QColor kUnlit(102, 102, 102);
const QColor kGreen(0, 200, 51);
const QColor kWarning[] = {QColor(255, 204, 74), QColor(255, 127, 39), QColor(237, 0, 0)};  // segments 9..11
constexpr uint8_t kWarningBits[] = {0x40, 0x20, 0x10};

}  // namespace

CSLamp::CSLamp(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    m_bLit.fill(1);
    m_bShown.fill(1);
    // It fills its whole rectangle: the page under it need not paint when a segment changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSLamp::Layout()
{
    m_rcClient = rect();
    // Integer division: a width of 156 gives segments 12 wide that start 13 apart, the last at
    // 143.
    m_szSegment = QSize(m_rcClient.width() / 13, m_rcClient.height());
    m_rcSegment = QRect(m_rcClient.topLeft(), m_szSegment);
}

void CSLamp::SetLevel(uint8_t flags)
{
    // A byte of 0x47 lights the first seven green segments and the amber one.
    for (int k = 0; k < 3; ++k) m_bLit[static_cast<size_t>(kLevelSegments + k)] = (flags & kWarningBits[k]) ? 1 : 0;
    const int level = flags & 0x0F;
    if (level <= kLevelSegments)
        for (int i = 0; i < kLevelSegments; ++i) m_bLit[static_cast<size_t>(i)] = i < level ? 1 : 0;
    // Only the segments that changed are painted again: the meters move many times a second.
    QRect changed;
    for (size_t i = 0; i < m_bLit.size(); ++i) {
        if (m_bLit[i] != m_bShown[i]) {
            m_bShown[i] = m_bLit[i];
            changed |= SlotRect(static_cast<int>(i));
        }
    }
    // After construction or Clear the comparison cannot be relied on for what is on screen, so
    // everything is painted once.
    if (m_bDirty) {
        update();
    } else if (!changed.isEmpty()) {
        update(changed);
    }
    m_bDirty = false;
}

void CSLamp::Clear()
{
    m_bLit.fill(0);
    m_bShown.fill(0);
    m_bDirty = true;
    update();
}

QRect CSLamp::SegmentRect(int segment) const
{
    // Only the top edge moves, so the segment gets one pixel shorter and its bottom stays.
    QRect r = m_rcSegment.translated(segment * (m_szSegment.width() + 1), 0);
    r.setTop(r.top() + 1);
    return r;
}

QRect CSLamp::SlotRect(int segment) const
{
    return m_rcSegment.translated(segment * (m_szSegment.width() + 1), 0).adjusted(0, 0, 1, 0);
}

void CSLamp::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    QPainter p(this);
    // The widget is marked opaque, so Qt does not clear it; the gaps must be filled here.
    p.fillRect(dirty, kBackground);
    for (int i = 0; i < kSegments; ++i) {
        if (!dirty.intersects(SegmentRect(i))) continue;
        const QColor lit = i < kLevelSegments ? kGreen : kWarning[i - kLevelSegments];
        p.fillRect(SegmentRect(i), m_bLit[static_cast<size_t>(i)] ? lit : kUnlit);
    }
}
