/*
 * Draws a slider from skin images and turns mouse, key and wheel input into a position. The
 * arithmetic between pixels, positions, values and frequencies lies in free Slider functions,
 * which get their geometry from Axis(). SetPos stores and repaints but sends nothing; the input
 * handlers do the reporting. A drag or step sets m_bMoved, which the timer turns into
 * SliderMoving, while a release, a key or the wheel posts SliderMoved. Both signals are queued, so
 * their slots run after the handler has returned.
 */
#include "controls/BitmapSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <climits>

#include "controls/MouseKeys.h"
#include "controls/NumEdit.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

constexpr qreal kDimmedThumb = 0.4;  // a disabled slider without a disabled-thumb image

// The lowest byte is red and the third is blue: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor FromColorRef(unsigned c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Pixels of the key colour become transparent; every other pixel keeps its own alpha.
QPixmap Keyed(const QImage& source, QRgb key)
{
    // The format has to be ARGB32 for a scan line to be read as QRgb values and for a cleared
    // pixel to be transparent.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

}  // namespace

CBitmapSlider::CBitmapSlider(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Click focus leaves the slider out of the Tab order; it gets the keyboard by a click or
    // through TakeFocus.
    setFocusPolicy(Qt::ClickFocus);
    m_MovingTimer.setInterval(kMovingPeriodMs);
    // The timer is only wired here; a press starts it, and a release or Enable(false) stops it.
    connect(&m_MovingTimer, &QTimer::timeout, this, [this] { OnTimer(kMovingTimerId); });
}

// Returns false for an id the store does not have and leaves *out unchanged, so callers can load
// into local pixmaps and give up without harm to the images in use.
bool CBitmapSlider::LoadImage(unsigned id, bool transparent, unsigned transparentColour, int x, int y,
                              QPixmap* out) const
{
    SkinStore& store = SkinStore::Instance();
    if (!store.Has(static_cast<int>(id))) return false;
    const QPixmap image = store.Image(static_cast<int>(id));
    if (!transparent) {
        *out = image;
        return true;
    }
    const QImage pixels = image.toImage().convertToFormat(QImage::Format_ARGB32);
    // The colour carries full alpha and Keyed compares all four bytes, so a half-transparent pixel
    // of the same colour is not removed.
    QRgb key = FromColorRef(transparentColour).rgba();
    // The key is the pixel at (x, y), or the top left one if that point lies outside the image.
    if (transparentColour == kKeyFromPixel) key = pixels.valid(x, y) ? pixels.pixel(x, y) : pixels.pixel(0, 0);
    *out = Keyed(pixels, key);
    return true;
}

bool CBitmapSlider::SetBitmapChannel(unsigned channelId, unsigned activeId, bool transparent,
                                     unsigned transparentColour, int x, int y)
{
    // Id 0 removes the channel but leaves the widget's size alone; Axis() then measures the widget
    // instead of the image.
    if (channelId == 0) {
        m_bChannel = false;
        m_bChannelActive = false;
        m_bmChannel = QPixmap();
        m_bmChannelActive = QPixmap();
        update();
        return true;
    }
    QPixmap channel, active;
    // Both images are loaded before any member changes, so a missing active image also leaves the
    // previous channel complete.
    if (!LoadImage(channelId, transparent, transparentColour, x, y, &channel)) return false;
    if (activeId && !LoadImage(activeId, transparent, transparentColour, x, y, &active)) return false;
    m_bmChannel = channel;
    m_bmChannelActive = active;
    m_bChannelActive = activeId != 0;
    m_nWidth = channel.width();
    m_nHeight = channel.height();
    // The widget takes the channel's size, so that mouse points and image pixels share one
    // coordinate system.
    resize(m_nWidth, m_nHeight);
    m_bTransparentChannel = transparent;
    m_bChannel = true;
    update();
    return true;
}

bool CBitmapSlider::SetBitmapThumb(unsigned thumbId, unsigned activeId, bool transparent, unsigned transparentColour,
                                   int x, int y)
{
    // Only the thumb id is compared. A call that repeats it returns at once and ignores the other
    // arguments, so a new active image takes effect only with another thumb id or after clearing
    // with 0.
    if (thumbId == m_nLastThumbId) return true;
    if (thumbId == 0) {
        m_bThumb = false;
        m_bThumbActive = false;
        m_bmThumb = QPixmap();
        m_bmThumbActive = QPixmap();
        m_nLastThumbId = 0;
        update();
        return true;
    }
    QPixmap thumb, active;
    if (!LoadImage(thumbId, transparent, transparentColour, x, y, &thumb)) return false;
    if (activeId && !LoadImage(activeId, transparent, transparentColour, x, y, &active)) return false;
    m_bmThumb = thumb;
    m_bmThumbActive = active;
    m_bThumbActive = activeId != 0;
    m_nThumbWidth = thumb.width();
    m_nThumbHeight = thumb.height();
    m_bThumb = true;
    // Remembered only once the images are loaded, so a failed call can be repeated with the same
    // id.
    m_nLastThumbId = thumbId;
    update();
    return true;
}

bool CBitmapSlider::SetBitmapThumbDisabled(unsigned id)
{
    QPixmap image;
    // The top left pixel always serves as the key here, so it has to belong to the image's
    // background.
    if (!LoadImage(id, true, kKeyFromPixel, 0, 0, &image)) return false;
    m_bmThumbDisabled = image;
    update();
    return true;
}

void CBitmapSlider::SetBuddyEdit(CNumEdit* edit)
{
    m_pBuddyEdit = edit;
}

void CBitmapSlider::SetRange(int minimum, int maximum, bool redraw)
{
    SetMinimum(minimum, false);
    SetMaximum(maximum, redraw);
}

void CBitmapSlider::SetMinimum(int, bool redraw)
{
    if (redraw) update();
}

void CBitmapSlider::SetMaximum(int maximum, bool redraw)
{
    m_nMax = maximum;
    // The old position may lie beyond the new maximum, so it is clamped again. No signal tells of
    // the change.
    m_nPos = SliderClampPosition(m_nPos, m_nMin, m_nMax);
    if (redraw) update();
}

void CBitmapSlider::SetVertical(bool vertical)
{
    m_bVertical = vertical;
    update();
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
    update();
}

// Sends no signal, so a program can set the position without hearing its own change back; handlers
// of user input report separately.
void CBitmapSlider::SetPos(int position)
{
    m_nPos = SliderClampPosition(position, m_nMin, m_nMax);
    update();
}

// The meaning of value depends on m_nValueMode, which both this and GetValue pass to the
// conversion, so changing the mode changes what the same position reads as.
void CBitmapSlider::SetValue(int value)
{
    m_nPos = SliderPositionOfValue(m_nValueMode, m_nMin, m_nMax, value);
    update();
}

int CBitmapSlider::GetValue() const
{
    return SliderValueOfPosition(m_nValueMode, m_nMax, m_nPos);
}

// Unlike SetValue, this also hands the current position to the conversion.
void CBitmapSlider::SetFrequency(int hz)
{
    m_nPos = SliderPositionOfFrequency(m_nValueMode, m_nMin, m_nMax, m_nPos, hz);
    update();
}

int CBitmapSlider::GetFrequency() const
{
    return SliderFrequencyOfPosition(m_nValueMode, m_nMax, m_nPos);
}

// Sets the step of Page Up and Page Down and returns the previous one, so that a caller can
// restore it.
int CBitmapSlider::SetPage(int page)
{
    const int old = m_nPage;
    m_nPage = page;
    return old;
}

void CBitmapSlider::SetDrawFocusRect(bool draw, bool redraw)
{
    m_bDrawFocusRect = draw;
    if (redraw) update();
}

// Counts from the far end: with a maximum of 60, a value of 10 puts the slider at position 50.
void CBitmapSlider::SetMirroredPos(int value)
{
    SetPos(m_nMax - value);
}

// Works on the slider's own flag, not on QWidget's enabled state, so the widget still gets mouse
// events while disabled and can go on reporting hover.
void CBitmapSlider::Enable(bool enable)
{
    m_bEnable = enable;
    // A press in progress (a drag, or a step whose button is still held) ends here, not at a
    // release: what it moved since the last tick is told now.
    if (!enable && (m_bDragging || m_MovingTimer.isActive())) {
        m_bDragging = false;
        if (m_bMoved) PostMoving();
        m_bMoved = false;
        m_MovingTimer.stop();
    }
    update();
}

// Changes only how the slider looks; Qt's keyboard focus and the buddy's highlight stay where they
// are.
void CBitmapSlider::SetFocusState(bool focus)
{
    if (focus == m_bFocus) return;
    m_bFocus = focus;
    update();
}

void CBitmapSlider::TakeFocus()
{
    setFocus(Qt::OtherFocusReason);
    // Set directly because setFocus sends no focus-in event when the slider already has Qt's
    // focus, as it may after SetFocusState(false).
    m_bFocus = true;
    update();
}

// Gives the margins before and after, the length and the thumb size along the direction of travel.
// The drawing and the mouse handling both use it, so the thumb is grabbed where it is painted.
SliderAxis CBitmapSlider::Axis() const
{
    const int w = m_bChannel ? m_nWidth : width();
    const int h = m_bChannel ? m_nHeight : height();
    if (m_bVertical) return {m_nMarginTop, m_nMarginBottom, h, m_nThumbHeight};
    return {m_nMarginLeft, m_nMarginRight, w, m_nThumbWidth};
}

int CBitmapSlider::AlongAxis(const QPoint& point) const
{
    return m_bVertical ? point.y() : point.x();
}

int CBitmapSlider::PositionToPixel(int position) const
{
    return SliderPositionToPixel(Axis(), m_nMin, m_nMax, position);
}

int CBitmapSlider::PixelToPosition(int pixel) const
{
    return SliderPixelToPosition(Axis(), m_nMin, m_nMax, pixel);
}

// The pixel of a position is the thumb's centre: at pixel 50 a thumb 11 wide starts at 45 and
// covers 45 to 55. Across the axis it sits at the left or top margin.
QRect CBitmapSlider::ThumbRect() const
{
    const int p = PositionToPixel(m_nPos);
    if (m_bVertical) return {m_nMarginLeft, p - m_nThumbHeight / 2, m_nThumbWidth, m_nThumbHeight};
    return {p - m_nThumbWidth / 2, m_nMarginTop, m_nThumbWidth, m_nThumbHeight};
}

void CBitmapSlider::PostMoving()
{
    // Id and position are copied now, so the signal carries the position of this moment even if
    // the slider moves before it is delivered. With the slider as context object, a call still
    // queued is dropped when the slider is destroyed.
    const int id = m_nControlId, position = m_nPos;
    QMetaObject::invokeMethod(
        this, [this, id, position] { emit SliderMoving(id, position); }, Qt::QueuedConnection);
}

void CBitmapSlider::PostMoved()
{
    const int id = m_nControlId, position = m_nPos;
    QMetaObject::invokeMethod(
        this, [this, id, position] { emit SliderMoved(id, position); }, Qt::QueuedConnection);
}

void CBitmapSlider::OnTimer(int timerId)
{
    // Several moves within one period become a single signal with the latest position, and a
    // period without movement sends nothing.
    if (timerId != kMovingTimerId || !m_bMoved) return;
    PostMoving();
    m_bMoved = false;
}

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int pixel = PositionToPixel(m_nPos);
    if (m_bChannel) {
        if (m_bChannelActive && m_bEnable) {
            // The active image lies between the start of the axis and the thumb, the channel after it.
            const QRect all(0, 0, m_nWidth, m_nHeight);
            // With a channel 200 wide and the thumb at pixel 60, the active image fills 0 to 59
            // and the plain one 60 to 199. Source and target use the same rectangle, so the two
            // images stay aligned, and the intersection cuts off anything outside the channel.
            const QRect before = m_bVertical ? QRect(0, 0, m_nWidth, pixel) : QRect(0, 0, pixel, m_nHeight);
            const QRect after = m_bVertical ? QRect(0, pixel, m_nWidth, m_nHeight - pixel)
                                            : QRect(pixel, 0, m_nWidth - pixel, m_nHeight);
            p.drawPixmap(after.intersected(all), m_bmChannel, after.intersected(all));
            p.drawPixmap(before.intersected(all), m_bmChannelActive, before.intersected(all));
        } else {
            p.drawPixmap(0, 0, m_bmChannel);
        }
    }
    const QRect thumb = ThumbRect();
    // An enabled slider shows its active or normal thumb; otherwise the disabled image is used if
    // there is one, and the dimmed normal thumb is the last resort.
    if (m_bThumb && m_bEnable) {
        const bool active = m_bThumbActive && (m_bDragging || m_bFocus);
        p.drawPixmap(thumb.topLeft(), active ? m_bmThumbActive : m_bmThumb);
    } else if (!m_bmThumbDisabled.isNull()) {
        p.drawPixmap(thumb.topLeft(), m_bmThumbDisabled);
    } else if (m_bThumb) {
        p.setOpacity(kDimmedThumb);
        p.drawPixmap(thumb.topLeft(), m_bmThumb);
        p.setOpacity(1.0);
    }
    // Over a see-through channel the focus also shows as a frame; otherwise the active thumb and
    // the buddy's highlight show it.
    if (m_bDrawFocusRect && m_bFocus && m_bEnable && (!m_bChannel || m_bTransparentChannel)) {
        p.setPen(QPen(SkinColour::kAccent, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // One pixel less each way, because drawRect's outline would otherwise fall outside the
        // right and bottom edges.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bEnable) return;
    setFocus(Qt::MouseFocusReason);
    m_bDragging = true;
    const SliderPress press =
        SliderPressAt(Axis(), m_bVertical, m_nMin, m_nMax, m_nPos, AlongAxis(event->position().toPoint()));
    // Kept for the whole drag, so that SliderDragTo can allow for where on the thumb it was
    // grabbed.
    m_nDragOffset = press.dragOffset;
    // A press that steps is no drag: later moves must not pull the thumb. The step is marked as
    // moved, so the next tick reports it if the button is still held.
    if (press.stepped) {
        SetPos(press.position);
        m_bDragging = false;
        m_bMoved = true;
    }
    m_MovingTimer.start();
    update();
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bDragging && m_bEnable) {
        const SliderDrag drag =
            SliderDragTo(Axis(), m_bVertical, m_nMin, m_nMax, m_nPos, AlongAxis(point), m_nDragOffset);
        if (drag.moved) {
            SetPos(drag.position);
            m_bMoved = true;
        }
        // Leaves before the hover report, so no CtrlHover is sent during a drag.
        return;
    }
    if (m_bHoverReport && point != m_ptLastHover) {
        m_ptLastHover = point;
        emit CtrlHover(MouseKeyFlags(event->buttons(), event->modifiers()), m_nControlId);
    }
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bEnable) return;
    m_bDragging = false;
    update();
    // Sent even if the thumb did not move. Clearing the flag and stopping the timer then keeps a
    // late SliderMoving from following this final signal.
    PostMoved();
    m_bMoved = false;
    m_MovingTimer.stop();
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event)
{
    if (!m_bEnable) return;
    // Wider than int, because a position plus or minus a large page could overflow before it is
    // clamped.
    long long target;
    switch (event->key()) {
    case Qt::Key_PageUp: target = static_cast<long long>(m_nPos) - m_nPage; break;
    case Qt::Key_PageDown: target = static_cast<long long>(m_nPos) + m_nPage; break;
    case Qt::Key_End: target = m_nMax; break;
    case Qt::Key_Home: target = m_nMin; break;
    case Qt::Key_Left:
    case Qt::Key_Up: target = static_cast<long long>(m_nPos) - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: target = static_cast<long long>(m_nPos) + 1; break;
    // Other keys go to the base class and so can reach the parent; they send no signal.
    default: QWidget::keyPressEvent(event); return;
    }
    // First limited to what an int can hold, so the cast keeps its value; SetPos then applies the
    // slider's own range.
    SetPos(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
    PostMoved();
}

void CBitmapSlider::wheelEvent(QWheelEvent* event)
{
    if (!m_bEnable || m_nMax <= m_nMin) {
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can still
        // scroll when this slider is disabled or has no range.
        event->ignore();
        return;
    }
    // The accumulator is a member passed by address, so its content lasts from one wheel event to
    // the next.
    const int notches = SliderWheelNotches(&m_nWheelAccumulator, event->angleDelta().y());
    // A notch away from the user moves the thumb toward the start: up on a vertical slider.
    SetPos(static_cast<int>(std::clamp<long long>(static_cast<long long>(m_nPos) - notches, INT_MIN, INT_MAX)));
    // Posted after each wheel event handled here, even when the position stayed the same, for
    // example at the end of the range.
    PostMoved();
}

void CBitmapSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_pBuddyEdit) m_pBuddyEdit->SetHighlight(true);
    m_bFocus = true;
    // Gaining focus reports the current position although nothing has moved, so a listener learns
    // which slider is now in use and where it stands.
    PostMoving();
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_bFocus = false;
    // Undoes the highlight given in focusInEvent; without it the edit field would stay marked
    // after the slider lost the keyboard.
    if (m_pBuddyEdit) m_pBuddyEdit->SetHighlight(false);
    update();
}
