// Every file dialog the program opens starts on the filter of its default extension, so a file
// just saved is listed when it is opened again; the other filters stay offered.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/BitButton.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/LoadSaveDlg.h"
#include "pages/OutputPageLayout.h"
#include "ui/DialogScript.h"
#include "ui/LinkedProgram.h"

namespace {

struct Shown {
    QStringList filters;
    QString selected;
};

// What Qt's dialog shows for the request; the dialog is cancelled.
Shown ShowRealDialog(const FileDialogRequest& request, bool several = false)
{
    Shown shown;
    // Runs once the dialog's own loop does.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                shown = {dialog->nameFilters(), dialog->selectedNameFilter()};
                dialog->reject();
            }
    });
    CFileDialogs dialogs;
    if (several)
        dialogs.GetFileNames(nullptr, request);
    else
        dialogs.GetFileName(nullptr, request);
    return shown;
}

TEST(FileDialogFiltersTest, QtsDialogStartsOnTheFilterOfTheDefaultExtension)
{
    struct Case {
        FileDialogRequest request;
        bool several;
        const char* selected;
    };
    const Case cases[] = {
        {{true, g_AllPresetsFileExt, g_AllPresetsFileFilter, QString()}, false, "Data2 File (*.qvba)"},
        {{false, g_AllPresetsFileExt, g_AllPresetsFileFilter, QString()}, false, "Data2 File (*.qvba)"},
        {{false, g_PresetFileExt, g_PresetFileFilter, QString()}, false, "Data2 File (*.qvbs)"},
        {{false, g_PresetFileExt, g_PresetFileFilter, QString()}, true, "Data2 File (*.qvbs)"},
        {{false, "qvas", g_PresetFileFilter, QString()}, false, "Data1 Files (*.qvas)"},  // the first is no rule
        {{false, "txt", "Text (*.txt;*.log)|*.txt;*.log|All (*.*)|*.*||", QString()}, false, "Text (*.txt;*.log)"},
        {{false, "dat", g_PresetFileFilter, QString()}, false, "Data1 Files (*.qvas)"},  // none: the first
    };
    for (const Case& c : cases) {
        const Shown shown = ShowRealDialog(c.request, c.several);
        EXPECT_EQ(shown.selected.toStdString(), c.selected) << c.request.defaultExt;
        EXPECT_EQ(shown.filters, NameFilters(c.request.filter)) << c.request.defaultExt;
    }
}

// The program's own openers, as a user reaches them, against the simulated processor (Save All
// reads the device first).
class FileDialogOpenersTest : public LinkedProgramTest {};

TEST_F(FileDialogOpenersTest, EveryDialogOfTheProgramStartsOnItsOwnFilter)
{
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    CTavrinView& view = View();
    const auto menu = [&](int id) {
        for (QAction* action : view.PresetMenu()->actions())
            if (action->data().toInt() == id) action->trigger();
    };
    const auto panel = [&](int id) {
        QTest::mouseClick(view.OutputPage().PresetPanel().Button(id), Qt::LeftButton);
        QCoreApplication::processEvents();  // the panel posts to its page
    };
    struct Opener {
        const char* name;
        std::function<void()> open;
        const char* selected;
    };
    const Opener openers[] = {
        {"Save All", [&] { panel(CLoadSaveDlg::IDC_SAVE_ALL); }, "Data2 File (*.qvba)"},
        {"Load All", [&] { panel(CLoadSaveDlg::IDC_LOAD_ALL); }, "Data2 File (*.qvba)"},
        {"menu Save All", [&] { menu(ID_SAVE_ALL_PRESETS); }, "Data2 File (*.qvba)"},
        {"menu Load All", [&] { menu(ID_LOAD_ALL_PRESETS); }, "Data2 File (*.qvba)"},
        {"save preset", [&] { menu(ID_SAVE_PC_FILE); }, "Data2 File (*.qvbs)"},
        {"load preset", [&] { menu(ID_LOAD_PC_FILE); }, "Data2 File (*.qvbs)"},
        {"save map",
         [&] { static_cast<QAbstractButton*>(view.OutputPage().Control(OutputPageIds::IDC_MAP_SAVE))->click(); },
         "Data1 Files (*.qvbc)"},
        {"load map",
         [&] { static_cast<QAbstractButton*>(view.OutputPage().Control(OutputPageIds::IDC_MAP_LOAD))->click(); },
         "Data1 Files (*.qvbc)"},
        {"firmware", [&] { m_pControl->AskFirmwareFile(QString()); }, ".bin (*.bin)"},
        {"report export",
         [&] {
             ScriptedDialogs script([](QDialog& dialog) {
                 QTest::mouseClick(static_cast<CDataViewDlg&>(dialog).ExportButton(), Qt::LeftButton);
             });
             view.OnReportButton();
         },
         "Excel(*.xlsx)"},
    };
    for (const Opener& o : openers) {
        // The progress window holds the view during a transfer.
        ASSERT_TRUE(RunUntil([&] { return view.isEnabled() && !g_bTransferActive; })) << o.name;
        const size_t before = m_pDialogs->asked.size();
        o.open();  // the scripted dialogs cancel
        ASSERT_EQ(m_pDialogs->asked.size(), before + 1) << o.name;
        const FileDialogRequest& request = m_pDialogs->asked.back();
        const Shown shown = ShowRealDialog(request);
        EXPECT_EQ(shown.selected.toStdString(), o.selected) << o.name;
        EXPECT_EQ(shown.filters, NameFilters(request.filter)) << o.name;
    }
}

}  // namespace
