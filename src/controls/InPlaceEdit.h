#pragma once
// The grid's in-place edit box over one cell. Its limit of 8 characters is set before the cell's
// text is put in, so a longer stored text is shown whole while typing stops at the limit. Enter or
// leaving it ends the edit with its text; Escape ends it without a report. It deletes itself.

#include <functional>

#include "controls/ChEnEdit.h"

class CInPlaceEdit : public CChEnEdit {
public:
    using EndEdit = std::function<void(int row, int col, const QString& text)>;

    // A printable firstChar replaces the text, as when typing starts the edit.
    CInPlaceEdit(QWidget* parent, const QRect& rect, unsigned style, int controlId, int row, int col,
                 const QString& text, int firstChar, EndEdit onEnd);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void End(bool report);

    int m_nRow;
    int m_nCol;
    EndEdit m_OnEnd;
    bool m_bEnded = false;
};
