/*
 * Checks the parameter report at three levels: the row names, the table built from a model, and
 * the dialog that shows it. The row number links them: ReportRowName gives the label of a row,
 * BuildReportTable puts output k into column k + 1 of that row, and the dialog's list shows the
 * same cells. The language is the global g_bChinese, read while the table or dialog is built, so a
 * test sets it first and the fixture's TearDown puts it back to 0. Dialogs run under
 * ScriptedDialogs, which shows them and returns without a modal loop.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "DialogScript.h"
#include "LayoutRelations.h"
#include "ShellTestSupport.h"
#include "controls/XPButton.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/ReportRows.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/ValueText.h"

namespace {

struct NameCase {
    int row;
    const char* en;
    const char* cn;
};
// Bands take five rows each from row 0: type, gain, frequency, Q and a spacer. EQ15 Freq is
// therefore 5 * 14 + 2 = 72, and band 31 ends with its spacer at 154, so the filters start at 155.
// An empty name is expected for spacers and also for numbers outside the report, here -1 and 174.
const NameCase kNames[] = {
    {0, "EQ1 Type", "均衡1类型"},
    {1, "EQ1 Gain", "均衡1增益"},
    {2, "EQ1 Freq", "均衡1频率"},
    {3, "EQ1 Q", "均衡1Q值"},
    {4, "", ""},
    {13, "EQ3 Q", "均衡3Q值"},
    {72, "EQ15 Freq", "均衡15频率"},
    {150, "EQ31 Type", "均衡31类型"},
    {153, "EQ31 Q", "均衡31Q值"},
    {154, "", ""},
    {155, "HPF_Type", "低切类型"},
    {157, "HPF_Oct", "低切斜率"},
    {158, "", ""},
    {159, "LPF_Type", "高切类型"},
    {163, "POL", "相  位"},
    {165, "Gain", "增益"},
    {168, "Mute", "静  音"},
    {169, "", ""},
    {171, "Attack", "响应时间"},
    {172, "Release", "释放时间"},
    {173, "", ""},
    {-1, "", ""},
    {174, "", ""},
};

TEST(ReportRowsTest, BothLanguagesNameTheSameRows)
{
    for (const NameCase& c : kNames) {
        EXPECT_EQ(ReportRowName(c.row, false), c.en) << c.row;
        EXPECT_EQ(ReportRowName(c.row, true), c.cn) << c.row;
    }
    // Every band has its four names and a spacer, in both languages.
    for (int band = 1; band <= 31; ++band) {
        const std::string n = std::to_string(band);
        // Bands count from 1 but rows from 0: band 31 starts at 5 * 30 = 150, which puts its gain
        // at 151 and its Q at 153.
        const int first = 5 * (band - 1);
        EXPECT_EQ(ReportRowName(first + 1, false), "EQ" + n + " Gain");
        EXPECT_EQ(ReportRowName(first + 3, true), "均衡" + n + "Q值");
        EXPECT_EQ(ReportRowName(first + 4, false), "");
    }
}

class ReportTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pModel->ResetLinkGroups();
        // A value of its own in every output, so a cell in the wrong column or row shows.
        for (int k = 0; k < kChannelCount; ++k) {
            CKTV_OutData& output = *m_pModel->GetOutput(k);
            // 48 delay units make one millisecond: output 0 gets 24 * 2 = 48 and reads 1.0ms,
            // output 5 gets 24 * 7 = 168 and reads 3.5ms.
            output.SetDelay(24 * (k + 2));  // 1.0 to 3.5 ms: within the delay fields
            output.SetLimiterRelease(10 * k);
            output.SetPolarity(k % 2);
            // Ten gain codes make one dB: 210 on output 0 reads 1.0dB and 260 on output 5 reads
            // 6.0dB. Band index 30 is EQ31, the last band of the report.
            output.GetBand(30)->SetGainCode(210 + 10 * k);
            output.GetHighPass()->SetFrequency(100 * (k + 1), false);
        }
        m_pModel->GetOutput(2)->GetBand(0)->SetEqType(FILTER_LOW_SHELF);
        m_pModel->GetOutput(2)->GetBand(0)->SetSlope(2, false);
        m_pModel->GetOutput(5)->SetOn(0);
    }
    // The language is a global that outlives the fixture; left at 1 it would change the texts of
    // the next test.
    void TearDown() override { g_bChinese = 0; }
    std::unique_ptr<CKTV_Data> m_pModel;
};

TEST_F(ReportTableTest, EachOutputsValueStandsInItsColumnAtTheRowItsNameGives)
{
    const ReportTable table = BuildReportTable(*m_pModel);
    EXPECT_EQ(table.headings, (std::vector<std::string>{"Args", "CH1", "CH2", "CH3", "CH4", "CH5", "CH6"}));
    // ASSERT, not EXPECT: the checks below index rows and columns directly and would read past the
    // end of a shorter table.
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(kReportRowCount));
    for (int r = 0; r < kReportRowCount; ++r) {
        ASSERT_EQ(table.rows[r].size(), static_cast<size_t>(kReportColumnCount));
        EXPECT_EQ(table.rows[r][0], ReportRowName(r, false));
    }
    for (int k = 0; k < kChannelCount; ++k) {
        const int column = k + 1;
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(table.rows[164][column], FormatText("%0.1fms", (k + 2) / 2.0)) << "Delay";
        // The release value counts milliseconds above 50: 10 * k gives 50ms for CH1 and 100ms for
        // CH6.
        EXPECT_EQ(table.rows[172][column], std::to_string(50 + 10 * k) + "ms") << "Release";
        EXPECT_EQ(table.rows[163][column], k % 2 ? "Pol-" : "Pol+") << "POL";
        EXPECT_EQ(table.rows[151][column], n + ".0dB") << "EQ31 Gain";
        EXPECT_EQ(table.rows[156][column], std::to_string(100 * (k + 1)) + "Hz") << "HPF_Freq";
        EXPECT_EQ(table.rows[168][column], k == 5 ? "OFF" : "On") << "Mute";
        for (int spacer : {4, 154, 158, 162, 169, 173}) EXPECT_EQ(table.rows[spacer][column], "") << spacer;
    }
    // A shelf shows its slope in the Q row; a peaking band its Q.
    EXPECT_EQ(table.rows[0][3], "Lo_Shf");
    EXPECT_EQ(table.rows[3][3], "18dB/Oct");
    EXPECT_EQ(table.rows[0][1], "PEQ");
    // The expected Q comes from the model's own formatting, so the next check makes sure that the
    // match is not one of two empty strings.
    EXPECT_EQ(table.rows[3][1], m_pModel->GetOutput(0)->GetBand(0)->FormatQ());
    EXPECT_FALSE(table.rows[3][1].empty());
}

TEST_F(ReportTableTest, ChineseTableTakesTheSameRows)
{
    g_bChinese = 1;
    const ReportTable table = BuildReportTable(*m_pModel);
    EXPECT_EQ(table.headings[0], "参数");
    EXPECT_EQ(table.headings[6], "CH6");
    for (int r = 0; r < kReportRowCount; ++r) EXPECT_EQ(table.rows[r][0], ReportRowName(r, true));
    EXPECT_EQ(table.rows[163][2], "反相");
    EXPECT_EQ(table.rows[0][3], "低架");
    EXPECT_EQ(table.rows[164][6], "3.5ms");
}

class DataViewDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_UiMode = 1;
        m_pModel = std::make_unique<CKTV_Data>();
    }
    void TearDown() override { g_bChinese = 0; }
    // Runs DoModal under a script that does nothing, so the call returns with the dialog filled
    // and ready to inspect. The model has to be set before DoModal, and the dialog holds a plain
    // pointer to it, so the result must not outlive the fixture.
    std::unique_ptr<CDataViewDlg> Open(bool withModel = true)
    {
        auto dialog = std::make_unique<CDataViewDlg>(&m_Dialogs);
        if (withModel) dialog->m_pData = m_pModel.get();
        ScriptedDialogs script([](QDialog&) {});
        dialog->DoModal();
        return dialog;
    }
    std::unique_ptr<CKTV_Data> m_pModel;
    ScriptedFileDialogs m_Dialogs;
};

TEST_F(DataViewDlgTest, OpensFilledInTheLanguageOfTheMoment)
{
    struct Case {
        int chinese;
        const char* caption;
        const char* print;
        const char* exportText;
        const char* firstHeading;
    };
    const Case cases[] = {{0, "Report", "Print", "Export Excel", "Args"},
                          {1, "参数值显示", "打印", "导出Excel", "参数"}};
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        const auto dialog = Open();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog->PrintButton()->text(), QString::fromUtf8(c.print));
        EXPECT_EQ(dialog->ExportButton()->text(), QString::fromUtf8(c.exportText));
        QTableWidget& list = *dialog->List();
        ASSERT_EQ(list.columnCount(), kReportColumnCount);
        ASSERT_EQ(list.rowCount(), kReportRowCount);
        EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QString::fromUtf8(c.firstHeading));
        EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QStringLiteral("CH1"));
        EXPECT_EQ(list.item(72, 0)->text().toStdString(), ReportRowName(72, c.chinese));
        // Columns keep their widths; cells cannot be edited.
        EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

TEST_F(DataViewDlgTest, ControlsStayInsideTheDialogApart)
{
    const auto dialog = Open();
    const LayoutControls controls = {{CDataViewDlg::IDC_PRINT, dialog->PrintButton()},
                                     {CDataViewDlg::IDC_EXPORT, dialog->ExportButton()},
                                     {CDataViewDlg::IDC_LIST, dialog->List()}};
    // Equal sizes, together with the lookup of each place by its id, mean that a control added to
    // Layout() without an entry here fails the test.
    EXPECT_EQ(controls.size(), CDataViewDlg::Layout().size());
    for (const ControlPlace& place : CDataViewDlg::Layout()) EXPECT_EQ(controls.at(place.id)->geometry(), place.rect);
    ExpectLayoutRelations(*dialog, controls);
    // The list shows every column without scrolling sideways.
    QTableWidget& list = *dialog->List();
    int width = 0;
    for (int c = 0; c < list.columnCount(); ++c) width += list.columnWidth(c);
    EXPECT_LE(width, list.viewport()->width());
}

TEST_F(DataViewDlgTest, EnterAndEscCloseTheReport)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        CDataViewDlg dialog(&m_Dialogs);
        dialog.m_pData = m_pModel.get();
        ScriptedDialogs script([key](QDialog& shown) {
            // With the focus on Print, a stock QDialog could take Enter as a click on that button.
            // The report has to close instead, with Accepted for both Enter keys and Rejected for
            // Esc.
            static_cast<CDataViewDlg&>(shown).PrintButton()->setFocus();
            QTest::keyClick(&shown, key);
        });
        dialog.DoModal();
        EXPECT_TRUE(script.m_bClosed) << key;
        EXPECT_EQ(dialog.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << key;
    }
}

TEST_F(DataViewDlgTest, WithoutAModelTheListStaysEmptyAndItsButtonsDoNothing)
{
    const auto dialog = Open(false);
    EXPECT_EQ(dialog->List()->rowCount(), 0);
    QTest::mouseClick(dialog->ExportButton(), Qt::LeftButton);
    // m_Dialogs keeps what it is asked for; an empty record shows that the click on Export stopped
    // before any file dialog.
    EXPECT_TRUE(m_Dialogs.asked.empty());
}

}  // namespace

namespace {

class ReportOpenerTest : public ProgramFixture {};

TEST_F(ReportOpenerTest, TheHiddenReportButtonOpensTheReportOverTheViewsModel)
{
    ASSERT_TRUE(Start());
    // Output 3 is CH4, and 96 / 48 gives 2.0 ms, the text read from row 164, column 4 below.
    View().Data()->GetOutput(3)->SetDelay(96);
    QString delay;
    ScriptedDialogs script([&delay](QDialog& dialog) {
        delay = static_cast<CDataViewDlg&>(dialog).List()->item(164, 4)->text();
        dialog.reject();
    });
    CXPButton* button = View().XPButton(IDC_REPORT);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    // Qt's click() works on a hidden button as long as it is enabled, so the handler can be
    // reached without showing the button.
    button->click();
    EXPECT_EQ(script.m_nShown, 1);
    EXPECT_EQ(script.m_Caption, QStringLiteral("Report"));
    EXPECT_EQ(delay, QStringLiteral("2.0ms"));
}

}  // namespace
