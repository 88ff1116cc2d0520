/*
 * Tests the machine-preset dialog at two levels. ProgramDlgTest runs CProgramDlg on the global
 * scenes with recorded view actions, and covers texts, name rules, deletion, menu and keys.
 * ProgramDlgDeviceTest starts the application against a simulated device on a fake USB bus, opens
 * the dialog by menu command and compares the program's scenes with the device's. At both levels a
 * queue answers message boxes and scripts fill in the name dialog. The device tests read the
 * program's scenes under g_LinkLock and wait for transfers by pumping events until a condition
 * holds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <deque>
#include <functional>

#include "DialogScript.h"
#include "HexText.h"
#include "NamedPresets.h"
#include "RecordingViewActions.h"
#include "app/LinkControl.h"
#include "controls/BitButton.h"
#include "controls/ChEnEdit.h"
#include "controls/ComboGridCtrl.h"
#include "dialogs/ProgramDlg.h"
#include "dialogs/SaveDlg.h"
#include "link/LinkWorkerRig.h"
#include "link/ui/DisplayDlg.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "ui/LinkedProgram.h"
#include "ui/MessageBox.h"
#include "ui/ReadableDevice.h"
#include "ui/ShellTestSupport.h"

namespace {

// Keeps each box's text and caption and answers it with the next answer (none left: No / OK).
class AnsweringBoxes : public IMessageBoxPresenter {
public:
    AnsweringBoxes() { SetMessageBoxPresenter(this); }
    // Leaves no presenter instead of restoring an earlier one, so two of these must not overlap in
    // time.
    ~AnsweringBoxes() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        m_Shown.push_back(box.TextStatic()->text() + " | " + box.windowTitle());
        // An empty queue counts as no, so a question the test did not plan for is declined. The
        // pop below needs its own check, because pop_front on an empty deque is undefined.
        const bool yes = !m_Answers.empty() && m_Answers.front();
        if (!m_Answers.empty()) m_Answers.pop_front();
        yes ? box.OnOK() : box.OnCancel();
    }
    std::vector<QString> m_Shown;
    std::deque<bool> m_Answers;
};

// The name dialog gets typed over its text, then OK; nullptr cancels it.
void TypeName(CSaveDlg& dialog, const char* typed)
{
    if (!typed) return QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // The dialog opens with a name already in its edit; without clearing, the typed text would be
    // added to it.
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), typed);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
}
ScriptedDialogs::Script Type(const char* typed)
{
    // Only the pointer is captured, so the text must still exist when the dialog opens.
    return [typed](QDialog& dialog) { TypeName(static_cast<CSaveDlg&>(dialog), typed); };
}

QPoint CellCentre(CGridCtrl& grid, int row, int col)
{
    // visualRect gives viewport coordinates, so the point is meant for events sent to the viewport
    // and not to the grid widget.
    return grid.visualRect(grid.model()->index(row, col)).center();
}
// The events of a real double-click: press, release, double-click, release.
void DoubleClickCell(CGridCtrl& grid, int row, int col)
{
    QWidget* viewport = grid.viewport();
    const QPoint at = CellCentre(grid, row, col);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so a message the dialog posts in reply is already
    // queued when processEvents runs below.
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QApplication::processEvents();  // the dialog's posted message
}

class ProgramDlgTest : public NamedPresetsTest {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Starts at 0, so entry 0 is compared along with the numbered banks.
        for (int bank = 0; bank <= kBankCount; ++bank) names.push_back(NameText(bank));
        return names;
    }

    // Shows the dialog without a modal loop, so that the test goes on while it is open;
    // OnInitDialog is therefore called by hand, before show(). A second call replaces the dialog
    // of the first.
    CProgramDlg& Open(int mode)
    {
        m_pDialog = std::make_unique<CProgramDlg>(m_Actions, mode, 1);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        return *m_pDialog;
    }
    CComboGridCtrl& Grid() { return *m_pDialog->Grid(); }
    QPoint At(int row, int col) { return CellCentre(Grid(), row, col); }
    void DoubleClick(int row, int col) { DoubleClickCell(Grid(), row, col); }

    AnsweringBoxes m_Boxes;
    RecordingViewActions m_Actions;
    // Declared last and so destroyed first, before the actions and boxes it uses.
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
    // Byte E9 is é in Latin-1, so bank 4 must appear in the grid as "Café" with the character
    // U+00E9 and without the blanks at either end.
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
    // One heading row and six banks make 7 rows, a number and a name column make 2. A row index is
    // therefore also the bank number, which the other tests rely on when they pick a cell. From
    // here on the checks look at the dialog opened last, the Chinese delete one.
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
    EXPECT_FALSE(
        CProgramDlg::ControlRect(CProgramDlg::IDC_ACTION).intersects(CProgramDlg::ControlRect(CProgramDlg::IDC_GRID)));
}

TEST_F(ProgramDlgTest, SaveAsNamesTheBankAndTheCellThenStores)
{
    Open(CProgramDlg::ModeSaveAs);
    ScriptedDialogs dialogs(Type("Door left"));
    // The action button works on the row of the focused cell, so this picks bank 3 as the target.
    Grid().SetFocusCell(3, 1);
    QTest::mouseClick(m_pDialog->ActionButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.m_nShown, 1);
    EXPECT_EQ(NameText(3), "Door left");
    EXPECT_EQ(Grid().GetItemText(3, 1), "Door left");
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"SendPreset 3 1", "ShowPresetName 1"}));
    EXPECT_TRUE(m_Boxes.m_Shown.empty());

    // A double-click on a number stores into its bank; the name goes into the name column.
    m_Actions.m_Calls.clear();
    // Replacing the script in place keeps the same ScriptedDialogs object serving the dialogs that
    // follow.
    dialogs.m_Script = Type("Preset 5");  // its own name again
    // Column 0 holds the bank number. Storing from there must leave the "5" alone and write the
    // name into column 1.
    DoubleClick(5, 0);
    EXPECT_EQ(Grid().GetItemText(5, 0), "5");
    EXPECT_EQ(Grid().GetItemText(5, 1), "Preset 5");
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"SendPreset 5 1", "ShowPresetName 1"}));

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
    // Fourteen characters, against fifteen in the typed "Preset 2xxxxyzz". Both begin with the
    // thirteen characters "Preset 2xxxxy" and differ only from the fourteenth on, so they must be
    // treated as the same name.
    StringToBuffer(Name(2), kSceneNameSize, "Preset 2xxxxyy");
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        g_bOnline = c.online;
        Open(CProgramDlg::ModeSaveAs);
        const std::vector<std::string> before = Names();
        m_Boxes.m_Shown.clear();
        m_Actions.m_Calls.clear();
        // Sets the bank and the name directly and calls SaveAsBank, going round the name dialog,
        // whose edit would cut the fifteen-character name before the check saw it. Bank 4 is the
        // target, so "Preset 3" belongs to another bank.
        m_pDialog->m_nBank = 4;
        m_pDialog->m_strName = c.typed;
        m_pDialog->SaveAsBank();
        EXPECT_EQ(Names(), before) << c.name;
        EXPECT_EQ(Grid().GetItemText(4, 1), "Preset 4") << c.name;
        EXPECT_TRUE(m_Actions.m_Calls.empty()) << c.name;
        // ASSERT and not EXPECT, because the next line reads element 0.
        ASSERT_EQ(m_Boxes.m_Shown.size(), 1u) << c.name;
        EXPECT_EQ(m_Boxes.m_Shown[0], c.shown) << c.name;
    }
}

TEST_F(ProgramDlgTest, LoadRecallsTheBankOnlyWhileInSync)
{
    Open(CProgramDlg::ModeLoad);
    DoubleClick(5, 1);
    // The dialog recalls with 1 as the second argument, where a recall from the panel's slot
    // passes 0.
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ReadPreset 5 1"}));

    m_Actions.m_Calls.clear();
    g_bOnline = 0;
    Grid().SetFocusCell(2, 1);
    QTest::mouseClick(m_pDialog->ActionButton(), Qt::LeftButton);
    EXPECT_TRUE(m_Actions.m_Calls.empty());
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
    // The question comes up even without a link; the link is looked at only after a yes. A deleted
    // bank that is not the current one goes out as a system record with its number, while the
    // current one goes out as a bank selection. An empty call list marks the rows in which nothing
    // may be deleted.
    const Case cases[] = {
        {"another bank", 0, 1, true, 1, "Are you delete No.2 preset? | Prompting", {"SendSystemRecord 0 2"}},
        {"the current bank", 1, 1, true, 2, "是否删除第2组场景? | 提示", {"SendBankSelect 2"}},
        {"answered no", 0, 1, false, 1, "Are you delete No.2 preset? | Prompting", {}},
        {"not linked", 0, 0, true, 1, "Are you delete No.2 preset? | Prompting", {}},
    };
    for (const Case& c : cases) {
        // An earlier row may have cleared this name, so each row starts by restoring it.
        StringToBuffer(Name(2), kSceneNameSize, "Preset 2");
        g_bChinese = c.chinese;
        g_bOnline = c.online;
        g_CurrentBank = static_cast<uint8_t>(c.currentBank);
        Open(CProgramDlg::ModeDelete);
        m_Actions.m_Calls.clear();
        m_Boxes.m_Shown.clear();
        // Assigning replaces the whole queue, so no answer is left over from the row before.
        m_Boxes.m_Answers = {c.yes};
        DoubleClick(2, 1);  // a double-click on a name asks for that row's bank
        EXPECT_EQ(m_Boxes.m_Shown, std::vector<QString>{c.asked}) << c.name;
        EXPECT_EQ(m_Actions.m_Calls, c.calls) << c.name;
        // The expected calls also tell whether the name has to be gone, both from the scene and
        // from the grid cell.
        const bool deleted = !c.calls.empty();
        EXPECT_EQ(NameText(2), deleted ? "" : "Preset 2") << c.name;
        EXPECT_EQ(Grid().GetItemText(2, 1), deleted ? "" : "Preset 2") << c.name;
    }
}

TEST_F(ProgramDlgTest, TheMenuCommandsWorkOnTheClickedRowInAnyMode)
{
    Open(CProgramDlg::ModeLoad);
    ScriptedDialogs dialogs(Type("Sub"));
    // One answer is enough: of the menu's commands only the delete asks a question.
    m_Boxes.m_Answers = {true};
    // The dialog opens with its focus on row 1, so calls for bank 6 can only come from the row
    // under this right press.
    QTest::mousePress(Grid().viewport(), Qt::RightButton, {}, At(6, 1));
    EXPECT_TRUE(Grid().PresetMenu()->isVisible());
    Grid().PresetMenu()->hide();
    // Triggers the entries in menu order: load, save, delete. The delete comes last, so the name
    // "Sub" that the save has just stored is empty again at the end.
    for (QAction* action : Grid().PresetMenu()->actions()) action->trigger();
    EXPECT_EQ(m_Actions.m_Calls, (std::vector<std::string>{"ReadPreset 6 1", "SendPreset 6 1", "ShowPresetName 1",
                                                           "SendSystemRecord 0 6"}));
    EXPECT_EQ(NameText(6), "");

    // The heading row is no bank: nothing opens and nothing runs.
    m_Actions.m_Calls.clear();
    // The delete command reads its row from m_DeleteTarget when the message arrives. Setting the
    // target and sending the message by hand aims it at row 0, the heading, which the tests for a
    // valid bank must turn away.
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
    // A push button in a QDialog is normally pressed by Return when it has the focus; here that
    // must not start a load.
    m_pDialog->ActionButton()->setFocus();
    QTest::keyClick(m_pDialog->ActionButton(), Qt::Key_Return);
    EXPECT_TRUE(m_Actions.m_Calls.empty());
    QTest::mouseClick(m_pDialog->QuitButton(), Qt::LeftButton);
    EXPECT_FALSE(m_pDialog->isVisible());
}

TEST_F(ProgramDlgTest, ATransferDisablesTheOpenDialog)
{
    // A separate owner for the progress dialog, to show that a transfer disables the open preset
    // dialog and not this widget.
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
    // The global points at a local that ends with this test, while m_pDialog lives on until the
    // fixture is destroyed.
    g_pProgressDlg = nullptr;
}

// Pictures of the dialog in both languages, written into the build folder for review.
TEST_F(ProgramDlgTest, PicturesInBothLanguages)
{
    // Fourteen characters here and an empty name below put both extremes of the name column into
    // the pictures.
    StringToBuffer(Name(3), kSceneNameSize, "Front stage 12");
    StringToBuffer(Name(5), kSceneNameSize, "");
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        Open(CProgramDlg::ModeSaveAs);
        const QImage image = m_pDialog->grab().toImage();
        EXPECT_EQ(image.size(), CProgramDlg::kSize);
        EXPECT_TRUE(image.save(cn ? "machine-presets-zh.png" : "machine-presets-en.png"));
    }
}

// The whole program against the simulated processor on the fake USB bus: the dialog opened by the
// preset menu's commands, its work checked in the device's memory.
class ProgramDlgDeviceTest : public testing::Test {
protected:
    using Scene = DeviceSimulator::Scene;

    // Fills the device first and resets the model again afterwards, so that the scenes the program
    // holds once linked are those it read from the device. The device is plugged in before the
    // application starts, and the final wait lets each test begin linked and idle.
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        g_UiMode = 1;
        m_pHid = std::make_unique<FakeHid>(m_Bus);
        MakeDeviceReadable(m_Device, kBankCount, [](int bank, SceneImage& image) {
            StringToBuffer(image.data() + kSceneNameOffset, kSceneNameSize, "Bank " + std::to_string(bank));
            // Besides the factory's short names: blanks, Latin-1 and bytes behind a zero.
            if (bank != 0) return;
            // Channel names take 8 bytes, at 8 * 35 in a music block and at 8 * 36 in an output
            // block. memcpy with a fixed length carries the zero inside " Pad \0xy", where a
            // string copy would stop. The first literal has seven characters, and its terminating
            // zero is the eighth byte.
            std::memcpy(image.data() + MusicBlockOffset(0) + 8 * 35, "In \xE9\xE9  ", 8);
            std::memcpy(image.data() + MusicBlockOffset(2) + 8 * 35, " Pad \0xy", 8);
            std::memcpy(image.data() + OutputBlockOffset(1) + 8 * 36, "ABCDEFGH", 8);
        });
        ResetModelState();
        m_Bus.Plug(&m_Device);
        m_pApp = std::make_unique<CTavrinApp>(std::make_unique<CLinkControl>(HidOnlyLinkParts(*m_pHid)),
                                              std::make_unique<ScriptedExitQuestion>(),
                                              std::make_unique<ScriptedFileDialogs>());
        // m_Argv points into the strings of m_Args, so both are members and m_Args must not change
        // while the application runs.
        for (std::string& arg : m_Args) m_Argv.push_back(arg.data());
        m_nArgc = static_cast<int>(m_Argv.size());
        ASSERT_TRUE(m_pApp->InitInstance(m_nArgc, m_Argv.data()));
        ASSERT_TRUE(Settled());
    }
    void TearDown() override
    {
        // The application goes first, while the bus, the device and the message boxes it uses
        // still exist.
        m_pApp.reset();
        g_bChinese = 0;
    }
    CTavrinView& View() { return *m_pApp->View(); }

    // Pumps events, at most about 5 ms a round, until the condition holds. It is tested before the
    // clock, so one that is already true returns at once; after 30 seconds the result is false,
    // and a stuck link fails the test instead of hanging it.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a loaded machine is slow
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Linked, read, and nothing left to send.
    bool Settled()
    {
        // The poll count is a running total, so it only holds back the first wait after start-up,
        // until the third poll. Later calls depend on the other conditions: linked, no transfer
        // and an empty command queue.
        return RunUntil([&] {
            return View().IsConnected() && g_bOnline && !g_bTransferActive && View().Command().GetCommandCount() == 0 &&
                   m_Device.PollCount() > 2;
        });
    }
    // Polling goes on while the program is idle, so polls are taken off; the rest are frames that
    // carry a request or data.
    int FramesTaken() const { return m_Device.FramesReceived() - m_Device.PollCount(); }

    // Opens the dialog by the preset menu's command and runs script inside it.
    void WithDialog(int command, const std::function<void(CProgramDlg&)>& script)
    {
        // One script serves both dialogs. The name dialog opens while the script of the preset
        // dialog is still running, from the click in ActOnBank, and is told apart by the
        // dynamic_cast.
        ScriptedDialogs dialogs([&](QDialog& dialog) {
            if (auto* name = dynamic_cast<CSaveDlg*>(&dialog)) return TypeName(*name, m_pTyped);
            script(static_cast<CProgramDlg&>(dialog));
        });
        View().OnCommand(command);
        // A save with a text to type opens the preset dialog and one name dialog, so 2; the other
        // commands open 1. The command counts here, not the mode, which a script may switch while
        // the dialog is open.
        EXPECT_EQ(dialogs.m_nShown, m_pTyped && command == ID_SAVE_MACHINE_PRESET ? 2 : 1);
    }
    // The action button on a bank; the transfer it starts keeps the dialog disabled until it ends.
    void ActOnBank(CProgramDlg& dialog, int bank)
    {
        dialog.Grid()->SetFocusCell(bank, 1);
        QTest::mouseClick(dialog.ActionButton(), Qt::LeftButton);
    }
    static std::string NameIn(const uint8_t* scene) { return BufferToString(scene + kSceneNameOffset, kSceneNameSize); }
    std::string ProgramName(int bank)
    {
        // Held until the name has been copied into the returned string, so the scene cannot change
        // halfway through under code that takes the same lock.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return NameIn(SceneOfBank(bank)->data());
    }
    std::string DeviceName(int bank) const { return NameIn(m_Device.GetScene(bank).data()); }
    // The blocks after the name and the effect, which a store and a recall carry.
    static bool SameBlocks(const uint8_t* a, const uint8_t* b)
    {
        return std::memcmp(a + kMusicBlockOffset, b + kMusicBlockOffset, kSceneSize - kMusicBlockOffset) == 0;
    }
    std::vector<QString> DialogBoxes() const { return m_Boxes.m_Shown; }
    // The name fields of the music inputs and the outputs (the blocks a read and a store carry), in hex.
    static std::vector<std::string> ChannelNames(const uint8_t* scene)
    {
        std::vector<std::string> names;
        // Hex shows every byte of the field, including those behind a zero, which a comparison as
        // text would miss.
        for (int c = 0; c < kChannelCount; ++c) names.push_back(ToHex(scene + MusicBlockOffset(c) + 8 * 35, 8));
        for (int c = 0; c < kChannelCount; ++c) names.push_back(ToHex(scene + OutputBlockOffset(c) + 8 * 36, 8));
        return names;
    }
    void ExpectNamesAgree()
    {
        // Bank 0 is the live scene, so its name has to agree as well as those of the stored banks.
        for (int bank = 0; bank <= kBankCount; ++bank) EXPECT_EQ(ProgramName(bank), DeviceName(bank)) << bank;
    }

    DeviceSimulator m_Device;
    FakeHidBus m_Bus;
    std::unique_ptr<FakeHid> m_pHid;
    std::vector<std::string> m_Args{"sorv", "--lang", "en"};
    std::vector<char*> m_Argv;
    int m_nArgc = 0;
    AnsweringBoxes m_Boxes;
    std::unique_ptr<CTavrinApp> m_pApp;
    const char* m_pTyped = nullptr;
};

TEST_F(ProgramDlgDeviceTest, SaveLoadAndDeleteReachTheDevice)
{
    ExpectNamesAgree();

    // The live scene, edited, stored as bank 3 under a new name.
    View().Data()->GetOutput(1)->SetLevel(333);
    // An edit renames the live scene "Custom", so this name shows that the program has taken the
    // edit up.
    ASSERT_TRUE(RunUntil([&] { return ProgramName(0) == "Custom"; }));
    // The edit went out: the device's live blocks are the program's (a late send would rename the
    // stored scene "Custom" again).
    ASSERT_TRUE(RunUntil([&] {
        // The lock ends with each check, so it is not held while RunUntil pumps events.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return SameBlocks(m_Device.GetScene(0).data(), g_LiveScene.data());
    }));
    ASSERT_TRUE(Settled());
    m_pTyped = "Stage 3";
    WithDialog(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        ActOnBank(dialog, 3);
        // The click has started the transfer before it returns, so the dialog is already disabled
        // here.
        EXPECT_FALSE(dialog.isEnabled());
        // Waits for the progress dialog to hide as well as for the flag, since the preset dialog
        // is enabled again only when the progress dialog goes.
        EXPECT_TRUE(RunUntil([&] { return !g_bTransferActive && !g_pProgressDlg->isVisible(); }));
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_EQ(dialog.Grid()->GetItemText(3, 1), "Stage 3");
    });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(DeviceName(3), "Stage 3");
    // The store also gives its name to the live scene and makes bank 3 the device's current bank.
    EXPECT_EQ(ProgramName(0), "Stage 3");
    EXPECT_EQ(m_Device.GetCurrentBank(), 3);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_TRUE(SameBlocks(m_Device.GetScene(3).data(), g_LiveScene.data()));
    }

    // Bank 5 recalled by a double-click: the device's and the program's live scene are bank 5.
    const int bank5Level = [&] {
        // Decodes the device's bank 5 into a separate CKTV_Data, which gives the expected level
        // without going through the view's data.
        CKTV_Data data;
        SceneImage image;
        const Scene scene = m_Device.GetScene(5);
        std::copy(scene.begin(), scene.end(), image.begin());
        data.LoadFromScene(image, 5);
        return data.GetOutput(1)->GetLevel();
    }();
    // If bank 5 already held 333, the level check after the recall could not tell a recall from no
    // change.
    ASSERT_NE(bank5Level, 333);
    WithDialog(ID_LOAD_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        DoubleClickCell(*dialog.Grid(), 5, 1);
        EXPECT_TRUE(RunUntil([&] {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            // The other conditions may already hold before the transfer begins, so the bank number
            // is what shows that the recall has been carried out.
            return g_CurrentBank == 5 && g_bOnline && !g_bTransferActive && !g_pProgressDlg->isVisible();
        }));
    });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(View().Data()->GetOutput(1)->GetLevel(), bank5Level);
    EXPECT_EQ(ProgramName(0), "Bank 5");
    EXPECT_EQ(m_Device.GetCurrentBank(), 5);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_TRUE(SameBlocks(m_Device.GetScene(0).data(), m_Device.GetScene(5).data()));
        EXPECT_TRUE(SameBlocks(g_LiveScene.data(), m_Device.GetScene(5).data()));
    }

    // Bank 2 deleted: only its name goes, the current bank stays.
    m_Boxes.m_Answers = {true};
    WithDialog(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        ActOnBank(dialog, 2);
        EXPECT_EQ(dialog.Grid()->GetItemText(2, 1), "");
    });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(DeviceName(2), "");
    EXPECT_EQ(m_Device.GetCurrentBank(), 5);
    // The list covers the whole test, so it also shows that neither the store nor the recall put
    // up a box.
    EXPECT_EQ(DialogBoxes(), std::vector<QString>{"Are you delete No.2 preset? | Prompting"});
    ExpectNamesAgree();
}

// A store with an edit on its way: band 1 of output 2, typed up to 20000 Hz, goes out in octave
// steps, and the device holds its answers while the store is made. The bank takes 20000 Hz; the
// steps that follow reach the live scene and leave it the stored name; the first edit after the
// store renames it "Custom".
TEST_F(ProgramDlgDeviceTest, AStoreWithAnEditOnItsWayStoresTheFinalValueAndKeepsTheName)
{
    CFilter* band = View().Data()->GetOutput(1)->GetBand(0);
    const int from = band->GetFrequency();
    // Four times the start value still fits, so at least two octave steps are needed: from 5000
    // Hz, the highest start allowed, they go to 10000 and then 20000.
    ASSERT_LE(from * 4, 20000);  // more than one step
    const size_t at = OutputBlockOffset(1);  // band 1's record, its frequency first
    auto deviceFrequency = [&](int bank) { return GetU16(m_Device.GetScene(bank).data() + at, 0); };

    // Has to come before the edit: with its answers held back, the stepping cannot run to its end
    // before the store begins.
    m_Bus.HoldAnswers(true);
    band->SetFrequency(20000, true);
    m_pTyped = "Stage 3";
    WithDialog(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            // Proves that the edit is still under way when the store starts; otherwise the test
            // would only cover a plain store.
            EXPECT_LT(band->GetSentFrequency(), 20000);
        }
        ActOnBank(dialog, 3);
        // Released only after the click, because the store's own transfer needs the answers in
        // order to finish.
        m_Bus.HoldAnswers(false);
        EXPECT_TRUE(RunUntil([&] { return !g_bTransferActive && !g_pProgressDlg->isVisible(); }));
    });
    EXPECT_EQ(deviceFrequency(3), 20000);
    // A change mark of 0 together with the final frequency in the live scene means that the
    // remaining steps have gone out.
    ASSERT_TRUE(RunUntil([&] { return band->GetChangeMark() == 0 && deviceFrequency(0) == 20000; }));
    // Waits for three more polls, so that a late rename to "Custom" would have time to show before
    // the names are checked.
    const int polls = m_Device.PollCount();
    ASSERT_TRUE(RunUntil([&] { return m_Device.PollCount() > polls + 2; }));  // the scan has looked again
    ASSERT_TRUE(Settled());
    EXPECT_EQ(DeviceName(3), "Stage 3");
    EXPECT_EQ(ProgramName(0), "Stage 3");
    EXPECT_EQ(DeviceName(0), "Stage 3");
    EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), "Stage 3");
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_TRUE(SameBlocks(m_Device.GetScene(3).data(), g_LiveScene.data()));
    }

    // A new edit renames the live scene on both sides, while the stored bank keeps the name it was
    // given.
    View().Data()->GetOutput(1)->SetLevel(333);
    EXPECT_TRUE(RunUntil([&] { return DeviceName(0) == "Custom"; }));
    EXPECT_EQ(ProgramName(0), "Custom");
    EXPECT_EQ(DeviceName(3), "Stage 3");
}

TEST_F(ProgramDlgDeviceTest, TheLiveSceneStoredAsReadKeepsItsChannelNamesByteForByte)
{
    // A copy made before the store, because the device's live scene is itself compared with it
    // afterwards.
    const Scene live = m_Device.GetScene(0);
    m_pTyped = "Stage 4";
    WithDialog(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        ActOnBank(dialog, 4);
        EXPECT_TRUE(RunUntil([&] { return !g_bTransferActive && !g_pProgressDlg->isVisible(); }));
    });
    ASSERT_TRUE(Settled());
    QCoreApplication::processEvents();  // a refused name's box would be queued
    EXPECT_EQ(DialogBoxes(), std::vector<QString>{});
    EXPECT_EQ(DeviceName(4), "Stage 4");
    EXPECT_EQ(ChannelNames(m_Device.GetScene(4).data()), ChannelNames(live.data()));
    EXPECT_EQ(ChannelNames(m_Device.GetScene(0).data()), ChannelNames(live.data()));
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    EXPECT_EQ(ChannelNames(g_LiveScene.data()), ChannelNames(live.data()));
}

TEST_F(ProgramDlgDeviceTest, RefusalsChangeNothingOnEitherSide)
{
    // Scenes, names and the count of non-poll frames are recorded first; the end of the test holds
    // both sides against them.
    std::vector<Scene> device;
    for (int bank = 0; bank <= kBankCount; ++bank) device.push_back(m_Device.GetScene(bank));
    std::vector<std::string> names;
    for (int bank = 0; bank <= kBankCount; ++bank) names.push_back(ProgramName(bank));
    const int taken = FramesTaken();

    // Three refusals for bank 3: no name, only blanks, and the name that SetUp gave to bank 4.
    for (const char* typed : {"", "   ", "Bank 4"}) {
        m_pTyped = typed;
        WithDialog(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) { ActOnBank(dialog, 3); });
    }
    // The link goes while the dialog is open.
    m_pTyped = "New name";
    m_Boxes.m_Answers = {true};
    WithDialog(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        // While linked, this command drops the link. The wait makes sure that both the view and
        // g_bOnline know it before the actions below are tried.
        View().OnCommand(IDC_CONNECT);
        ASSERT_TRUE(RunUntil([&] { return !View().IsConnected() && !g_bOnline; }));
        ActOnBank(dialog, 3);
        // Switching the mode lets the dialog that is already open try all three actions without a
        // link.
        dialog.m_nMode = CProgramDlg::ModeDelete;
        ActOnBank(dialog, 4);
        dialog.m_nMode = CProgramDlg::ModeLoad;
        // The load is turned down without a box, so the list below ends with the delete question.
        ActOnBank(dialog, 5);
    });
    EXPECT_EQ(DialogBoxes(),
              (std::vector<QString>{"The machine preset name can not be empty! | Prompting",
                                    "The machine preset name can not be all spaces! | Prompting",
                                    "Have been the same machine preset name! | Prompting",
                                    "Not connected to device! | Sorv", "Are you delete No.4 preset? | Prompting"}));
    // No request or data frame may have gone out since the start of the test, neither for the
    // refused names nor after the link was dropped.
    EXPECT_EQ(FramesTaken(), taken);
    for (int bank = 0; bank <= kBankCount; ++bank) {
        EXPECT_EQ(m_Device.GetScene(bank), device[bank]) << bank;
        EXPECT_EQ(ProgramName(bank), names[bank]) << bank;
    }
}

}  // namespace
