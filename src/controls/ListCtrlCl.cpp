/*
 * Keeps the texts as one vector of strings per row, while the header holds column widths, titles
 * and alignments. Painting and hit testing share one geometry, built from the header's height, the
 * top row and the row height. Clicks and Page Up both go through SetSelectedRow, which also
 * scrolls. Colours are stored apart from the texts, by index, and apart from SetBkColor their
 * setters request no repaint.
 */
#include "controls/ListCtrlCl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "model/ProgramResources.h"
#include "res/UiResources.h"

void ListColorEntries::ReplaceCell(int row, int column, QColor colour)
{
    // FindCell returns the oldest match, so a new entry behind an existing one would never be
    // seen.
    std::erase_if(m_Entries, [&](const ListColorEntry& e) { return e.row == row && e.column == column; });
    Append(row, column, colour);
}

std::optional<QColor> ListColorEntries::FindColumn(int column) const
{
    for (const ListColorEntry& e : m_Entries)
        if (e.column == column) return e.colour;
    return std::nullopt;
}

std::optional<QColor> ListColorEntries::FindCell(int row, int column) const
{
    for (const ListColorEntry& e : m_Entries)
        if (e.row == row && e.column == column) return e.colour;
    return std::nullopt;
}

CListCtrlCl::CListCtrlCl(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId), m_Header(this)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background for this widget, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LayoutHeader();
}

int CListCtrlCl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth, int)
{
    if (nCol < 0) return -1;
    // Titles and alignments follow the order of the calls, not the column index.
    m_Header.m_Titles.append(heading);
    // The header's codes differ from the format numbers: left (0) becomes '0', right (1) becomes
    // '2' and centre (2) becomes '1'. paintEvent decodes the same characters.
    m_Header.m_Align.append(nFormat == LVCFMT_LEFT ? u'0' : nFormat == LVCFMT_RIGHT ? u'2' : u'1');
    const int at = std::min(nCol, GetColumnCount());
    m_Header.m_Widths.insert(m_Header.m_Widths.begin() + at, std::max(nWidth, 0));
    for (std::vector<QString>& row : m_Rows) row.insert(row.begin() + at, QString());
    m_Header.update();
    return at;
}

int CListCtrlCl::InsertItem(int nItem, const QString& text)
{
    if (nItem < 0) return -1;
    const int at = std::min(nItem, GetItemCount());
    std::vector<QString> row(std::max(GetColumnCount(), 1));
    row[0] = text;
    m_Rows.insert(m_Rows.begin() + at, std::move(row));
    update();
    return at;
}

bool CListCtrlCl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= static_cast<int>(m_Rows[nItem].size()))
        return false;
    m_Rows[nItem][nSubItem] = text;
    update();
    return true;
}

QString CListCtrlCl::GetItemText(int nItem, int nSubItem) const
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= static_cast<int>(m_Rows[nItem].size()))
        return {};
    return m_Rows[nItem][nSubItem];
}

void CListCtrlCl::DeleteAllItems()
{
    m_Rows.clear();
    // The selection and scroll position refer to the rows just removed. The colour entries stay
    // and apply to new rows at the same indexes.
    m_nSelected = -1;
    m_nTopRow = 0;
    update();
}

void CListCtrlCl::SetRowHeight(int nHeight)
{
    // Zero or less is stored as given; RowHeight then answers 16, which keeps the divisions in
    // VisibleRows and RowAt away from zero.
    m_nRowHeight = nHeight;
    update();
}

void CListCtrlCl::SetBkColor(QColor colour)
{
    m_BkColor = colour;
    update();
}

bool CListCtrlCl::SetTextColor(QColor colour)
{
    m_TextColor = colour;
    return true;
}

void CListCtrlCl::SetRowBkColor(int row, QColor colour)
{
    // Nothing is replaced here, so a cell that already has a colour keeps it; columns inserted
    // later get no entry.
    for (int column = 0; column < GetColumnCount(); ++column) m_CellBkColors.Append(row, column, colour);
}

void CListCtrlCl::SetRowTextColor(int row, QColor colour)
{
    for (int column = 0; column < GetColumnCount(); ++column) m_CellTextColors.Append(row, column, colour);
}

void CListCtrlCl::SetHeaderBkColor(int r, int g, int b, int step)
{
    m_Header.m_nR = r;
    m_Header.m_nG = g;
    m_Header.m_nB = b;
    m_Header.m_nStep = step;
}

void CListCtrlCl::SetHeaderHeight(float factor)
{
    m_Header.m_fHeightFactor = factor;
    LayoutHeader();
}

bool CListCtrlCl::ClearColumnTitles()
{
    m_Header.m_Titles.clear();
    return true;
}

void CListCtrlCl::SetSelectedRow(int row)
{
    m_nSelected = row >= 0 && row < GetItemCount() ? row : -1;
    if (m_nSelected >= 0) {
        // Scrolled into view.
        if (m_nSelected < m_nTopRow) m_nTopRow = m_nSelected;
        // Scrolls just far enough to make the row the last whole one: with 10 visible rows and row
        // 12 selected, the top row becomes 3.
        if (m_nSelected >= m_nTopRow + VisibleRows()) m_nTopRow = m_nSelected - VisibleRows() + 1;
    }
    update();
}

int CListCtrlCl::VisibleRows() const
{
    return std::max(1, (height() - m_Header.height()) / RowHeight());
}

QRect CListCtrlCl::CellRect(int row, int column) const
{
    const QRect item = m_Header.ItemRect(column);
    if (row < 0 || row >= GetItemCount() || item.isNull()) return {};
    return QRect(item.left(), m_Header.height() + (row - m_nTopRow) * RowHeight(), item.width(), RowHeight());
}

int CListCtrlCl::RowAt(QPoint point) const
{
    // The division truncates toward zero, so without this test a point 5 pixels above the rows
    // would give -5 / 16 = 0 and hit the top row.
    if (point.y() < m_Header.height()) return -1;
    const int row = m_nTopRow + (point.y() - m_Header.height()) / RowHeight();
    return row < GetItemCount() ? row : -1;
}

QColor CListCtrlCl::CellBackground(int row, int column) const
{
    // Naming the Active group keeps the highlight the same when the window is inactive.
    if (row == m_nSelected) return palette().color(QPalette::Active, QPalette::Highlight);
    if (auto cell = m_CellBkColors.FindCell(row, column)) return *cell;
    if (auto col = m_ColumnBkColors.FindColumn(column)) return *col;
    return m_BkColor;
}

QColor CListCtrlCl::CellTextColor(int row, int column) const
{
    // The selection does not change the text colour.
    if (auto cell = m_CellTextColors.FindCell(row, column)) return *cell;
    if (auto col = m_ColumnTextColors.FindColumn(column)) return *col;
    return m_TextColor;
}

void CListCtrlCl::LayoutHeader()
{
    m_Header.setGeometry(0, 0, width(), m_Header.LayoutHeight());
}

void CListCtrlCl::resizeEvent(QResizeEvent*)
{
    LayoutHeader();
}

const QFont& CListCtrlCl::CellFont()
{
    return g_bChinese ? g_FontSong12 : g_FontArial14b;
}

void CListCtrlCl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_BkColor);
    p.setFont(CellFont());
    const int textHeight = p.fontMetrics().height();
    for (int row = m_nTopRow; row < GetItemCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            QRect label = CellRect(row, column);
            QRect fill = label;
            // Only the fill of the first column grows to the left, by up to 2 pixels; its text
            // stays put.
            if (column == 0) fill.setLeft(std::max(0, fill.left() - 2));
            p.fillRect(fill, CellBackground(row, column));
            const QChar align = column < m_Header.m_Align.size() ? m_Header.m_Align[column] : QChar(u'1');
            const int flags = align == u'0' ? Qt::AlignLeft : align == u'2' ? Qt::AlignRight : Qt::AlignHCenter;
            // Centres the text vertically: a 24-pixel row with 16-pixel text moves it down by 4.
            // The drawing below therefore aligns to the top.
            label.translate(0, (label.height() - textHeight) / 2);
            p.setPen(CellTextColor(row, column));
            p.drawText(label, flags | Qt::AlignTop, GetItemText(row, column));
            if (m_bGridLines) {
                p.setPen(QColor(0xC0, 0xC0, 0xC0));
                const QRect cell = CellRect(row, column);
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
                p.drawLine(cell.topRight(), cell.bottomRight());
            }
        }
    }
}

void CListCtrlCl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        // With no selection (-1) or row 0 nothing happens; without the test, -1 would end up
        // selecting row 0. The key is consumed either way.
        if (m_nSelected > 0) SetSelectedRow(std::max(0, m_nSelected - VisibleRows()));
        return;
    case Qt::Key_Tab:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete: return;  // swallowed
    default: QWidget::keyPressEvent(event);
    }
}

void CListCtrlCl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const int row = RowAt(event->position().toPoint());
    if (row < 0) return;
    // Selected before the signal, so a handler already reads the new row from GetSelectedRow.
    // Clicking the selected row reports again.
    SetSelectedRow(row);
    emit Clicked(row);
}
