/*
 * Extends a Qt table with a heading area, a focus cell and its own editing and mouse handling. The
 * row and column setters end in MakeCells, which gives each empty position a CGridCell and
 * restyles the grid; cell access relies on that. A left press sets a mouse mode and the release
 * acts on it: pressing the cell that already has the focus opens an editor, whose result comes
 * back through OnEndInPlaceEdit and goes out as Notify. A right press below the top row records
 * the clicked cell and opens the menu, whose entries emit Command.
 */
#include "controls/GridCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

#include "controls/GridCell.h"
#include "controls/InPlaceEdit.h"
#include "model/ProgramResources.h"
#include "model/TextPair.h"

namespace {

constexpr TextPair kLoadText{"Load Machine Preset(&E)", "加载 机器预置场景(&E)"};
constexpr TextPair kSaveAsText{"Save As Machine Preset(&I)", "另存为 机器预置场景(&I)"};
constexpr TextPair kDeleteText{"Delete Machine Preset(&D)", "删除 机器预置场景(&D)"};

const QColor kFixedBackground(0xD5, 0xD7, 0xE1);
const QColor kFixedText(0x15, 0x18, 0x1C);

QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

}  // namespace

CGridCtrl::CGridCtrl(int controlId, QWidget* parent) : QTableWidget(parent), m_nControlId(controlId)
{
    // Cells the table creates by itself are cloned from this prototype, so they are CGridCell too
    // and the cast in GetCell holds.
    setItemPrototype(new CGridCell);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(NoEditTriggers);  // the in-place editors are the grid's own
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    // Items 714 and 713 keep the language of the moment the grid is made; 715 takes it at each opening.
    for (auto [id, text] : {std::pair{ID_GRID_LOAD, Text(kLoadText)}, std::pair{ID_GRID_SAVE_AS, Text(kSaveAsText)},
                            std::pair{ID_GRID_DELETE, QString()}}) {
        QAction* action = m_PresetMenu.addAction(text);
        // OnRButtonDown finds the delete entry by this number when it refreshes the text.
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id = id] { emit Command(id); });
    }
}

// Fills only the empty positions, so existing cells keep their texts when the grid grows. It has
// to follow each change of the counts, or GetCell returns null for the new cells.
void CGridCtrl::MakeCells()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (!item(r, c)) setItem(r, c, new CGridCell);
    MarkFixedCells();
}

void CGridCtrl::MarkFixedCells()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            const bool fixed = IsFixed({r, c});
            // Headings: the keyboard never moves the focus onto them.
            cell->setFlags(fixed ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // An empty brush restores the default, so a colour given to a data cell earlier is
            // lost whenever a count is set. Colour the cells after sizing the grid.
            cell->setBackground(fixed ? QBrush(kFixedBackground) : QBrush());
            cell->setForeground(fixed ? QBrush(kFixedText) : QBrush());
        }
    }
}

void CGridCtrl::SetRowCount(int rows)
{
    setRowCount(rows);
    MakeCells();
}

void CGridCtrl::SetColumnCount(int columns)
{
    setColumnCount(columns);
    MakeCells();
}

void CGridCtrl::SetFixedRowCount(int rows)
{
    // The grid grows to hold its headings but does not shrink here: 0 rows with 1 fixed become 1
    // row, while 10 rows stay 10.
    m_nFixedRows = rows;
    if (rows > rowCount()) setRowCount(rows);
    MakeCells();
}

void CGridCtrl::SetFixedColumnCount(int columns)
{
    m_nFixedCols = columns;
    if (columns > columnCount()) setColumnCount(columns);
    MakeCells();
}

CGridCell* CGridCtrl::GetCell(int row, int col) const
{
    // Every cell is made by MakeCells, as a CGridCell.
    return row >= 0 && col >= 0 ? static_cast<CGridCell*>(item(row, col)) : nullptr;
}

CCellID CGridCtrl::GetCellFromPt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? CCellID{index.row(), index.column()} : CCellID{};
}

void CGridCtrl::SetGridLineColor(const QColor& colour)
{
    // name() gives #rrggbb, so any alpha is dropped. The call replaces a style sheet set earlier
    // on the grid itself.
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }").arg(colour.name()));
}

bool CGridCtrl::SetItemText(int row, int col, const QString& text)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->setText(text);
    // The second text is overwritten as well, so one that differs must be set after this call.
    cell->m_strSecondText = text;
    viewport()->update();
    return true;
}

bool CGridCtrl::SetItemSecondText(int row, int col, const QString& text)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->m_strSecondText = text;
    return true;
}

QString CGridCtrl::GetItemText(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->text() : QString();
}

QString CGridCtrl::GetItemSecondText(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->m_strSecondText : QString();
}

void CGridCtrl::SetCellFormat(CGridCell& cell, unsigned format)
{
    cell.m_nFormat = format;
    // Centre wins over right, and vertical centre over bottom; with none of these bits the text
    // sits top left. Format 0x25 centres both ways, and its 0x20 bit is only stored.
    Qt::Alignment align = format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    align |= format & DT_VCENTER ? Qt::AlignVCenter : format & DT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
    cell.setTextAlignment(align);
}

CCellID CGridCtrl::GetFocusCell() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? CCellID{index.row(), index.column()} : CCellID{};
}

void CGridCtrl::SetFocusCell(int row, int col)
{
    // A position outside the grid yields an invalid index, which clears the focus. NoUpdate leaves
    // the selection as it was, so callers select separately.
    const QModelIndex index = GetCell(row, col) ? model()->index(row, col) : QModelIndex();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    if (!GetCell(minRow, minCol) || !GetCell(maxRow, maxCol)) return;
    selectionModel()->select(QItemSelection(model()->index(minRow, minCol), model()->index(maxRow, maxCol)),
                             QItemSelectionModel::ClearAndSelect);
}

bool CGridCtrl::IsCellSelected(int row, int col) const
{
    return GetCell(row, col) && selectionModel()->isSelected(model()->index(row, col));
}

void CGridCtrl::EnsureVisible(int row, int col)
{
    if (GetCell(row, col)) scrollTo(model()->index(row, col));
}

void CGridCtrl::EditCell(int row, int col, int firstChar)
{
    if (!m_bEditable || !IsValid({row, col}) || IsFixed({row, col})) return;
    // Scrolling comes first because visualRect below gives the cell's place in the viewport at
    // that moment.
    EnsureVisible(row, col);
    const CGridCell* cell = GetCell(row, col);
    // The alignment bits pass through unchanged: format 0x05 gives style 0x81.
    const unsigned style = ES_AUTOHSCROLL | (cell->m_nFormat & (ES_CENTER | ES_RIGHT));
    const QRect rect = visualRect(model()->index(row, col));
    if (m_pEditor) m_pEditor->deleteLater();
    m_pEditor = CreateInPlaceEditControl(rect, style, kInPlaceControlId, row, col, cell->text(), firstChar);
    if (!m_pEditor) return;
    m_pEditor->show();
    m_pEditor->setFocus();
}

QWidget* CGridCtrl::CreateInPlaceEditControl(const QRect& rect, unsigned style, int controlId, int row, int col,
                                             const QString& text, int firstChar)
{
    // The viewport is the parent because rect is in its coordinates. An override must likewise
    // report through OnEndInPlaceEdit, or the typed text is never stored.
    return new CInPlaceEdit(viewport(), rect, style, controlId, row, col, text, firstChar,
                            [this](int r, int c, const QString& t) { OnEndInPlaceEdit(r, c, t); });
}

void CGridCtrl::OnEndInPlaceEdit(int row, int col, const QString& text)
{
    // The text is stored before Notify goes out, so a receiver already reads the new value.
    SetItemText(row, col, text);
    setFocus();
    emit Notify(GVN_ENDLABELEDIT, row, col);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) return OnRButtonDown(event);
    if (event->button() == Qt::LeftButton) return OnLButtonDown(event);
    QTableWidget::mousePressEvent(event);
}

void CGridCtrl::OnLButtonDown(QMouseEvent* event)
{
    const CCellID cell = GetCellFromPt(event->position().toPoint());
    m_ButtonDownCell = cell;
    setFocus();
    if (!IsValid(cell)) return;
    // The first click on a data cell only focuses it; the next one on the same cell prepares the
    // edit.
    if (cell == GetFocusCell()) {
        m_MouseMode = MOUSE_PREPARE_EDIT;  // the release opens the editor
        return;
    }
    if (cell.row < m_nFixedRows) return;
    if (cell.col < m_nFixedCols) {
        // A row's number selects the row.
        m_MouseMode = MOUSE_SELECT_ROW;
        // With 1 fixed column and 5 columns, a press on (2, 0) focuses (2, 1) and selects (2, 1)
        // to (2, 4).
        SetFocusCell(cell.row, m_nFixedCols);
        SetSelectedRange(cell.row, m_nFixedCols, cell.row, columnCount() - 1);
        return;
    }
    m_MouseMode = MOUSE_SELECT_CELLS;
    QTableWidget::mousePressEvent(event);
}

void CGridCtrl::OnRButtonDown(QMouseEvent* event)
{
    m_MouseMode = MOUSE_SELECT_ROW;
    const CCellID cell = GetCellFromPt(event->position().toPoint());
    m_ButtonDownCell = cell;
    if (cell.row == 0 || !IsValid(cell)) return;  // the heading row opens no menu

    const CCellID focus = GetFocusCell();
    // Shift extends from the focus cell: focus in row 5 and a click in row 2 select rows 2 to 5.
    // Without Shift or without a focus, the range is the clicked row alone.
    m_SelectionStartCell = event->modifiers() & Qt::ShiftModifier && focus.IsValid() ? focus : cell;
    setFocus();
    if (cell == focus) {
        m_MouseMode = MOUSE_PREPARE_EDIT;
    } else {
        SetFocusCell(-1, -1);
        const int from = std::min(m_SelectionStartCell.row, cell.row),
                  to = std::max(m_SelectionStartCell.row, cell.row);
        selectionModel()->select(QItemSelection(model()->index(from, 0), model()->index(to, columnCount() - 1)),
                                 QItemSelectionModel::ClearAndSelect);
    }
    for (QAction* action : m_PresetMenu.actions())
        if (action->data().toInt() == ID_GRID_DELETE) action->setText(Text(kDeleteText));
    // Set before the popup, which returns at once; the command handlers read the cell later.
    m_ContextMenuCell = cell;
    m_PresetMenu.popup(event->globalPosition().toPoint());
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The mode is taken and cleared before acting, whichever button went up, so one prepared edit
    // opens one editor.
    const MouseMode mode = m_MouseMode;
    m_MouseMode = MOUSE_NOTHING;
    if (event->button() == Qt::LeftButton && mode == MOUSE_PREPARE_EDIT) {
        const CCellID focus = GetFocusCell();
        EditCell(focus.row, focus.col, 0);
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press before this one has set the button-down cell; the view's own handling never runs.
    if (event->button() != Qt::LeftButton) return;
    const CCellID cell = GetCellFromPt(event->position().toPoint());
    if (!IsValid(cell) || m_MouseMode != MOUSE_NOTHING) return;
    if (m_bEditable) {
        if (IsValid(m_ButtonDownCell) && m_ButtonDownCell.row >= m_nFixedRows && m_ButtonDownCell.col >= m_nFixedCols) {
            setFocus();
            // Qt sends the double-click in place of the second press, so this only arms the edit
            // and the release that follows opens it. std::max keeps the focus out of the headings.
            SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
            m_MouseMode = MOUSE_PREPARE_EDIT;
        }
        return;
    }
    // In a read-only grid the fixed columns and the first data column report a double-click: with
    // 1 fixed column, columns 0 and 1 do and column 2 does not.
    if (cell.row >= m_nFixedRows && cell.col <= m_nFixedCols) {
        EditCell(cell.row, cell.col, 0);
        m_CurrentCell = m_ButtonDownCell;
        emit Notify(NM_DBLCLK, cell.row, cell.col);
    }
}
