// The spins of the output and input pages as the pages set them up: Up and Down in a field step
// it by its own mode, frequencies along the grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "app/TavrinView.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/rules/NumSpinSteps.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/InPutDlg.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "ui/ShellTestSupport.h"

namespace {

using namespace OutputPageIds;

class PageSpinStepsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
    }
    // The field on the shown page at start, focused, stepped by one key press.
    void Press(CNumEdit* field, int start, Qt::Key key)
    {
        field->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->Spin()->SetPos(start);
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus()) << field->ControlId();
        QTest::keyClick(field, key);
        QCoreApplication::processEvents();
    }
};

TEST_F(PageSpinStepsTest, UpAndDownStepEachFieldByItsMode)
{
    COutputDlg& output = View().OutputPage();
    CInPutDlg& input = View().InputPage();
    const auto out = [&output](int id) { return dynamic_cast<CNumEdit*>(output.Control(id)); };
    struct Case {
        const char* name;
        int page;
        CNumEdit* field;
        int start;
        Qt::Key key;
        int value;
        const char* shown;
    };
    const Case kCases[] = {
        {"high-pass frequency", 1, out(IDC_HPF_FREQ), 20, Qt::Key_Up, 21, "21Hz"},  // 20.3 and 20.9 show 20
        {"high-pass frequency", 1, out(IDC_HPF_FREQ), 1000, Qt::Key_Up, 1030, "1030Hz"},
        {"high-pass frequency", 1, out(IDC_HPF_FREQ), 1000, Qt::Key_Down, 972, "972Hz"},
        {"low-pass frequency", 1, out(IDC_LPF_FREQ), 1000, Qt::Key_Up, 1030, "1030Hz"},
        {"low-pass frequency", 1, out(IDC_LPF_FREQ), 20000, Qt::Key_Down, 19585, "19585Hz"},
        {"output band frequency", 1, out(5200), 1000, Qt::Key_Up, 1030, "1030"},
        {"output band frequency", 1, out(5207), 1000, Qt::Key_Down, 972, "972"},
        {"output band Q", 1, out(4500), 140, Qt::Key_Up, 141, "0.947"},
        {"output band gain", 1, out(5000), 200, Qt::Key_Up, 201, "0.1"},
        {"master volume", 1, out(IDC_MASTER), 20, Qt::Key_Up, 21, "-39dB"},
        {"output level", 1, output.Strip(0).LevelEdit(), 300, Qt::Key_Up, 301, "-29.9dB"},
        {"input band frequency", 0, input.Edit(IDC_BAND_FREQ), 1000, Qt::Key_Up, 1030, "1030"},
        {"input band frequency", 0, input.Edit(IDC_BAND_FREQ + 14), 1000, Qt::Key_Down, 972, "972"},
        {"input band Q", 0, input.Edit(IDC_BAND_Q + 3), 140, Qt::Key_Up, 141, "0.947"},
        {"input band gain", 0, input.Edit(IDC_BAND_GAIN + 3), 200, Qt::Key_Down, 199, "-0.1"},
    };
    // The input page's frequency and Q fields show in the parametric layout.
    for (int i = 0; i < 6; ++i) View().Data()->GetMusic(i)->SetGeqMode(0);
    for (const Case& c : kCases) {
        ASSERT_NE(c.field, nullptr) << c.name;
        View().ShowPage(c.page, 1);
        Press(c.field, c.start, c.key);
        EXPECT_EQ(c.field->Spin()->GetPos(), c.value) << c.name << " from " << c.start;
        EXPECT_EQ(c.field->text().toStdString(), c.shown) << c.name << " from " << c.start;
    }
}

// Every numeric field of the two pages steps by its own mode; the delay fields, whose mode follows
// the unit, by the delay stepping.
TEST_F(PageSpinStepsTest, EveryFieldsSpinStepsByTheFieldsMode)
{
    int fields = 0, grid = 0;
    for (QWidget* page : {static_cast<QWidget*>(&View().OutputPage()), static_cast<QWidget*>(&View().InputPage())}) {
        for (CNumEdit* field : page->findChildren<CNumEdit*>()) {
            CNumSpin* spin = field->Spin();
            if (!spin) continue;
            ++fields;
            const int expected = field->StepButton() ? kSpinStepDelay : field->GetMode();
            EXPECT_EQ(spin->GetStepMode(), expected) << field->ControlId();
            if (field->GetMode() == NEM_INTEGER || field->GetMode() == NEM_HZ) ++grid;
        }
    }
    // 2 crossovers, 10 output bands, 31 input rows; with Q, gain, master, delays and strips.
    EXPECT_EQ(grid, 2 + 10 + CInPutDlg::kRowCount);
    EXPECT_GE(fields, grid + 10 * 2 + 1 + 15 + 3 * 6 + 2 * CInPutDlg::kRowCount);
}

}  // namespace
