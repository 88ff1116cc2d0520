// Every dialog opens centred over the main window and inside the screen.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QScreen>
#include <QTimer>

#include <functional>

#include "ShellTestSupport.h"
#include "app/DialogPlacement.h"
#include "app/LockDataDlg.h"
#include "dialogs/All_Link_Dlg.h"
#include "link/ui/DisplayDlg.h"
#include "ui/DialogScript.h"

namespace {

TEST(DialogPlacementTest, ADialogIsCentredOverTheWindowAndKeptOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect main(0, 0, 1204, 672);
    struct Case {
        const char* name;
        QRect over;
        QSize size;
        QRect screen;
        QPoint place;
    };
    // Each expected place is the window's corner plus half the difference in size, then pushed
    // back onto the screen. The message box gets (1204 - 276) / 2 = 464 and (672 - 128) / 2 = 272.
    // Near the right edge 900 + 302 = 1202 would run off, so x becomes 1280 - 600 = 680. A dialog
    // larger than the screen cannot keep all its edges on it; the top left wins, giving 0, 0.
    const Case cases[] = {
        {"message box", main, {276, 128}, screen, {464, 272}},
        {"dynamics", main, {924, 440}, screen, {140, 116}},
        {"as wide as the window", main, {1204, 440}, screen, {0, 116}},
        {"odd sizes round to the left and up", {0, 0, 101, 101}, {10, 10}, screen, {45, 45}},
        {"window near the right edge", {900, 100, 1204, 672}, {600, 300}, screen, {680, 286}},
        {"window off the top left", {-1000, -600, 1204, 672}, {300, 200}, screen, {0, 0}},
        {"window below the screen", {0, 700, 1204, 672}, {300, 200}, screen, {452, 600}},
        {"larger than the screen: its top left stays on it", main, {1400, 900}, screen, {0, 0}},
        {"a second screen", {1380, 50, 1204, 672}, {400, 300}, {1280, 0, 1920, 1080}, {1782, 236}},
    };
    for (const Case& c : cases) EXPECT_EQ(CentredPlace(c.over, c.size, c.screen), c.place) << c.name;
}

// The program's dialogs as their openers show them, with the main window moved off its corner.
class DialogPlacementProgramTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        // Away from the origin, a dialog placed against the screen's corner cannot pass for one
        // placed against the window.
        Frame().move(-200, 40);
        m_Screen = Frame().screen()->availableGeometry();
    }
    // Where the dialog stands while it is shown; then it is closed.
    void Note(QWidget& dialog)
    {
        m_Placed = dialog.frameGeometry();
        // Lets the test tell a fresh place from one left over by the dialog before.
        ++m_nNoted;
    }
    // A dialog with a modal loop of its own: noted and closed once the loop runs.
    void NoteModalLoop()
    {
        // Has to be queued before the opener is called, because the opener blocks until its dialog
        // closes. The zero timer fires inside that dialog's own loop, and reject() ends the loop
        // so that the opener returns.
        QTimer::singleShot(0, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Note(*dialog);
                dialog->reject();
            }
        });
    }

    QRect m_Screen;
    QRect m_Placed;
    int m_nNoted = 0;
};

// Message boxes have a presenter of their own, which this class takes over for as long as it
// lives. Present shows the box, notes it and cancels it, so no modal loop is needed to get past
// it.
class NotingBoxes : public IMessageBoxPresenter {
public:
    explicit NotingBoxes(std::function<void(QWidget&)> note) : m_Note(std::move(note)) { SetMessageBoxPresenter(this); }
    ~NotingBoxes() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        box.show();
        m_Note(box);
        box.OnCancel();
    }
    std::function<void(QWidget&)> m_Note;
};

TEST_F(DialogPlacementProgramTest, EveryDialogOpensCentredOverTheMainWindow)
{
    CTavrinView& view = View();
    const auto noteAndClose = [this](QDialog& dialog) {
        Note(dialog);
        dialog.reject();
    };
    ScriptedDialogs presented(noteAndClose);
    NotingBoxes boxes([this](QWidget& box) { Note(box); });
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    // Openers that do no noting themselves rely on the two presenters above. The last two windows
    // are shown without blocking, so they are noted and hidden right after the call.
    const Opener openers[] = {
        {"message box", [] { AfxMessageBox(QStringLiteral("Connection failure!")); }},
        {"dynamics", [&] { view.OnSystemButton(); }},
        {"advanced", [&] { view.OnAdvanced(); }},
        {"report", [&] { view.OnReportButton(); }},
        {"machine presets", [&] { view.OpenProgramDlg(0); }},
        {"link", [] { CAll_Link_Dlg().DoModal(); }},
        {"about box", [&] { m_pApp->OnAppAbout(); }},
        {"version box",
         [&] {
             NoteModalLoop();
             view.OnDeviceAbout();
         }},
        {"file dialog",
         [&] {
             NoteModalLoop();
             CFileDialogs().GetFileName(&view, {false, g_PresetFileExt, g_PresetFileFilter, QString()});
         }},
        {"data monitor",
         [&] {
             g_pDataMonitorDlg->ShowCleared();
             Note(*g_pDataMonitorDlg);
             g_pDataMonitorDlg->hide();
         }},
        {"transfer progress",
         [&] {
             view.ProgressDlg()->ShowProgress(0);
             Note(*view.ProgressDlg());
             view.ProgressDlg()->HideProgress();
         }},
    };
    const QRect main = Frame().frameGeometry();
    for (const Opener& o : openers) {
        const int noted = m_nNoted;
        o.open();
        // Stops at the first opener that showed nothing or more than one window; the checks below
        // would otherwise judge a place that is not its own.
        ASSERT_EQ(m_nNoted, noted + 1) << o.name;
        EXPECT_LE(m_Placed.width(), main.width()) << o.name << ": wider than the main window";
        EXPECT_EQ(m_Placed.topLeft(), CentredPlace(main, m_Placed.size(), m_Screen)) << o.name;
        // Where the screen has room: on it, its centre on the window's.
        if (m_Placed.width() > m_Screen.width() || m_Placed.height() > m_Screen.height()) continue;
        EXPECT_TRUE(m_Screen.contains(m_Placed)) << o.name;
        // Rounding can put each axis one pixel off, hence 2 in all: a dialog 10 wide over a window
        // 101 wide stands at 45 to 54 with its centre at 49, against 50.
        EXPECT_LE((m_Placed.center() - main.center()).manhattanLength(), 2) << o.name;
    }
}

}  // namespace
