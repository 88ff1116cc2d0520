/*
 * Places, opens and closes a popup around one CDropListBox. Create must run before OnOwnerPress,
 * which reads the list's count and item height to size the popup. A SelChange from the list then
 * ends in a hide, with either a report or a return to the saved selection. The show and hide
 * events keep m_bShown in step, whichever path opened or closed the popup.
 */
#include "controls/DropListWnd.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "controls/DropListBox.h"

namespace {

constexpr int kFocusCloseMs = 200;

}  // namespace

// With items 16 high and a maximum of 100, 5 items give 80 and 7 give 100. An empty list takes the
// full maximum.
int DropListHeight(int count, int itemHeight, int maxHeight)
{
    if (count > 0 && count * itemHeight < maxHeight) return count * itemHeight;
    return maxHeight;
}

// A button at top 100 and 20 high, with a list height of 80, gives rows 119 to 199 below it, or 20
// to 99 above it.
QRect DropListRect(const QRect& button, int width, int height, const QRect& workArea, bool mayOpenAbove)
{
    // Edges as the list's own: top one pixel over the button's bottom edge, bottom exclusive.
    const int bottomEdge = button.top() + button.height();
    QRect list(QPoint(button.left(), bottomEdge - 1), QPoint(button.left() + width - 1, bottomEdge + height - 1));
    if (mayOpenAbove && list.bottom() > workArea.bottom())
        list = QRect(QPoint(button.left(), button.top() - height), QPoint(button.left() + width - 1, button.top() - 1));
    return list;
}

CDropListWnd::CDropListWnd(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
}

bool CDropListWnd::Create()
{
    if (m_pList) return true;
    m_pList = new CDropListBox(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->setGeometry(rect());
    connect(m_pList, &CDropListBox::SelChange, this, [this] { OnSelChange(); });
    return true;
}

QRect CDropListWnd::WorkArea(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CDropListWnd::OnOwnerPress(const QWidget* button, QPoint globalPress, int width, int maxHeight, bool mayOpenAbove)
{
    if (m_bShown) {
        if (!m_rcList.contains(globalPress)) hide();
        return;
    }
    if (JustClosedByFocus()) return;
    const int height = DropListHeight(m_pList->GetCount(), m_pList->GetItemHeight(), maxHeight);
    const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
    m_rcList = DropListRect(face, width, height, WorkArea(button), mayOpenAbove);
    setGeometry(m_rcList);
    show();
    activateWindow();
    // The focus goes to the list itself, since it is the list's focusOutEvent that later closes
    // the popup.
    m_pList->setFocus(Qt::PopupFocusReason);
}

// The timer is invalid until a focus loss closes the popup, and again after a show, so other ways
// of closing never delay the next opening.
bool CDropListWnd::JustClosedByFocus() const
{
    return m_ClosedByFocus.isValid() && m_ClosedByFocus.elapsed() < kFocusCloseMs;
}

// A focus loss that arrives when the popup is already hidden must not start the clock, or the next
// press would be ignored.
void CDropListWnd::CloseForFocusLoss()
{
    if (!isVisible()) return;
    m_ClosedByFocus.start();
    hide();
}

void CDropListWnd::showEvent(QShowEvent* event)
{
    m_bShown = true;
    m_ClosedByFocus.invalidate();
    QWidget::showEvent(event);
}

void CDropListWnd::hideEvent(QHideEvent* event)
{
    m_bShown = false;
    QWidget::hideEvent(event);
}

void CDropListWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pList) m_pList->setGeometry(rect());
}

// The popup is hidden before the signal goes out, so receivers find it closed. Restoring the
// selection does not lead back here, because SetCurSel emits no SelChange.
void CDropListWnd::OnSelChange()
{
    const int index = m_pList->GetCurSel();
    if (m_pList->IsGroupHeader(index)) return;
    // Read the mouse before hiding: the pick counts only when it was made in the list.
    const bool inside = frameGeometry().contains(QCursor::pos());
    hide();
    if (inside)
        emit DropListSelect(index);
    else
        m_pList->SetCurSel(m_pList->GetSavedSel());
}
