/*
 * Runs a skinned drop-down button whose items and selection live in a separate list window.
 * CreateDropList has to come before any item or selection call, since without a list these do
 * nothing. Picks in the list and wheel steps both update the text first and then go through Post,
 * which emits the signal later from the event loop. Hover, highlight and enabled state together
 * choose the image, font and colour at paint time.
 */
#include "controls/ComBoxBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "controls/DropListBox.h"
#include "controls/DropListWnd.h"
#include "controls/MouseKeys.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

constexpr int kWheelNotch = 120;
const QString kNullText = QStringLiteral("NULL");

Qt::Alignment HorizontalOf(unsigned format)
{
    // The centre bit is tested first and wins if both bits are set; DT_LEFT is 0 and can only be
    // the fallback.
    if (format & CComBoxBtn::DT_CENTER) return Qt::AlignHCenter;
    if (format & CComBoxBtn::DT_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

CComBoxBtn::CComBoxBtn(int controlId, QWidget* parent) : QAbstractButton(parent), m_nControlId(controlId)
{
    m_TextColors[kNormalColour] = QColor(0xFF, 0xFF, 0xFF);
    m_TextColors[kHoverColour] = QColor(0xFF, 0xFF, 0xFF);
    m_TextColors[kHighlightColour] = QColor(0xFF, 0x00, 0x00);
    m_TextColors[kDisabledColour] = QColor(0xCC, 0xCC, 0xCC);
    m_Fonts[0] = MakeFont(QStringLiteral("Arial"), 14);
    m_Fonts[1] = m_Fonts[0];
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

CComBoxBtn::~CComBoxBtn() = default;

void CComBoxBtn::SetBitmaps(unsigned normal, unsigned hover)
{
    m_nNormal = normal;
    m_nHover = hover;
    if (normal) resize(SkinStore::Instance().Image(static_cast<int>(normal)).size());
    update();
}

void CComBoxBtn::SetDisabledBitmap(unsigned id)
{
    m_nDisabled = id;
    update();
}

void CComBoxBtn::SetHighlight(bool on)
{
    if (on == m_bHighlight) return;
    m_bHighlight = on;
    update();
}

void CComBoxBtn::SetTextColors(QColor normal, QColor hover)
{
    m_TextColors[kNormalColour] = normal;
    m_TextColors[kHoverColour] = hover;
    update();
}

void CComBoxBtn::SetFonts(const QFont& normal, const QFont& hover)
{
    m_Fonts[0] = normal;
    m_Fonts[1] = hover;
    update();
}

bool CComBoxBtn::CreateDropList(QWidget* parent, int selectionId)
{
    // The width is taken at this moment and used for each later opening, so a button resized
    // afterwards keeps the old list width until this runs again.
    m_nListWidth = width();
    // The window is made and connected only once; a repeated call just renews width, font, parent
    // and selection id, so a pick is not reported twice.
    if (!m_pDropList) {
        m_pDropList = new CDropListWnd(this);
        if (!m_pDropList->Create()) {
            // Resetting the pointer keeps the other methods on their no-list paths and lets a
            // later call try again.
            delete m_pDropList;
            m_pDropList = nullptr;
            return false;
        }
        connect(m_pDropList, &CDropListWnd::DropListSelect, this, [this](int index) { OnListSelect(index); });
    }
    m_pDropList->List()->SetListFont(m_Fonts[0]);
    m_pParentGiven = parent;
    m_nSelectionId = selectionId;
    return true;
}

void CComBoxBtn::AddString(const QString& text)
{
    if (m_pDropList) m_pDropList->List()->AddString(text);
}

void CComBoxBtn::InsertString(int index, const QString& text)
{
    if (m_pDropList) m_pDropList->List()->InsertString(index, text);
}

void CComBoxBtn::ResetContent()
{
    if (m_pDropList) m_pDropList->List()->ResetContent();
}

void CComBoxBtn::SetCurSel(int index)
{
    if (!m_pDropList) return;
    CDropListBox* list = m_pDropList->List();
    // The text set below comes from the selection read back from the list, not from index, so
    // button and list agree on what is selected.
    list->SetCurSel(index);
    // Only the button's own disabling shows NULL: a window disabled for a while (under the
    // progress of a read) keeps the items' texts.
    setText(testAttribute(Qt::WA_ForceDisabled) ? kNullText : list->GetText(list->GetCurSel()));
    repaint();
}

int CComBoxBtn::GetCurSel() const
{
    return m_pDropList ? m_pDropList->List()->GetCurSel() : -1;
}

void CComBoxBtn::EnableWindow(bool enable)
{
    if (m_bNullWhenDisabled && enable && m_pDropList) {
        CDropListBox* list = m_pDropList->List();
        setText(list->GetText(list->GetCurSel()));
    }
    // A real change of state arrives in changeEvent, which fits the button to the image of the new
    // state.
    setEnabled(enable);
}

unsigned CComBoxBtn::CurrentImageId() const
{
    if (!isEnabled()) return m_nDisabled;
    return m_bHover ? m_nHover : m_nNormal;
}

QString CComBoxBtn::ShownText() const
{
    // An empty text stays empty, so a disabled button with nothing to show does not draw NULL.
    if (!isEnabled() && m_bNullWhenDisabled && !text().isEmpty()) return kNullText;
    return text();
}

QRect CComBoxBtn::TextBox() const
{
    return rect().adjusted(m_Layout.leftMargin, 0, -m_Layout.rightMargin, 0);
}

QRect CComBoxBtn::ListRect() const
{
    return m_pDropList ? m_pDropList->ListRect() : QRect();
}

QColor CComBoxBtn::ShownTextColor() const
{
    // Disabled outranks hover, and hover outranks highlight: a highlighted button loses its
    // highlight colour while the mouse is over it.
    if (!isEnabled()) return m_TextColors[kDisabledColour];
    if (m_bHover) return m_TextColors[kHoverColour];
    return m_TextColors[m_bHighlight ? kHighlightColour : kNormalColour];
}

void CComBoxBtn::Refresh()
{
    const unsigned id = CurrentImageId();
    FitToSkinImage(*this, static_cast<int>(id));
    update();
}

void CComBoxBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const unsigned id = CurrentImageId();
    DrawSkinImage(p, rect(), static_cast<int>(id));
    const QString shown = ShownText();
    if (shown.isEmpty()) return;
    p.setFont(m_Fonts[m_bHover && isEnabled() ? 1 : 0]);
    p.setPen(ShownTextColor());
    // Disabled text ignores the margins. With the default margins of 5 and 20, a button 100 wide
    // gives enabled text 75 pixels from x = 5, and disabled text all 100.
    const QRect box = isEnabled() ? TextBox() : rect();
    p.drawText(box, HorizontalOf(m_Layout.format) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CComBoxBtn::mousePressEvent(QMouseEvent* event)
{
    m_bHover = false;
    if (m_pDropList && event->button() == Qt::LeftButton)
        m_pDropList->OnOwnerPress(this, event->globalPosition().toPoint(), m_nListWidth, kMaxListHeight, true);
    update();
    QAbstractButton::mousePressEvent(event);
}

void CComBoxBtn::OnListSelect(int index)
{
    CDropListBox* list = m_pDropList->List();
    setText(list->GetText(index));
    m_bHover = true;
    // Painted at once, so the new text is on screen before any receiver of the posted signal
    // starts its work.
    repaint();
    Post(index);
    list->SetSavedSel(index);
}

void CComBoxBtn::Post(int index)
{
    // The id is copied now, so a later CreateDropList cannot change a report already queued. With
    // this as the context object, Qt drops the call if the button is destroyed first.
    const int selectionId = m_nSelectionId;
    QMetaObject::invokeMethod(
        this, [this, selectionId, index] { emit DropListSelect(selectionId, index); }, Qt::QueuedConnection);
}

void CComBoxBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bHover) {
        m_bHover = true;
        Refresh();
    }
    const QPoint point = event->position().toPoint();
    // A move event at the same point reports nothing, so one position is not reported twice in a
    // row. The point is stored even when the focus tests below suppress the signal.
    if (m_bHoverReport && point != m_LastHoverPoint) {
        m_LastHoverPoint = point;
        CDropListBox* list = m_pDropList ? m_pDropList->List() : nullptr;
        if (list && m_pDropList->isVisible()) {
            // Once the list has the focus, further moves over the button stay silent; the report
            // and the focus change happen together.
            if (!list->hasFocus()) {
                emit CtrlHover(kHoverListOpen, m_nControlId);
                m_pDropList->activateWindow();
                list->setFocus(Qt::OtherFocusReason);
            }
        } else if (!hasFocus()) {
            emit CtrlHover(MouseKeyFlags(event->buttons(), event->modifiers()), m_nControlId);
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CComBoxBtn::leaveEvent(QEvent* event)
{
    m_bHover = false;
    Refresh();
    QAbstractButton::leaveEvent(event);
}

void CComBoxBtn::focusOutEvent(QFocusEvent* event)
{
    m_bHover = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void CComBoxBtn::wheelEvent(QWheelEvent* event)
{
    // Disabled or empty: no step, and no partial sum kept for later.
    CDropListBox* list = m_pDropList ? m_pDropList->List() : nullptr;
    if (!isEnabled() || !list || list->GetCount() == 0) {
        event->ignore();
        return;
    }
    // Small deltas add up: three of 40 make one step. The clamp allows one step per event, so a
    // delta of 240 also moves one item, and what exceeds a notch is dropped.
    m_nWheel = std::clamp(m_nWheel + event->angleDelta().y(), -kWheelNotch, kWheelNotch);
    if (m_nWheel == kWheelNotch || m_nWheel == -kWheelNotch) {
        const int current = list->GetCurSel();
        // Without a selection (-1) both directions land on item 0: up gives max(-2, 0), down gives
        // min(0, count - 1). At either end the selection stays where it is.
        const int selection = m_nWheel > 0 ? std::max(current - 1, 0) : std::min(current + 1, list->GetCount() - 1);
        m_nWheel = 0;
        SetCurSel(selection);
        Post(selection);
    }
    event->accept();
}

void CComBoxBtn::changeEvent(QEvent* event)
{
    // Qt also sends this event when a parent window is disabled or enabled, so the image follows
    // changes that bypass EnableWindow.
    if (event->type() == QEvent::EnabledChange) Refresh();
    QAbstractButton::changeEvent(event);
}
