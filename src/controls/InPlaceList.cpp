/*
 * Sets up a combo box over one cell and ends the edit once, through End, whether by choice, key or
 * loss of focus. The report carries the current text, and deletion waits for the event loop
 * because End runs inside the box's own handlers.
 */
#include "controls/InPlaceList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

CInPlaceList::CInPlaceList(QWidget* parent, const QRect& rect, unsigned comboStyle, int controlId, int row, int col,
                           const QStringList& items, const QString& text, int firstChar, EndEdit onEnd)
    : QComboBox(parent), m_nControlId(controlId), m_nRow(row), m_nCol(col), m_OnEnd(std::move(onEnd))
{
    setGeometry(rect);
    // The whole value is compared because the styles share bits: 2 & 3 is 2, so the box is
    // editable, while 3 & 3 is 3 and it is not.
    setEditable((comboStyle & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST);
    setInsertPolicy(NoInsert);
    addItems(items);
    // A text missing from the list gives -1, which leaves no entry selected.
    setCurrentIndex(static_cast<int>(items.indexOf(text)));
    if (isEditable()) {
        lineEdit()->setText(QChar(firstChar).isPrint() ? QString(QChar(firstChar)) : text);
        if (!QChar(firstChar).isPrint()) lineEdit()->selectAll();
    }
    connect(this, &QComboBox::activated, this, [this] { End(true); });
}

void CInPlaceList::End(bool report)
{
    if (m_bEnded) return;
    // Set first, since hiding the box can bring a focus loss that calls End again.
    m_bEnded = true;
    hide();
    if (report) m_OnEnd(m_nRow, m_nCol, currentText());
    deleteLater();
}

void CInPlaceList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return End(true);
    case Qt::Key_Escape: return End(false);
    default: QComboBox::keyPressEvent(event);
    }
}

void CInPlaceList::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The list's own popup takes the focus for a while.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible()) End(true);
}
