#pragma once
// The machine-preset dialog: the six presets stored in the device in a grid (number, name) and one
// of three modes, load, save as or delete. The action button works on the grid's focus cell; a
// double-click on a row's number or name picks that row in the dialog's mode, and the grid's
// right-click menu offers all three on the clicked row. A new name is asked with the preset-name
// dialog and checked as the preset panel checks it; the device work is the view's. While it is
// open, a transfer disables it.

#include <QDialog>

#include <string>

#include "controls/GridCtrl.h"
#include "platform/Messages.h"

class CComboGridCtrl;
class IViewActions;
class QPushButton;

class CProgramDlg : public QDialog, public MessageTarget {
public:
    static constexpr int IDD = 170;
    enum ControlId : int { IDC_QUIT = 2, IDC_GRID = 2724, IDC_ACTION = 2727 };
    enum Mode : int { ModeLoad = 0, ModeSaveAs = 1, ModeDelete = 2 };
    // Posted to itself, so the grid's report returns before the work starts.
    enum Message : unsigned { WM_SAVE_TARGET = 0x590, WM_LOAD_TARGET = 0x591, WM_DELETE_TARGET = 0x592 };
    static constexpr QSize kSize{368, 226};
    static constexpr int kRows = 7;  // the heading row and the six banks
    static constexpr int kNameColumn = 1;
    static constexpr int kNameColumnWidth = 262;

    // The view does the device work; connected is the view's link flag at opening (not read).
    CProgramDlg(IViewActions& view, int mode, int connected, QWidget* parent = nullptr);

    // Opens the dialog (through the presenter when one is set).
    int DoModal();
    void OnInitDialog();

    void OnAction();
    void OnEndEdit(int row, int col);
    void OnGridDblClk(int row, int col);
    void OnGridDelete(int row, int col);
    void OnGridCommand(int commandId);
    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // On the current bank m_nBank.
    void SaveAsBank();
    void LoadBank();
    void DeleteBank();

    static QRect ControlRect(int id);
    CComboGridCtrl* Grid() const { return m_pGrid; }
    QPushButton* ActionButton() const { return m_pAction; }
    QPushButton* QuitButton() const { return m_pQuit; }

    int m_nMode;
    int m_nBank = 1;  // 1..6
    std::string m_strName;  // the name being handled, the device's bytes
    int m_bConnected;
    CCellID m_SaveTarget;
    CCellID m_LoadTarget;
    CCellID m_DeleteTarget;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildGrid();
    void FillGrid();
    void ApplyTexts();
    // The bank of a target cell's row; 0 for a row that is no bank.
    static int BankOf(const CCellID& cell);
    void RunSaveAs(const CCellID& cell);  // asks the name, then SaveAsBank
    void RunLoad(const CCellID& cell);
    void RunDelete(const CCellID& cell);

    IViewActions& m_View;
    QPushButton* m_pQuit;
    QPushButton* m_pAction;
    CComboGridCtrl* m_pGrid;
};
