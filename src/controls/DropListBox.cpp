/*
 * Draws a list from two parallel stores: the widget holds the texts, while m_Items holds a header
 * flag and two text colours under the same index. Insertions and removals must change both,
 * because the delegate looks up the record by row when it paints. A mouse move selects silently; a
 * left release on a row, or a key that changes the row, emits SelChange. Losing the focus hides
 * the parent window.
 */
#include "controls/DropListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/DropListWnd.h"
#include "res/Fonts.h"

const QColor CDropListBox::kBkColor{27, 34, 50};
const QColor CDropListBox::kHighlightColor{13, 133, 138};

namespace {

// Paints the items of one CDropListBox as the list describes them.
class DropItemPainter : public QStyledItemDelegate {
public:
    explicit DropItemPainter(CDropListBox* list) : QStyledItemDelegate(list), m_pList(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_pList->viewport()->width(), m_pList->GetItemHeight()};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const CDropListBox::ItemRecord& record = m_pList->Record(row);
        // A header can become the current row through a mouse move or a key, but it is drawn
        // without the highlight.
        const bool highlighted = row == m_pList->currentRow() && !record.header;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, highlighted ? m_pList->HighlightColor() : m_pList->BkColor());
        // A one-pixel frame in the background colour keeps the highlight off the row's edges;
        // drawRect covers one pixel more than the given size, hence the -1.
        p->setPen(m_pList->BkColor());
        p->drawRect(r.adjusted(0, 0, -1, -1));
        // In a row 100 pixels wide the text box is 91 wide, from 4 to 94.
        const QRect text(4, r.top(), r.width() - 9, r.height());
        const QString label = index.data().toString();
        if (record.header) {
            p->setFont(m_pList->BoldFont());
            p->setPen(record.text);
            // The header sits at the left, measured to its text; the rule runs on to the right edge.
            const QRect measured(text.left(), text.top(), p->fontMetrics().horizontalAdvance(label), text.height());
            p->drawText(measured, Qt::AlignCenter | Qt::TextSingleLine, label);
            // A label 50 pixels wide fills 4 to 53, so in a viewport 100 pixels wide the rule runs
            // from 55 to 98.
            const int y = r.top() + r.height() / 2;
            p->drawLine(measured.right() + 2, y, m_pList->viewport()->width() - 2, y);
        } else {
            p->setFont(m_pList->font());
            p->setPen(highlighted ? record.hiText : record.text);
            const QString shown = p->fontMetrics().elidedText(label, Qt::ElideRight, text.width());
            p->drawText(text, Qt::AlignCenter | Qt::TextSingleLine, shown);
        }
        p->restore();
    }

private:
    CDropListBox* m_pList;
};

const QColor kWhite{255, 255, 255};

}  // namespace

CDropListBox::CDropListBox(QWidget* parent) : QListWidget(parent)
{
    // setItemDelegate takes no ownership; the delegate is a child of the list and is destroyed
    // with it.
    setItemDelegate(new DropItemPainter(this));
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is held, and hovering could not
    // select.
    setMouseTracking(true);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFont(MakeFont(QStringLiteral("Arial"), 14));
    SetBkColor(kBkColor);
}

// The record goes in before the item, so a lookup during the widget's own insertion already finds
// it. The index must lie within 0 to count().
int CDropListBox::Insert(int index, const QString& text, const ItemRecord& record)
{
    m_Items.insert(m_Items.begin() + index, record);
    insertItem(index, text);
    return index;
}

int CDropListBox::AddString(const QString& text)
{
    return InsertString(count(), text);
}

int CDropListBox::InsertString(int index, const QString& text)
{
    if (index < 0 || index > count()) index = count();
    if (m_Items.empty()) m_nGroups = 1;
    if (m_Items.size() == 1) SetCurSel(m_nSavedSel);
    return Insert(index, text, {false, kWhite, kWhite});
}

// With two groups so far, group 4 is refused, group 3 makes a header, and 1 or 2 gives an ordinary
// item. Whatever the group, the item is appended at the end of the list.
int CDropListBox::AddGroupItem(const QString& text, int group, QColor textColour, QColor hiTextColour)
{
    if (group > m_nGroups + 1) return -1;
    bool header = false;
    if (group == m_nGroups + 1) {
        ++m_nGroups;
        header = true;
    }
    return Insert(count(), text, {header, textColour, hiTextColour});
}

// For an ordinary item the result is the remaining count. For a header it is 1 when another item
// now stands at that index, otherwise the remaining count.
int CDropListBox::DeleteString(int index)
{
    if (index < 0 || index >= count()) return -1;
    if (!m_Items[static_cast<size_t>(index)].header) {
        m_Items.erase(m_Items.begin() + index);
        // takeItem passes ownership to the caller, so the item must be deleted here.
        delete takeItem(index);
        return count();
    }
    // The header and its group, up to the next header; a trailing header stays.
    int end = index + 1;
    while (end < count() && !m_Items[static_cast<size_t>(end)].header) ++end;
    // Going backwards keeps the indices still to be removed valid: a header at 3 with the next
    // header at 6 removes 5, 4 and 3.
    for (int k = end - 1; k >= index; --k) {
        m_Items.erase(m_Items.begin() + k);
        delete takeItem(k);
    }
    --m_nGroups;
    return index < count() ? 1 : count();
}

void CDropListBox::ResetContent()
{
    m_Items.clear();
    m_nGroups = 0;
    m_nSavedSel = 0;
    clear();
}

// The constructor's Arial goes straight to setFont and does not use up the one call that counts.
// The height must be stored before ApplyItemHeight, because the new layout asks the delegate's
// sizeHint for it.
void CDropListBox::SetListFont(const QFont& font)
{
    if (m_bFontSet) return;
    m_bFontSet = true;
    setFont(font);
    m_BoldFont = font;
    m_BoldFont.setWeight(QFont::Bold);
    m_nItemHeight = QFontMetrics(font).height();
    ApplyItemHeight();
}

void CDropListBox::ApplyItemHeight()
{
    // Uniform sizes are measured once: tell the view the height changed.
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    doItemsLayout();
}

// The palette colours the area below the last item, while the delegate fills the rows from
// m_BkColor, so both change together.
void CDropListBox::SetBkColor(QColor colour)
{
    m_BkColor = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    viewport()->repaint();
}

void CDropListBox::SetHighlightColor(QColor colour)
{
    m_HiColor = colour;
    viewport()->repaint();
}

// An index out of range clears the current row. No SelChange is emitted, so hovering and the list
// window can call this without causing a report.
void CDropListBox::SetCurSel(int index)
{
    setCurrentRow(index >= 0 && index < count() ? index : -1);
    viewport()->update();
}

QString CDropListBox::GetText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool CDropListBox::IsGroupHeader(int index) const
{
    return index >= 0 && index < count() && m_Items[static_cast<size_t>(index)].header;
}

// Over empty space indexAt gives row -1 and the selection stays as it was.
void CDropListBox::mouseMoveEvent(QMouseEvent* event)
{
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0 && row != currentRow()) SetCurSel(row);
}

// Reports even when the row is already current, as it is after hovering; a test for a change would
// lose those clicks.
void CDropListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    const int row = indexAt(event->position().toPoint()).row();
    if (event->button() != Qt::LeftButton || row < 0) return;
    SetCurSel(row);
    emit SelChange();
}

// A key that leaves the row as it was, such as Down on the last item, reports nothing.
void CDropListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before) emit SelChange();
}

// CloseForFocusLoss also notes the time, which a plain hide() of another kind of parent does not.
void CDropListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    if (auto* holder = qobject_cast<CDropListWnd*>(parentWidget()))
        holder->CloseForFocusLoss();
    else if (parentWidget())
        parentWidget()->hide();
}
