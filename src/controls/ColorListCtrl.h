#pragma once
// A report list with per-cell text and background colours; the last record of a cell wins, cells
// without one take the window's text and background colours. Columns cannot be resized.

#include <QColor>
#include <QTableWidget>

#include <vector>

class CColorListCtrl : public QTableWidget {
public:
    struct CellColors {
        int item = -1;
        int subItem = -1;
        QColor text;
        QColor background;
    };

    explicit CColorListCtrl(QWidget* parent = nullptr);

    void SetCellColors(int item, int subItem, QColor text, QColor background);
    void SetRowColors(int item, QColor text, QColor background);
    void ClearColors();
    void DeleteAllItems();
    bool DeleteItem(int item);

    // The colours the cell is drawn with: the last matching record, else the window's.
    CellColors ColorsOf(int item, int subItem) const;
    size_t RecordCount() const { return m_Records.size(); }

private:
    std::vector<CellColors> m_Records;
};
