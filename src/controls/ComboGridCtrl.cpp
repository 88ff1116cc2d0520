/*
 * Adds per-column lists of allowed texts to the grid. SetItemText and SetItem ask Allows before
 * they write, and the in-place editor is chosen by the same column lookup. A column without a list
 * falls through to the base grid's behaviour.
 */
#include "controls/ComboGridCtrl.h"

#include "controls/GridCell.h"

CComboGridCtrl::CComboGridCtrl(int controlId, QWidget* parent) : CGridCtrl(controlId, parent) {}

bool CComboGridCtrl::SetColumnCombo(int col, const QStringList& texts)
{
    if (col < GetFixedColumnCount()) return false;
    m_ColumnLists.emplace_back(col, texts);
    return true;
}

const QStringList* CComboGridCtrl::ColumnList(int col) const
{
    // The first match wins. The pointer returned refers into m_ColumnLists, so it must not be kept
    // across a SetColumnCombo, which may move the entries.
    for (const auto& [column, texts] : m_ColumnLists)
        if (column == col) return &texts;
    return nullptr;
}

bool CComboGridCtrl::Allows(int row, int col, const QString& text) const
{
    const QStringList* list = ColumnList(col);
    return !list || row < GetFixedRowCount() || list->contains(text, Qt::CaseSensitive);
}

bool CComboGridCtrl::SetItemTextFromList(int row, int col, int index)
{
    const QStringList* list = ColumnList(col);
    if (!list || index < 0 || index >= list->size()) return false;
    // Calls the base directly because a text from the list needs no check against it.
    return CGridCtrl::SetItemText(row, col, list->at(index));
}

bool CComboGridCtrl::SetItemText(int row, int col, const QString& text)
{
    return Allows(row, col, text) && CGridCtrl::SetItemText(row, col, text);
}

bool CComboGridCtrl::SetItem(const GV_ITEM* item)
{
    CGridCell* cell = item ? GetCell(item->row, item->col) : nullptr;
    if (!cell) return false;
    if (item->mask & GVIF_TEXT) {
        // Tested before any field is written, so a refused text leaves the colours, state and
        // other fields untouched too.
        if (!Allows(item->row, item->col, item->strText)) return false;
        cell->setText(item->strText);
    }
    if (item->mask & GVIF_PARAM) cell->m_lParam = item->lParam;
    if (item->mask & GVIF_IMAGE) cell->m_nImage = item->iImage;
    if (item->mask & GVIF_STATE) cell->m_nState = item->nState;
    if (item->mask & GVIF_FORMAT) SetCellFormat(*cell, item->nFormat);
    if (item->mask & GVIF_BKCLR) cell->setBackground(item->crBkClr);
    if (item->mask & GVIF_FGCLR) cell->setForeground(item->crFgClr);
    if (item->mask & GVIF_FONT) cell->setFont(item->lfFont);
    return true;
}

QWidget* CComboGridCtrl::CreateInPlaceEditControl(const QRect& rect, unsigned style, int controlId, int row, int col,
                                                  const QString& text, int firstChar)
{
    const QStringList* list = ColumnList(col);
    if (!list) return CGridCtrl::CreateInPlaceEditControl(rect, style, controlId, row, col, text, firstChar);
    // The list editor returns its result through this callback, which passes it to
    // OnEndInPlaceEdit with its row and column.
    return new CInPlaceList(viewport(), rect, m_dwComboStyle, controlId, row, col, *list, text, firstChar,
                            [this](int r, int c, const QString& t) { OnEndInPlaceEdit(r, c, t); });
}
