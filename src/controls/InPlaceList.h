#pragma once
// The grid's in-place drop-down list over one cell of a column that has a list of allowed texts.
// Choosing an entry, Enter or leaving it ends the edit with its text; Escape ends it without a
// report. It deletes itself.

#include <QComboBox>

#include <functional>

class CInPlaceList : public QComboBox {
public:
    using EndEdit = std::function<void(int row, int col, const QString& text)>;
    enum ComboStyle : unsigned { CBS_SIMPLE = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3 };

    // A drop-down list (not CBS_DROPDOWNLIST) also takes typed text; a printable firstChar starts it.
    CInPlaceList(QWidget* parent, const QRect& rect, unsigned comboStyle, int controlId, int row, int col,
                 const QStringList& items, const QString& text, int firstChar, EndEdit onEnd);
    int ControlId() const { return m_nControlId; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void End(bool report);

    int m_nControlId;
    int m_nRow;
    int m_nCol;
    EndEdit m_OnEnd;
    bool m_bEnded = false;
};
