/*
 * Lists the stored presets in a grid and loads, renames into or deletes one of them. The button,
 * double-click, finished edit, delete notice and context menu all lead to RunLoad, RunSaveAs or
 * RunDelete, which turn a cell into m_nBank and call the matching bank step. Double-clicks and
 * edits get there through a message the dialog posts to itself. Bank names are read and written
 * under ModelLock; grid updates and calls to the view come after its release.
 */
#include "dialogs/ProgramDlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "controls/ComboGridCtrl.h"
#include "dialogs/PresetSlotCommands.h"
#include "dialogs/SaveDlg.h"
#include "link/ui/DisplayDlg.h"
#include "model/DataDefine.h"
#include "model/ModelLock.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/DialogStyle.h"
#include "res/UiResources.h"
#include "ui/DialogPresenter.h"
#include "ui/MessageBox.h"
#include "ui/ViewActions.h"

namespace {

const ControlPlace kLayout[] = {
    {CProgramDlg::IDC_GRID, {32, 8, 304, 170}},
    {CProgramDlg::IDC_ACTION, {78, 190, 76, 26}},
    {CProgramDlg::IDC_QUIT, {214, 190, 76, 26}},
};

constexpr unsigned kCellFormat =
    CGridCtrl::DT_CENTER | CGridCtrl::DT_VCENTER | CGridCtrl::DT_SINGLELINE | CGridCtrl::DT_END_ELLIPSIS;
const QColor kGridLines(51, 153, 255);

struct ModeTexts {
    TextPair caption;
    TextPair action;
};
// Indexed by Mode, so the rows must stay in the order load 0, save as 1, delete 2.
constexpr ModeTexts kModeTexts[] = {
    {{"Load Machine Preset", "加载 机器预置场景"}, {"Load", "加载"}},
    {{"Save As Machine Preset", "另存为 机器预置场景"}, {"Save", "保存"}},
    {{"Delete Machine Preset", "删除 机器预置场景"}, {"Delete", "删除"}},
};
constexpr TextPair kQuitText{"Quit", "退出"};
constexpr TextPair kNumberHeading{"No.", "序号"};
constexpr TextPair kNameHeading{"Preset", "场景名"};
constexpr TextPair kNameEmpty{"The machine preset name can not be empty!", "机器预置场景名不能为空!"};

// A stored bank's name as the grid shows it: the device's bytes as Latin-1.
QString StoredName(int bank)
{
    // The bytes are copied under the lock and converted after it, which keeps the lock short.
    // Latin-1 gives one character for each byte, so no byte sequence is invalid.
    std::string name;
    {
        ModelLock lock;
        name = BufferToString(SceneOfBank(bank)->data() + kSceneNameOffset, kSceneNameSize);
    }
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

CProgramDlg::CProgramDlg(IViewActions& view, int mode, int connected, QWidget* parent)
    : QDialog(parent), m_nMode(mode), m_bConnected(connected), m_View(view)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kSize);
    setFocusPolicy(Qt::StrongFocus);
    // The grid and both buttons are children of the dialog, so Qt deletes them with it.
    m_pGrid = new CComboGridCtrl(IDC_GRID, this);
    m_pAction = new QPushButton(this);
    m_pQuit = new QPushButton(this);
    m_pGrid->setGeometry(ControlRect(IDC_GRID));
    for (auto [button, id] : {std::pair{m_pAction, IDC_ACTION}, std::pair{m_pQuit, IDC_QUIT}}) {
        button->setGeometry(ControlRect(id));
        button->setFont(DialogFont());
        // Enter only moves the focus to the dialog.
        button->setAutoDefault(false);
    }
    connect(m_pAction, &QPushButton::clicked, this, [this] { OnAction(); });
    connect(m_pQuit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pGrid, &CGridCtrl::Notify, this, [this](int code, int row, int col) {
        switch (code) {
        case CGridCtrl::GVN_ENDLABELEDIT: return OnEndEdit(row, col);
        case CGridCtrl::NM_DBLCLK: return OnGridDblClk(row, col);
        case CGridCtrl::GVN_DELETEITEM: return OnGridDelete(row, col);
        default: return;
        }
    });
    connect(m_pGrid, &CGridCtrl::Command, this, [this](int id) { OnGridCommand(id); });
}

QRect CProgramDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

// OnInitDialog registers this dialog with the progress dialog, so the registration has to be
// cleared after the run; otherwise a later transfer would still refer to a closed dialog. No path
// here accepts the dialog: Quit rejects it, and the preset work leaves it open for the next
// choice.
int CProgramDlg::DoModal()
{
    OnInitDialog();
    RunDialog(*this);
    if (g_pProgressDlg) g_pProgressDlg->SetOverDialogs(nullptr, nullptr);
    return result();
}

void CProgramDlg::OnInitDialog()
{
    // Matches the row that FillGrid selects.
    m_nBank = 1;
    BuildGrid();
    FillGrid();
    ApplyTexts();
    update();
    // The advanced dialog, the other one a transfer may run over, is never open at the same time.
    if (g_pProgressDlg) g_pProgressDlg->SetOverDialogs(nullptr, this);
}

void CProgramDlg::BuildGrid()
{
    CComboGridCtrl& grid = *m_pGrid;
    grid.SetEditable(false);
    // The counts come before the fixed counts, widths, heights and items, which refer to rows and
    // columns that must exist.
    grid.SetRowCount(kRows);
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    // Cells are selected one at a time, a new selection replacing the last, and rows never resize:
    // the grid's own ways.
    grid.setFont(g_FontArial16);
    grid.SetGridLineColor(kGridLines);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both borders come off before the space is shared out. With a frame width of 1, the 304 by
    // 170 grid gives column 0 a width of 304 - 2 - 262 = 40 and each of the 7 rows a height of 168
    // / 7 = 24.
    const int frame = 2 * grid.frameWidth();
    grid.setColumnWidth(kNameColumn, kNameColumnWidth);
    grid.setColumnWidth(0, grid.width() - frame - kNameColumnWidth);
    for (int r = 0; r < kRows; ++r) grid.setRowHeight(r, (grid.height() - frame) / kRows);
    GV_ITEM item;
    item.mask = CGridCtrl::GVIF_TEXT | CGridCtrl::GVIF_FORMAT;
    item.nFormat = kCellFormat;
    // These headings are provisional: OnInitDialog calls ApplyTexts later, which writes both again
    // in the present language.
    for (auto [col, text] :
         {std::pair{0, QString::fromUtf8(kNumberHeading.Text())}, std::pair{1, QStringLiteral("Name")}}) {
        item.col = col;
        item.strText = text;
        grid.SetItem(&item);
    }
}

void CProgramDlg::FillGrid()
{
    GV_ITEM item;
    item.nFormat = kCellFormat;
    // Bank n sits in row n because row 0 is the heading; BankOf and SaveAsBank rely on this.
    for (int bank = 1; bank <= kBankCount; ++bank) {
        item.row = bank;
        item.col = 0;
        item.mask = CGridCtrl::GVIF_TEXT | CGridCtrl::GVIF_FORMAT;
        item.strText = QString::number(bank);
        m_pGrid->SetItem(&item);
        item.col = kNameColumn;
        // Only the format is set through the item; the name follows through SetItemText, as it
        // does after a save or delete.
        item.mask = CGridCtrl::GVIF_FORMAT;
        m_pGrid->SetItem(&item);
        m_pGrid->SetItemText(bank, kNameColumn, StoredName(bank));
    }
    // Selects the whole first row and puts the focus cell on its name, so the action button has a
    // valid bank before the user clicks anything.
    m_pGrid->SetSelectedRange(1, 0, 1, kNameColumn);
    m_pGrid->EnsureVisible(1, 0);
    m_pGrid->SetFocusCell(1, kNameColumn);
}

void CProgramDlg::ApplyTexts()
{
    // A mode outside 0..2 borrows the load texts, so the table is not read out of range.
    const ModeTexts& texts = kModeTexts[m_nMode >= ModeLoad && m_nMode <= ModeDelete ? m_nMode : ModeLoad];
    setWindowTitle(TextOf(texts.caption));
    m_pAction->setText(TextOf(texts.action));
    m_pQuit->setText(TextOf(kQuitText));
    m_pGrid->SetItemText(0, 0, TextOf(kNumberHeading));
    m_pGrid->SetItemText(0, kNameColumn, TextOf(kNameHeading));
}

// Only the row counts, so number and name cells give the same bank. The heading row and negative
// rows give 0, on which the Run methods return without doing anything.
int CProgramDlg::BankOf(const CCellID& cell)
{
    return cell.row >= 1 && cell.row <= kBankCount ? cell.row : 0;
}

void CProgramDlg::OnAction()
{
    const CCellID focus = m_pGrid->GetFocusCell();
    switch (m_nMode) {
    case ModeLoad: return RunLoad(focus);
    case ModeSaveAs: return RunSaveAs(focus);
    case ModeDelete: return RunDelete(focus);
    default: return;
    }
}

// The posted message carries no parameters, so the cell waits in a member until OnMessage picks it
// up. Each mode has its own member; a second double-click before the message is handled replaces
// the cell.
void CProgramDlg::OnGridDblClk(int row, int col)
{
    switch (m_nMode) {
    case ModeLoad:
        m_LoadTarget = {row, col};
        PostMessage(Port(), WM_LOAD_TARGET, 0, 0);
        return;
    case ModeSaveAs:
        m_SaveTarget = {row, col};
        PostMessage(Port(), WM_SAVE_TARGET, 0, 0);
        return;
    case ModeDelete:
        m_DeleteTarget = {row, col};
        PostMessage(Port(), WM_DELETE_TARGET, 0, 0);
        return;
    default: return;
    }
}

// Leads to save-as whatever the mode. The edited text is not used: RunSaveAs asks for the name in
// its own dialog.
void CProgramDlg::OnEndEdit(int row, int col)
{
    m_SaveTarget = {row, col};
    PostMessage(Port(), WM_SAVE_TARGET, 0, 0);
}

// Acts at once and in any mode; DeleteBank still asks before it changes anything.
void CProgramDlg::OnGridDelete(int row, int col)
{
    RunDelete({row, col});
}

void CProgramDlg::OnGridCommand(int commandId)
{
    // The menu works on the cell it was opened for, not the focus cell, and ignores m_nMode, so a
    // dialog opened for loading can also save or delete.
    const CCellID cell = m_pGrid->GetContextMenuCell();
    switch (commandId) {
    case CGridCtrl::ID_GRID_SAVE_AS: return RunSaveAs(cell);
    case CGridCtrl::ID_GRID_LOAD: return RunLoad(cell);
    case CGridCtrl::ID_GRID_DELETE: return RunDelete(cell);
    default: return;
    }
}

intptr_t CProgramDlg::OnMessage(unsigned message, uintptr_t, intptr_t)
{
    switch (message) {
    case WM_SAVE_TARGET: RunSaveAs(m_SaveTarget); return 0;
    case WM_LOAD_TARGET: RunLoad(m_LoadTarget); return 0;
    case WM_DELETE_TARGET: RunDelete(m_DeleteTarget); return 0;
    default: return 0;
    }
}

void CProgramDlg::RunSaveAs(const CCellID& cell)
{
    // The bank is held in a local until the name dialog is accepted, so cancelling leaves m_nBank
    // and m_strName as they were.
    const int bank = BankOf(cell);
    if (!bank) return;
    m_SaveTarget = cell;
    CSaveDlg dialog(this);
    dialog.m_nBank = bank;
    if (dialog.DoModal() != QDialog::Accepted) return;
    m_strName = dialog.m_strName;
    m_nBank = bank;
    SaveAsBank();
}

void CProgramDlg::RunLoad(const CCellID& cell)
{
    if (!BankOf(cell)) return;
    m_LoadTarget = cell;
    m_nBank = BankOf(cell);
    LoadBank();
}

void CProgramDlg::RunDelete(const CCellID& cell)
{
    if (!BankOf(cell)) return;
    m_DeleteTarget = cell;
    m_nBank = BankOf(cell);
    DeleteBank();
}

// On a refusal StorePresetAs has already told the user, and the grid keeps the old name. On
// success the name is read back from the bank, so the grid shows what was stored and not what was
// typed.
void CProgramDlg::SaveAsBank()
{
    if (!StorePresetAs(m_nBank, m_strName, kNameEmpty, PresetPromptCode(), m_View)) return;
    // The name column, also when the number was double-clicked.
    m_pGrid->SetItemText(m_nBank, kNameColumn, StoredName(m_nBank));
}

void CProgramDlg::LoadBank()
{
    // Without a link nothing happens and no message appears. The flag is 1 here, where the preset
    // panel passes 0.
    if (g_bOnline) RecallPreset(m_nBank, 1, m_View);
}

// Deleting empties the bank's name in the model and the grid; the rest of the scene's data is not
// changed here.
void CProgramDlg::DeleteBank()
{
    const QString n = QString::number(m_nBank);
    const QString question = g_bChinese ? QStringLiteral("是否删除第%1组场景?").arg(n)
                                        : QStringLiteral("Are you delete No.%1 preset?").arg(n);
    // The link is tested after the answer because it may drop while the question is open. Offline,
    // the model and grid then keep the name.
    if (AfxMessageBox(question, MB_YESNO, PresetPromptCode()) != IDYES || !g_bOnline) return;
    m_strName.clear();
    bool current = false;
    {
        ModelLock lock;
        StringToBuffer(SceneOfBank(m_nBank)->data() + kSceneNameOffset, kSceneNameSize, m_strName);
        // Read under the same lock as the name change, so both belong to one state of the model.
        current = g_CurrentBank == m_nBank;
    }
    m_pGrid->SetItemText(m_nBank, kNameColumn, QString());
    // The current bank is handled by selecting it again, another bank by sending its name record.
    // With bank 2 current, deleting 2 calls SendBankSelect(2), and deleting 5 sends SYS_NAME for
    // 5.
    if (current)
        m_View.SendBankSelect(m_nBank);
    else
        m_View.SendSystemRecord(SYS_NAME, m_nBank);
}

void CProgramDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}

// QDialog's own handler is deliberately not called, because it would close the dialog on Escape.
void CProgramDlg::keyPressEvent(QKeyEvent* event)
{
    // The dialog's own keys do nothing: Enter and Escape only take the focus back to it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: setFocus(); return;
    default: event->ignore();
    }
}

// Returning false keeps Tab and Shift+Tab from moving the focus between the grid and the buttons.
bool CProgramDlg::focusNextPrevChild(bool)
{
    return false;
}
