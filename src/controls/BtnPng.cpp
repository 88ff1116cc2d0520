/*
 * Draws a button as one picture chosen from its enabled, checked, hover and pressed state, and
 * keeps that state from the mouse events. Changes of state only ask for a repaint; the picture is
 * picked again each time it is painted. The hover look goes through a single-shot timer and from
 * there to up to two linked buttons. Those take the look without passing it on, so two buttons may
 * link to each other without a loop.
 */
#include "controls/BtnPng.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/MouseKeys.h"
#include "model/ProgramResources.h"

namespace {

const QImage kNoImage;

}  // namespace

CBtnPng::CBtnPng(int controlId, QWidget* parent) : QAbstractButton(parent), m_nControlId(controlId)
{
    // Without tracking, moves arrive only while a mouse button is held, and the hover restart and
    // hover report in mouseMoveEvent would depend on a press.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    m_HoverTimer.setSingleShot(true);
    m_HoverTimer.setInterval(1);
    connect(&m_HoverTimer, &QTimer::timeout, this, [this] { OnMouseHover(); });
}

void CBtnPng::Load(CPngResourceBitmap* images, std::initializer_list<int> ids)
{
    // The ids fill consecutive slots, so each caller's order must match the State enum: the
    // checked set starts at slot 3 and fills 3, 4 and 5.
    for (int id : ids) (images++)->Load(id);
    update();
}

void CBtnPng::SizeTo(const CPngResourceBitmap& image)
{
    // An empty normal image gives the button no size, as nothing can be drawn.
    resize(image.IsEmpty() ? QSize(0, 0) : image.Size());
}

void CBtnPng::SetPngImages(int normal, int hover, int pressed)
{
    Load(&m_Images[StateNormal], {normal, hover, pressed});
    SizeTo(m_Images[StateNormal]);
    raise();
}

void CBtnPng::SetCheckedPngImages(int normal, int hover, int pressed)
{
    Load(&m_Images[StateCheckedNormal], {normal, hover, pressed});
}

void CBtnPng::SetChinesePngImages(int normal, int hover, int pressed, int checkedNormal, int checkedHover,
                                  int checkedPressed)
{
    Load(m_Chinese, {normal, hover, pressed, checkedNormal, checkedHover, checkedPressed});
    m_bChineseSet = true;
}

void CBtnPng::SetDisabledPngImages(int unchecked, int checked)
{
    Load(&m_Images[StateDisabled], {unchecked, checked});
    // SetPngImages resizes the button too, so the later of the two calls decides the size.
    SizeTo(m_Images[StateDisabled]);
}

void CBtnPng::SetRotateFlip(int quarterTurns, bool flipX)
{
    // The % operator keeps the sign, so -1 gives -1, then 3: one turn back is stored as three
    // forward.
    m_nQuarterTurns = ((quarterTurns % 4) + 4) % 4;
    m_bFlipX = flipX;
    update();
}

void CBtnPng::SetCheck(bool checked)
{
    if (checked == m_bChecked) return;
    m_bChecked = checked;
    // m_bChecked already holds the new value, and PassHover does nothing while it is set. Checking
    // therefore sends nothing, and unchecking clears the look of the linked buttons.
    PassHover(checked);
    update();
}

void CBtnPng::SetLinkedButtons(CBtnPng* first, CBtnPng* second)
{
    m_pLinked[0] = first;
    m_pLinked[1] = second;
}

void CBtnPng::setVisible(bool visible)
{
    if (!visible) {
        m_pLinked[0] = nullptr;
        m_pLinked[1] = nullptr;
        m_HoverTimer.stop();
        m_bHover = false;
        m_bPressed = false;
    }
    QAbstractButton::setVisible(visible);
}

CBtnPng::State CBtnPng::CurrentState() const
{
    if (!isEnabled()) return m_bChecked ? StateDisabledChecked : StateDisabled;
    const int base = m_bChecked ? StateCheckedNormal : StateNormal;
    if (!m_bHover) return State(base);
    // Relies on hover and pressed following their base in State: checked, hovered and pressed
    // gives 3 + 2 = 5, StateCheckedPressed.
    return State(base + (m_bPressed ? 2 : 1));
}

const QImage& CBtnPng::ImageOf(const CPngResourceBitmap* set, int state) const
{
    for (int s = state; s >= 0; --s)
        if (!set[s].IsEmpty()) return set[s].Image();
    return kNoImage;
}

const QImage& CBtnPng::CurrentImage() const
{
    const bool chinese = m_bChineseSet && g_bChinese;
    State state = CurrentState();
    if (state >= StateDisabled) {
        if (!m_Images[state].IsEmpty()) return m_Images[state].Image();
        // m_Chinese has no slots for the disabled states, so the state must drop below
        // StateDisabled before ImageOf indexes that set.
        state = state == StateDisabledChecked ? StateCheckedNormal : StateNormal;
    }
    if (chinese) {
        const QImage& image = ImageOf(m_Chinese, state);
        if (!image.isNull()) return image;
    }
    return ImageOf(m_Images, state);
}

void CBtnPng::paintEvent(QPaintEvent*)
{
    // Nothing is filled: the parent's present background shows through the image's alpha.
    const QImage& image = CurrentImage();
    if (image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_nQuarterTurns == 0 && !m_bFlipX) {
        p.drawImage(rect(), image);
        return;
    }
    QTransform turn;
    turn.rotate(90 * m_nQuarterTurns);
    QImage shown = image.transformed(turn);
    // Mirroring after the turn flips the picture left to right as it is seen on screen, whatever
    // the rotation.
    if (m_bFlipX) shown = shown.mirrored(true, false);
    p.drawImage(rect(), shown);
}

void CBtnPng::OnMouseHover()
{
    // The look may already have been set by a button that links to this one; it is then not passed
    // on again.
    if (!m_bHover) PassHover(true);
    SetHover(true);
}

void CBtnPng::SetHover(bool hover)
{
    if (hover == m_bHover) return;
    m_bHover = hover;
    update();
}

void CBtnPng::PassHover(bool hover)
{
    if (m_bChecked) return;
    for (CBtnPng* linked : m_pLinked)
        if (linked) linked->SetHover(hover);
}

void CBtnPng::enterEvent(QEnterEvent* event)
{
    if (!m_bHover) m_HoverTimer.start();
    QAbstractButton::enterEvent(event);
}

void CBtnPng::leaveEvent(QEvent* event)
{
    // Stopped first, or a hover still pending would light the button after the mouse has left.
    m_HoverTimer.stop();
    SetHover(false);
    PassHover(false);
    QAbstractButton::leaveEvent(event);
}

void CBtnPng::mouseMoveEvent(QMouseEvent* event)
{
    // Brings the look back when a linked button took it away while the mouse stayed inside.
    if (!m_bHover && !m_HoverTimer.isActive()) m_HoverTimer.start();
    const QPoint point = event->position().toPoint();
    if (m_bHoverReport && point != m_LastHoverPoint) {
        m_LastHoverPoint = point;
        emit CtrlHover(MouseKeyFlags(event->buttons(), event->modifiers()), m_nControlId);
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CBtnPng::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void CBtnPng::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = false;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CBtnPng::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(event);
}
