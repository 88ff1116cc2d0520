#pragma once
// The machine-preset dialog's grid. Beyond the grid it can give a column a list of allowed texts:
// such a column edits in a drop-down list and takes only texts from its list (compared with case).
// Nothing gives a column a list, so every column takes any text and edits in an edit box.

#include <QStringList>

#include <utility>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/InPlaceList.h"

class CComboGridCtrl : public CGridCtrl {
public:
    explicit CComboGridCtrl(int controlId, QWidget* parent = nullptr);

    // False for a fixed column. A second list for a column is kept but never looked up.
    bool SetColumnCombo(int col, const QStringList& texts);
    void SetComboStyle(unsigned style) { m_dwComboStyle = style; }
    // Entry index of the column's list into the cell; false without a list or for an index past it.
    bool SetItemTextFromList(int row, int col, int index);
    // A column with a list takes only its entries outside the fixed rows.
    bool SetItemText(int row, int col, const QString& text) override;
    // The record's fields by its mask; the text goes into the main text only. False for no record,
    // a cell outside the grid, or a text that the column's list lacks (the cell unchanged).
    virtual bool SetItem(const GV_ITEM* item);

protected:
    QWidget* CreateInPlaceEditControl(const QRect& rect, unsigned style, int controlId, int row, int col,
                                      const QString& text, int firstChar) override;

private:
    const QStringList* ColumnList(int col) const;
    bool Allows(int row, int col, const QString& text) const;

    std::vector<std::pair<int, QStringList>> m_ColumnLists;
    unsigned m_dwComboStyle = CInPlaceList::CBS_DROPDOWN;
};
