#pragma once
// The coloured report list: it paints every cell itself, with text and background colours for the
// whole list, per column, per row and per cell (cell over column over list), and carries the
// gradient header. Rows have a fixed height; column dividers cannot be dragged. Tab, Page Down,
// End, Home, the arrows and Delete do nothing in it; Page Up moves the selection up one page.
// A click on a row selects it and reports Clicked(row).

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "controls/HeaderCtrlCl.h"

// One colour of a column (row unused) or of a cell.
struct ListColorEntry {
    int row;
    int column;
    QColor colour;
};

// Entries in the order they were added; a lookup takes the oldest match.
class ListColorEntries {
public:
    void Append(int row, int column, QColor colour) { m_Entries.push_back({row, column, colour}); }
    // Removes every entry of the cell, then appends.
    void ReplaceCell(int row, int column, QColor colour);
    std::optional<QColor> FindColumn(int column) const;
    std::optional<QColor> FindCell(int row, int column) const;
    size_t Size() const { return m_Entries.size(); }

private:
    std::vector<ListColorEntry> m_Entries;
};

class CListCtrlCl : public QWidget {
    Q_OBJECT
public:
    // Column formats.
    static constexpr int LVCFMT_LEFT = 0;
    static constexpr int LVCFMT_RIGHT = 1;
    static constexpr int LVCFMT_CENTER = 2;
    static constexpr int kMeasuredRowHeight = 16;  // without SetRowHeight

    explicit CListCtrlCl(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Inserts before column nCol (appends past the end); returns the new column's index.
    int InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth, int nSubItem = -1);
    int GetColumnCount() const { return m_Header.ItemCount(); }
    // Inserts a row before nItem (appends past the end); returns its index.
    int InsertItem(int nItem, const QString& text);
    int GetItemCount() const { return static_cast<int>(m_Rows.size()); }
    bool SetItemText(int nItem, int nSubItem, const QString& text);
    QString GetItemText(int nItem, int nSubItem) const;
    void DeleteAllItems();

    void SetRowHeight(int nHeight);
    int RowHeight() const { return m_nRowHeight > 0 ? m_nRowHeight : kMeasuredRowHeight; }
    void SetBkColor(QColor colour);
    QColor GetBkColor() const { return m_BkColor; }
    bool SetTextColor(QColor colour);
    void SetColumnBkColor(int column, QColor colour) { m_ColumnBkColors.Append(0, column, colour); }
    void SetColumnTextColor(int column, QColor colour) { m_ColumnTextColors.Append(0, column, colour); }
    void SetCellBkColor(int column, int row, QColor colour) { m_CellBkColors.ReplaceCell(row, column, colour); }
    void SetCellTextColor(int column, int row, QColor colour) { m_CellTextColors.ReplaceCell(row, column, colour); }
    void SetRowBkColor(int row, QColor colour);
    void SetRowTextColor(int row, QColor colour);
    void SetHeaderBkColor(int r, int g, int b, int step);
    void SetHeaderHeight(float factor);
    void SetHeaderTextColor(QColor colour) { m_Header.m_TextColor = colour; }
    bool ClearColumnTitles();
    void SetGridLines(bool on) { m_bGridLines = on; }

    // The selection (-1: none).
    void SetSelectedRow(int row);
    int GetSelectedRow() const { return m_nSelected; }
    int RowAt(QPoint point) const;  // -1 outside the rows
    QRect CellRect(int row, int column) const;  // empty for a cell the list does not have
    // The font the cells are drawn in, in the present language.
    static const QFont& CellFont();

    // The colours a cell is painted with now.
    QColor CellBackground(int row, int column) const;
    QColor CellTextColor(int row, int column) const;

    CHeaderCtrlCl& Header() { return m_Header; }

signals:
    void Clicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutHeader();
    int VisibleRows() const;

    int m_nControlId;
    CHeaderCtrlCl m_Header;
    int m_nRowHeight = 0;
    ListColorEntries m_ColumnBkColors;
    ListColorEntries m_CellBkColors;
    ListColorEntries m_ColumnTextColors;
    ListColorEntries m_CellTextColors;
    QColor m_TextColor{0, 0, 0};
    QColor m_BkColor{255, 255, 255};
    std::vector<std::vector<QString>> m_Rows;  // one text per column
    int m_nSelected = -1;
    int m_nTopRow = 0;
    bool m_bGridLines = false;
};
