#pragma once
// One cell of the grid. Text, colours and font are drawn and live in the item's roles; the second
// text, image index, state, format and user parameter are kept beside them, so that setting them
// repaints nothing.

#include <QTableWidgetItem>

#include <cstdint>

class CGridCell : public QTableWidgetItem {
public:
    CGridCell() = default;
    QTableWidgetItem* clone() const override { return new CGridCell(*this); }

    QString m_strSecondText;
    int m_nImage = -1;  // into the grid's image list; this grid has none
    unsigned m_nState = 0;
    unsigned m_nFormat = 0;  // CGridCtrl::DT_* bits
    intptr_t m_lParam = 0;
};
