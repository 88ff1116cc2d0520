#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <deque>

#include "DialogScript.h"
#include "RecordingPresetActions.h"
#include "app/MessageBox.h"
#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "controls/ChEnEdit.h"
#include "controls/ComboGridCtrl.h"
#include "link/ui/DisplayDlg.h"
#include "model/DataDefine.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"

namespace {

// Keeps each box's text and caption and answers it with the next answer (none left: No / OK).
class AnsweringBoxes : public IMessageBoxPresenter {
public:
    AnsweringBoxes() { SetMessageBoxPresenter(this); }
    ~AnsweringBoxes() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        m_Shown.push_back(box.TextStatic()->text() + " | " + box.windowTitle());
        const bool yes = !m_Answers.empty() && m_Answers.front();
        if (!m_Answers.empty()) m_Answers.pop_front();
        yes ? box.OnOK() : box.OnCancel();
    }
    std::vector<QString> m_Shown;
    std::deque<bool> m_Answers;
};

class ProgramDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_bOnline = 1;
        for (int bank = 1; bank <= kBankCount; ++bank)
            StringToBuffer(Name(bank), kSceneNameSize, "Preset " + std::to_string(bank));
        StringToBuffer(Name(0), kSceneNameSize, "Live");
    }
    void TearDown() override { g_bChinese = 0; }

    static uint8_t* Name(int bank) { return SceneOfBank(bank)->data() + kSceneNameOffset; }
    static std::string NameText(int bank) { return BufferToString(Name(bank), kSceneNameSize); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int bank = 0; bank <= kBankCount; ++bank) names.push_back(NameText(bank));
        return names;
    }

    CProgramDlg& Open(int mode)
    {
        m_pDialog = std::make_unique<CProgramDlg>(m_Actions, mode, 1);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        return *m_pDialog;
    }
    CComboGridCtrl& Grid() { return *m_pDialog->Grid(); }
    QPoint At(int row, int col) { return Grid().visualRect(Grid().model()->index(row, col)).center(); }
    void DoubleClick(int row, int col)
    {
        QWidget* viewport = Grid().viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, At(row, col));
        QMouseEvent twice(QEvent::MouseButtonDblClick, At(row, col), viewport->mapToGlobal(At(row, col)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, At(row, col));
        QApplication::processEvents();  // the dialog's posted message
    }
    // The name dialog gets typed over its text, then OK; nullptr cancels it.
    static ScriptedDialogs::Script Type(const char* typed)
    {
        return [typed](QDialog& d) {
            auto& dialog = static_cast<CSaveDlg&>(d);
            if (!typed) return QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            dialog.NameEdit()->clear();
            QTest::keyClicks(dialog.NameEdit(), typed);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        };
    }

    AnsweringBoxes m_Boxes;
    RecordingPresetActions m_Actions;
    std::unique_ptr<CProgramDlg> m_pDialog;
};

TEST_F(ProgramDlgTest, OpensWithTheSixStoredNamesAndTheTextsOfItsModeAndLanguage)
{
    struct Case {
        int mode;
        int chinese;
        const char* caption;
        const char* action;
        const char* quit;
        const char* number;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "Load Machine Preset", "Load", "Quit", "No.", "Preset"},
        {1, 0, "Save As Machine Preset", "Save", "Quit", "No.", "Preset"},
        {2, 0, "Delete Machine Preset", "Delete", "Quit", "No.", "Preset"},
        {0, 1, "加载 机器预置场景", "加载", "退出", "序号", "场景名"},
        {1, 1, "另存为 机器预置场景", "保存", "退出", "序号", "场景名"},
        {2, 1, "删除 机器预置场景", "删除", "退出", "序号", "场景名"},
    };
    StringToBuffer(Name(4), kSceneNameSize, "  Caf\xe9  ");  // a device name: bytes, blanks trimmed
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        CProgramDlg& dialog = Open(c.mode);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.ActionButton()->text(), c.action);
        EXPECT_EQ(dialog.QuitButton()->text(), c.quit);
        EXPECT_EQ(Grid().GetItemText(0, 0), c.number);
        EXPECT_EQ(Grid().GetItemText(0, 1), c.name);
    }
    ASSERT_EQ(Grid().GetRowCount(), 7);
    ASSERT_EQ(Grid().GetColumnCount(), 2);
    EXPECT_EQ(Grid().GetFixedRowCount(), 1);
    EXPECT_EQ(Grid().GetFixedColumnCount(), 1);
    EXPECT_EQ(Grid().columnWidth(1), 262);
    EXPECT_FALSE(Grid().IsEditable());
    for (int bank = 1; bank <= kBankCount; ++bank) {
        EXPECT_EQ(Grid().GetItemText(bank, 0), QString::number(bank));
        EXPECT_EQ(Grid().GetItemText(bank, 1), bank == 4 ? QString("Caf\u00e9") : QString("Preset %1").arg(bank));
    }
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{1, 1}));
    EXPECT_TRUE(Grid().IsCellSelected(1, 1));
    EXPECT_EQ(m_pDialog->m_nBank, 1);
    // Every row is shown whole, without scrolling.
    EXPECT_TRUE(Grid().viewport()->rect().contains(Grid().visualRect(Grid().model()->index(6, 1))));
    for (int id : {CProgramDlg::IDC_GRID, CProgramDlg::IDC_ACTION, CProgramDlg::IDC_QUIT})
        EXPECT_TRUE(QRect(QPoint(), CProgramDlg::kSize).contains(CProgramDlg::ControlRect(id))) << id;
    EXPECT_FALSE(CProgramDlg::ControlRect(CProgramDlg::IDC_ACTION).intersects(CProgramDlg::ControlRect(CProgramDlg::IDC_GRID)));
}

TEST_F(ProgramDlgTest, SaveAsNamesTheBankTheLivePresetAndTheCellThenStores)
{
    Open(CProgramDlg::ModeSaveAs);
    ScriptedDialogs dialogs(Type("Door left"));
    Grid().SetFocusCell(3, 1);
    QTest::mouseClick(m_pDialog->ActionButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.m_nShown, 1);
    EXPECT_EQ(NameText(3), "Door left");
    EXPECT_EQ(NameText(0), "Door left");
    EXPECT_EQ(Grid().GetItemText(3, 1), "Door left");
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ShowPresetName 1", "SendPreset 3 1"}));
    EXPECT_TRUE(m_Boxes.m_Shown.empty());

    // A double-click on a number stores into its bank; the name goes into the name column.
    m_Actions.m_Calls.clear();
    dialogs.m_Script = Type("Preset 5");  // its own name again
    DoubleClick(5, 0);
    EXPECT_EQ(Grid().GetItemText(5, 0), "5");
    EXPECT_EQ(Grid().GetItemText(5, 1), "Preset 5");
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ShowPresetName 1", "SendPreset 5 1"}));

    // A cancelled name changes nothing.
    m_Actions.m_Calls.clear();
    dialogs.m_Script = Type(nullptr);
    QTest::mouseClick(m_pDialog->ActionButton(), Qt::LeftButton);
    EXPECT_TRUE(m_Actions.m_Calls.empty());
}

TEST_F(ProgramDlgTest, RefusedNamesAndALostLinkChangeNothing)
{
    struct Case {
        const char* name;
        std::string typed;
        int online;
        int chinese;
        const char* shown;
    };
    const Case cases[] = {
        {"empty", "", 1, 0, "The machine preset name can not be empty! | Prompting"},
        {"empty, Chinese", "", 1, 1, "机器预置场景名不能为空! | 提示"},
        {"blanks", "   ", 1, 0, "The machine preset name can not be all spaces! | Prompting"},
        {"another bank's", "Preset 3", 1, 0, "Have been the same machine preset name! | Prompting"},
        {"first 13 like another's", "Preset 2xxxxyzz", 1, 0, "Have been the same machine preset name! | Prompting"},
        {"not linked", "New name", 0, 0, "Not connected to device! | Sorv"},
    };
    StringToBuffer(Name(2), kSceneNameSize, "Preset 2xxxxyy");
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        g_bOnline = c.online;
        Open(CProgramDlg::ModeSaveAs);
        const std::vector<std::string> before = Names();
        m_Boxes.m_Shown.clear();
        m_Actions.m_Calls.clear();
        m_pDialog->m_nBank = 4;
        m_pDialog->m_strName = c.typed;
        m_pDialog->SaveAsBank();
        EXPECT_EQ(Names(), before) << c.name;
        EXPECT_EQ(Grid().GetItemText(4, 1), "Preset 4") << c.name;
        EXPECT_TRUE(m_Actions.m_Calls.empty()) << c.name;
        ASSERT_EQ(m_Boxes.m_Shown.size(), 1u) << c.name;
        EXPECT_EQ(m_Boxes.m_Shown[0], c.shown) << c.name;
    }
}

TEST_F(ProgramDlgTest, LoadRecallsTheBankOnlyWhileInSync)
{
    Open(CProgramDlg::ModeLoad);
    DoubleClick(5, 1);
    EXPECT_EQ(NameText(0), "Preset 5");
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ReadPreset 5 1"}));

    m_Actions.m_Calls.clear();
    g_bOnline = 0;
    Grid().SetFocusCell(2, 1);
    QTest::mouseClick(m_pDialog->ActionButton(), Qt::LeftButton);
    EXPECT_TRUE(m_Actions.m_Calls.empty());
    EXPECT_EQ(NameText(0), "Preset 5");
}

TEST_F(ProgramDlgTest, DeleteAsksThenClearsTheNameAndSendsItOrTheBankSelection)
{
    struct Case {
        const char* name;
        int chinese;
        int online;
        bool yes;
        int currentBank;
        const char* asked;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"another bank", 0, 1, true, 1, "Are you delete No.2 preset? | Prompting", {"SendSystemRecord 0 2"}},
        {"the current bank", 1, 1, true, 2, "是否删除第2组场景? | 提示", {"SendBankSelect 2"}},
        {"answered no", 0, 1, false, 1, "Are you delete No.2 preset? | Prompting", {}},
        {"not linked", 0, 0, true, 1, "Are you delete No.2 preset? | Prompting", {}},
    };
    for (const Case& c : cases) {
        StringToBuffer(Name(2), kSceneNameSize, "Preset 2");
        g_bChinese = c.chinese;
        g_bOnline = c.online;
        g_CurrentBank = static_cast<uint8_t>(c.currentBank);
        Open(CProgramDlg::ModeDelete);
        m_Actions.m_Calls.clear();
        m_Boxes.m_Shown.clear();
        m_Boxes.m_Answers = {c.yes};
        DoubleClick(2, 1);  // a double-click on a name asks for that row's bank
        EXPECT_EQ(m_Boxes.m_Shown, std::vector<QString>{c.asked}) << c.name;
        EXPECT_EQ(m_Actions.m_Calls, c.calls) << c.name;
        const bool deleted = !c.calls.empty();
        EXPECT_EQ(NameText(2), deleted ? "" : "Preset 2") << c.name;
        EXPECT_EQ(Grid().GetItemText(2, 1), deleted ? "" : "Preset 2") << c.name;
    }
}

TEST_F(ProgramDlgTest, TheMenuCommandsWorkOnTheClickedRowInAnyMode)
{
    Open(CProgramDlg::ModeLoad);
    ScriptedDialogs dialogs(Type("Sub"));
    m_Boxes.m_Answers = {true};
    QTest::mousePress(Grid().viewport(), Qt::RightButton, {}, At(6, 1));
    EXPECT_TRUE(Grid().PresetMenu()->isVisible());
    Grid().PresetMenu()->hide();
    for (QAction* action : Grid().PresetMenu()->actions()) action->trigger();
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ReadPreset 6 1", "ShowPresetName 1", "SendPreset 6 1",
                                                           "SendSystemRecord 0 6"}));
    EXPECT_EQ(NameText(6), "");

    // The heading row is no bank: nothing opens and nothing runs.
    m_Actions.m_Calls.clear();
    m_pDialog->m_DeleteTarget = {0, 1};
    m_pDialog->OnMessage(CProgramDlg::WM_DELETE_TARGET, 0, 0);
    m_pDialog->OnGridDblClk(0, 1);
    QApplication::processEvents();
    EXPECT_TRUE(m_Actions.m_Calls.empty());
}

TEST_F(ProgramDlgTest, EnterAndEscapeOnlyTakeTheFocusQuitCloses)
{
    Open(CProgramDlg::ModeLoad);
    Grid().setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(m_pDialog.get(), key);
        EXPECT_TRUE(m_pDialog->isVisible());
        EXPECT_TRUE(m_Actions.m_Calls.empty());
    }
    m_pDialog->ActionButton()->setFocus();
    QTest::keyClick(m_pDialog->ActionButton(), Qt::Key_Return);
    EXPECT_TRUE(m_Actions.m_Calls.empty());
    QTest::mouseClick(m_pDialog->QuitButton(), Qt::LeftButton);
    EXPECT_FALSE(m_pDialog->isVisible());
}

TEST_F(ProgramDlgTest, ATransferDisablesTheOpenDialog)
{
    QWidget owner;
    CDisplayDlg progress(&owner);
    progress.OnInitDialog();
    g_pProgressDlg = &progress;
    Open(CProgramDlg::ModeSaveAs);
    progress.ShowProgress(1);
    EXPECT_FALSE(m_pDialog->isEnabled());
    EXPECT_TRUE(owner.isEnabled());
    progress.HideProgress();
    EXPECT_TRUE(m_pDialog->isEnabled());
    g_pProgressDlg = nullptr;
}

}  // namespace
