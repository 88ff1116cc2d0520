#pragma once
// The grid of the machine-preset dialog. Row and column numbers are the grid's own: the first
// fixed rows and columns are headings inside the table (drawn apart, never selected or edited),
// so in a grid with one fixed row, row r is the r-th data row. It keeps a focus cell, takes cell
// records by mask, edits a cell in an in-place editor made by a virtual operation (at most 8
// characters typed), and reports to its parent: the end of an edit and a double-click. A right
// click opens the machine-preset menu, whose commands go to the parent with the clicked cell kept.
// Every cell carries a second text. Rows and columns are never resized by the mouse.

#include <QMenu>
#include <QPointer>
#include <QTableWidget>

#include <cstdint>

class CGridCell;

struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

// A cell record: SetItem changes what the mask names.
struct GV_ITEM {
    int row = 0;
    int col = 0;
    unsigned mask = 0;
    unsigned nState = 0;
    unsigned nFormat = 0;
    QString strText;
    int iImage = -1;
    QColor crBkClr;
    QColor crFgClr;
    intptr_t lParam = 0;
    QFont lfFont;
};

class CGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    enum ItemMask : unsigned {
        GVIF_TEXT = 0x01,
        GVIF_IMAGE = 0x02,
        GVIF_PARAM = 0x04,
        GVIF_STATE = 0x08,
        GVIF_BKCLR = 0x10,
        GVIF_FGCLR = 0x20,
        GVIF_FORMAT = 0x40,
        GVIF_FONT = 0x80,
    };
    enum TextFormat : unsigned {
        DT_CENTER = 0x01,
        DT_RIGHT = 0x02,
        DT_VCENTER = 0x04,
        DT_BOTTOM = 0x08,
        DT_SINGLELINE = 0x20,
        DT_END_ELLIPSIS = 0x8000,
    };
    // In-place edit styles: the alignment bits match the text format's.
    enum EditStyle : unsigned { ES_CENTER = 0x01, ES_RIGHT = 0x02, ES_AUTOHSCROLL = 0x80 };
    // Reports to the parent, each with the cell's row and column.
    enum Notification : int { NM_DBLCLK = -3, GVN_DELETEITEM = -103, GVN_ENDLABELEDIT = -106 };
    // The machine-preset commands of the right-click menu.
    enum PresetCommand : int { ID_GRID_SAVE_AS = 713, ID_GRID_LOAD = 714, ID_GRID_DELETE = 715 };
    enum MouseMode { MOUSE_NOTHING, MOUSE_SELECT_CELLS, MOUSE_SELECT_ROW, MOUSE_PREPARE_EDIT };
    static constexpr int kInPlaceControlId = 8;
    static constexpr int kEditLimit = 8;  // characters the in-place edit takes

    explicit CGridCtrl(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    int GetRowCount() const { return rowCount(); }
    int GetColumnCount() const { return columnCount(); }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    CGridCell* GetCell(int row, int col) const;  // null outside the grid
    bool IsValid(const CCellID& cell) const { return GetCell(cell.row, cell.col) != nullptr; }
    bool IsFixed(const CCellID& cell) const { return cell.row < m_nFixedRows || cell.col < m_nFixedCols; }
    CCellID GetCellFromPt(const QPoint& point) const;  // viewport coordinates, fixed cells included

    void SetEditable(bool editable) { m_bEditable = editable; }
    bool IsEditable() const { return m_bEditable; }
    void SetGridLineColor(const QColor& colour);

    // Sets both the text and the second text and repaints; false for a cell that does not exist.
    virtual bool SetItemText(int row, int col, const QString& text);
    bool SetItemSecondText(int row, int col, const QString& text);  // no repaint
    QString GetItemText(int row, int col) const;
    QString GetItemSecondText(int row, int col) const;  // empty outside the grid
    static void SetCellFormat(CGridCell& cell, unsigned format);

    CCellID GetFocusCell() const;
    void SetFocusCell(int row, int col);  // (-1, -1) clears it
    CCellID GetCurrentCell() const { return m_CurrentCell; }
    CCellID GetContextMenuCell() const { return m_ContextMenuCell; }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    bool IsCellSelected(int row, int col) const;
    void EnsureVisible(int row, int col);
    MouseMode GetMouseMode() const { return m_MouseMode; }

    // Opens the in-place editor on a cell that is not fixed; a read-only grid refuses.
    void EditCell(int row, int col, int firstChar);
    QWidget* InPlaceEditor() const { return m_pEditor; }
    QMenu* PresetMenu() { return &m_PresetMenu; }

signals:
    // Sent (direct connection) to the parent.
    void Notify(int code, int row, int col);
    // A command of the right-click menu; the cell is GetContextMenuCell().
    void Command(int commandId);

protected:
    // Makes the editor (the kit's virtual operation); the editor reports back with OnEndInPlaceEdit.
    virtual QWidget* CreateInPlaceEditControl(const QRect& rect, unsigned style, int controlId, int row, int col,
                                              const QString& text, int firstChar);
    void OnEndInPlaceEdit(int row, int col, const QString& text);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void MakeCells();
    void MarkFixedCells();
    void OnRButtonDown(QMouseEvent* event);
    void OnLButtonDown(QMouseEvent* event);

    int m_nControlId;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    bool m_bEditable = true;
    MouseMode m_MouseMode = MOUSE_NOTHING;
    CCellID m_ButtonDownCell;
    CCellID m_CurrentCell;
    CCellID m_SelectionStartCell;
    CCellID m_ContextMenuCell;
    QMenu m_PresetMenu;
    QPointer<QWidget> m_pEditor;
};
