/*
 * Keeps a list of colour records and lets a delegate paint each table cell from it. Setting a
 * colour appends a record and repaints at once; while painting, the delegate asks ColorsOf for
 * every cell it draws, which searches the records. Repeated colouring of one cell therefore
 * lengthens the list, and the search, until the records are cleared.
 */
#include "controls/ColorListCtrl.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws each cell in the colours of its record.
class CellColorDelegate : public QStyledItemDelegate {
public:
    explicit CellColorDelegate(CColorListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, background included, so the record's
        // colours have to be written after it.
        QStyledItemDelegate::initStyleOption(option, index);
        const CColorListCtrl::CellColors colours = m_pList->ColorsOf(index.row(), index.column());
        option->palette.setColor(QPalette::Text, colours.text);
        option->backgroundBrush = colours.background;
    }

private:
    CColorListCtrl* m_pList;
};

}  // namespace

CColorListCtrl::CColorListCtrl(QWidget* parent) : QTableWidget(parent)
{
    // The view does not take ownership of a delegate; passing the list as its parent is what frees
    // it.
    setItemDelegate(new CellColorDelegate(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CColorListCtrl::SetCellColors(int item, int subItem, QColor text, QColor background)
{
    m_Records.push_back({item, subItem, text, background});
    viewport()->repaint();
}

void CColorListCtrl::SetRowColors(int item, QColor text, QColor background)
{
    for (int column = 0; column < columnCount(); ++column) SetCellColors(item, column, text, background);
}

void CColorListCtrl::ClearColors()
{
    m_Records.clear();
    viewport()->repaint();
}

void CColorListCtrl::DeleteAllItems()
{
    setRowCount(0);
    ClearColors();
}

bool CColorListCtrl::DeleteItem(int item)
{
    if (item < 0 || item >= rowCount()) return false;
    removeRow(item);
    // Records of later rows keep their indexes.
    std::erase_if(m_Records, [item](const CellColors& r) { return r.item == item; });
    return true;
}

CColorListCtrl::CellColors CColorListCtrl::ColorsOf(int item, int subItem) const
{
    // Searched from the newest end: after red and then blue for cell (2, 1), blue is met first.
    const auto last = std::find_if(m_Records.rbegin(), m_Records.rend(),
                                   [&](const CellColors& r) { return r.item == item && r.subItem == subItem; });
    if (last != m_Records.rend()) return *last;
    return {item, subItem, palette().color(QPalette::WindowText), palette().color(QPalette::Base)};
}
