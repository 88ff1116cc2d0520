/*
 * Picks a skin image, font and text colour from tables indexed by check state and face, where the
 * face follows from the hover, press and alternative-normal flags. State changes go through
 * Refresh, which fits the button to the image now current and asks for a repaint; paintEvent then
 * works out the same image again. Hover can be passed on to two linked buttons, which light up
 * without passing it further. The mouse handlers also call the base class, which produces
 * clicked().
 */
#include "controls/BitButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/MouseKeys.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

CBitButton::CBitButton(int controlId, QWidget* parent) : QAbstractButton(parent), m_nControlId(controlId)
{
    for (auto& row : m_TextColors)
        for (QColor& c : row) c = QColor(0, 0, 0);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// SetBitmaps(5, 6, 7) therefore shows 5, 6 and 7 in both check states. The alternative normal
// images are not touched and have no such fallback.
void CBitButton::SetBitmaps(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal,
                            unsigned checkedHover, unsigned checkedPressed)
{
    m_Images[0][FaceNormal] = normal;
    m_Images[0][FaceHover] = hover;
    m_Images[0][FacePressed] = pressed;
    m_Images[1][FaceNormal] = checkedNormal ? checkedNormal : normal;
    m_Images[1][FaceHover] = checkedHover ? checkedHover : hover;
    m_Images[1][FacePressed] = checkedPressed ? checkedPressed : pressed;
    Refresh();
}

void CBitButton::SetDisabledBitmaps(unsigned unchecked, unsigned checked)
{
    m_DisabledImages[0] = unchecked;
    m_DisabledImages[1] = checked;
    Refresh();
}

// Only stores the ids; the picture follows at the next refresh, such as the one SetAltNormal makes
// when its flag changes.
void CBitButton::SetAltNormalBitmaps(unsigned unchecked, unsigned checked)
{
    m_Images[0][FaceAltNormal] = unchecked;
    m_Images[1][FaceAltNormal] = checked;
}

void CBitButton::SetAltNormal(bool altNormal)
{
    if (altNormal == m_bAltNormal) return;
    m_bAltNormal = altNormal;
    Refresh();
}

void CBitButton::SetTextColors(QColor normal, QColor hover, QColor pressed, QColor checkedNormal, QColor checkedHover,
                               QColor checkedPressed)
{
    m_TextColors[0][0] = normal;
    m_TextColors[0][1] = hover;
    m_TextColors[0][2] = pressed;
    m_TextColors[1][0] = checkedNormal;
    m_TextColors[1][1] = checkedHover;
    m_TextColors[1][2] = checkedPressed;
}

// A missing checked normal or hover font falls back to the unchecked one, but the checked pressed
// font does not: without usePressedForChecked it is null and the button's own font is used.
void CBitButton::SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed, const QFont* checkedNormal,
                          const QFont* checkedHover, bool usePressedForChecked)
{
    m_pFonts[0][0] = normal;
    m_pFonts[0][1] = hover;
    m_pFonts[0][2] = pressed;
    m_pFonts[1][0] = checkedNormal ? checkedNormal : normal;
    m_pFonts[1][1] = checkedHover ? checkedHover : hover;
    m_pFonts[1][2] = usePressedForChecked ? pressed : nullptr;
}

void CBitButton::SetMultiLineText(bool multiLine, int topOffset)
{
    m_bMultiLine = multiLine;
    m_nMultiLineOffset = topOffset;
}

void CBitButton::SetCheck(bool checked)
{
    if (checked == m_bChecked) return;
    m_bChecked = checked;
    PassHover(checked);
    Refresh();
}

void CBitButton::SetLinkedButtons(CBitButton* first, CBitButton* second)
{
    m_pLinked[0] = first;
    m_pLinked[1] = second;
}

// geometry() is in the parent's coordinates, so the parent repaints exactly the area this button
// covers, and what lies behind it is drawn anew.
void CBitButton::InvalidateInParent()
{
    if (parentWidget()) parentWidget()->update(geometry());
}

void CBitButton::setVisible(bool visible)
{
    if (!visible) {
        m_pLinked[0] = nullptr;
        m_pLinked[1] = nullptr;
    }
    QAbstractButton::setVisible(visible);
}

// Hover outranks the alternative normal face, and a press counts only during hover: hovered,
// pressed and alternative together give FacePressed, while pressed without hover gives one of the
// normal faces.
CBitButton::Face CBitButton::CurrentFace() const
{
    if (m_bHover) return m_bPressed ? FacePressed : FaceHover;
    return m_bAltNormal ? FaceAltNormal : FaceNormal;
}

// The disabled state is tested first, so hover and press have no effect on it, and a disabled id
// of 0 is returned as it is rather than replaced by an enabled image.
unsigned CBitButton::CurrentImageId() const
{
    const int checked = m_bChecked ? 1 : 0;
    if (!isEnabled()) return m_DisabledImages[checked];
    return m_Images[checked][CurrentFace()];
}

// The images of two states may differ in size, so the button is fitted before the repaint is
// requested.
void CBitButton::Refresh()
{
    const unsigned id = CurrentImageId();
    FitToSkinImage(*this, static_cast<int>(id));
    update();
}

void CBitButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const unsigned id = CurrentImageId();
    DrawSkinImage(p, rect(), static_cast<int>(id));

    const int checked = m_bChecked ? 1 : 0;
    const QString label = text();
    const QRect captionRect = CaptionRect();
    if (!isEnabled()) {
        if (m_pDisabledFont) p.setFont(*m_pDisabledFont);
        p.setPen(m_DisabledTextColor);
        // Centre is tested before right, so a format with both bits set is centred, and one with
        // neither is left-aligned.
        const Qt::Alignment horizontal = m_nDisabledTextFormat & DT_CENTER  ? Qt::AlignHCenter
                                         : m_nDisabledTextFormat & DT_RIGHT ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
        // The offsets move only the left and top edges of the rectangle. Centred text therefore
        // shifts by half: an X offset of 10 moves it 5 pixels, while right-aligned text keeps its
        // right edge.
        p.drawText(captionRect.adjusted(m_nDisabledOffsetX, m_nDisabledOffsetY, 0, 0),
                   horizontal | Qt::AlignVCenter | Qt::TextSingleLine, label);
        return;
    }
    if (label.isEmpty()) return;
    // The font and colour tables have three columns and FaceAltNormal is 3, so it must be mapped
    // to the normal column or the lookup would run past the row.
    const int face = CurrentFace() == FaceAltNormal ? FaceNormal : CurrentFace();
    if (m_pFonts[checked][face]) p.setFont(*m_pFonts[checked][face]);
    p.setPen(m_TextColors[checked][face]);
    // The top offset shrinks the rectangle from above, so the default of 4 lowers the vertically
    // centred block by 2 pixels.
    if (m_bMultiLine)
        p.drawText(captionRect.adjusted(0, m_nMultiLineOffset, 0, 0), Qt::AlignCenter | Qt::TextWordWrap, label);
    else
        p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, label);
}

// With the arrow shown, a button 100 wide centres its caption in the left 81 pixels.
QRect CBitButton::CaptionRect() const
{
    return m_bDropArrow ? rect().adjusted(0, 0, -kDropArrowWidth, 0) : rect();
}

// Changes this button alone and never calls PassHover, so two buttons linked to each other cannot
// set each other off without end.
void CBitButton::SetHover(bool hover)
{
    if (hover == m_bHover) return;
    m_bHover = hover;
    Refresh();
}

void CBitButton::PassHover(bool hover)
{
    if (m_bChecked) return;
    for (CBitButton* linked : m_pLinked)
        if (linked) linked->SetHover(hover);
}

void CBitButton::enterEvent(QEnterEvent* event)
{
    // A linked button may already have lit this one; then nothing is passed on from here.
    if (!m_bHover) {
        SetHover(true);
        PassHover(true);
    }
    QAbstractButton::enterEvent(event);
}

void CBitButton::leaveEvent(QEvent* event)
{
    SetHover(false);
    PassHover(false);
    QAbstractButton::leaveEvent(event);
}

void CBitButton::mouseMoveEvent(QMouseEvent* event)
{
    // Turns hover on again if a linked button switched it off while the pointer stayed over this
    // one.
    if (!m_bHover) {
        SetHover(true);
        PassHover(true);
    }
    const QPoint point = event->position().toPoint();
    // A repeated event at the last reported point is dropped, so the owner hears of real movement
    // only.
    if (m_bHoverReport && point != m_LastHoverPoint) {
        m_LastHoverPoint = point;
        emit CtrlHover(MouseKeyFlags(event->buttons(), event->modifiers()), m_nControlId);
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CBitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        Refresh();
    }
    QAbstractButton::mousePressEvent(event);
}

void CBitButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared before the base class runs, because the base emits clicked() and its
    // slots should find the button already released.
    if (event->button() == Qt::LeftButton) {
        m_bPressed = false;
        Refresh();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CBitButton::changeEvent(QEvent* event)
{
    // Disabling a parent sends this event too, so the disabled image also appears when setEnabled
    // was not called on the button itself.
    if (event->type() == QEvent::EnabledChange) Refresh();
    QAbstractButton::changeEvent(event);
}

// Lists the unchecked faces, then the checked ones, then the disabled images. Shared ids are
// repeated: after SetBitmaps(5, 6, 7) alone the result is 5, 6, 7, 5, 6, 7.
std::vector<unsigned> CBitButton::ImageIds() const
{
    std::vector<unsigned> ids;
    for (const auto& faces : m_Images)
        for (unsigned id : faces)
            if (id) ids.push_back(id);
    for (unsigned id : m_DisabledImages)
        if (id) ids.push_back(id);
    return ids;
}
