/*
 * Drives the advanced settings dialog with simulated keys and clicks and checks both ends: the
 * bytes and output data it changes, and the calls it makes on its view. The view is a recorder
 * that notes each call as text, so tests compare strings such as "MarkInputSettingsChanged 1".
 * Much of the state is global, so the fixture resets it before building a dialog and clears the
 * recorded calls afterwards, which leaves only those a test causes. Focus order, linked outputs
 * and the layout in two languages are covered too.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

#include "../LayoutRelations.h"
#include "RecordingViewActions.h"
#include "controls/BitButton.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/CurSYSDlg.h"
#include "link/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "res/UiResources.h"

namespace {

using A = CAdv_Seting;

class Adv_SetingTest : public testing::Test {
protected:
    void SetUp() override { Open(); }
    // Builds the dialog from fresh state, also in the middle of a test. The old dialog goes first
    // because it points at the data replaced below, and the new one gets its data and view
    // pointers before OnInitDialog runs.
    void Open()
    {
        m_pDialog.reset();
        ResetModelState();
        ResetDeviceAddress();
        m_pData = std::make_unique<CKTV_Data>();
        m_View.m_Calls.clear();
        m_pDialog = std::make_unique<CAdv_Seting>();
        m_pDialog->m_pData = m_pData.get();
        m_pDialog->m_pView = &m_View;
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        m_pDialog->activateWindow();
        // A widget gets keyboard focus only in an active window, so the focus checks depend on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog.get()));
        m_View.m_Calls.clear();
    }
    void TearDown() override
    {
        m_pDialog.reset();
        ResetDeviceAddress();
        // The layout test ends with the language set to Chinese, so it is put back for whichever
        // test runs next.
        g_bChinese = 0;
    }
    A& Dlg() { return *m_pDialog; }
    // Selecting everything first makes the typed text replace the old value, and Return then
    // commits it. The cast is unchecked, so field must be a QLineEdit.
    void Type(QWidget* field, const QString& text)
    {
        field->setFocus();
        static_cast<QLineEdit*>(field)->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::unique_ptr<CKTV_Data> m_pData;
    RecordingViewActions m_View;
    // Declared last and so destroyed first, before the data and the view it points to.
    std::unique_ptr<CAdv_Seting> m_pDialog;
};

TEST_F(Adv_SetingTest, EverySettingReachesItsByteAndIsMarked)
{
    struct Case {
        int id;
        std::array<uint8_t, kSystemRecordSize>* record;
        size_t index;
        int before, after;
        const char* mark;
    };
    const Case cases[] = {
        {A::IDC_MIX_THRESHOLD, &g_InputSettings, 5, 60, 61, "MarkInputSettingsChanged 1"},
        {A::IDC_ATTENUATION, &g_InputSettings, 6, 60, 61, "MarkInputSettingsChanged 1"},
        {A::IDC_MIX_RELEASE, &g_InputSettings, 7, 10, 11, "MarkInputSettingsChanged 1"},
        {A::IDC_GROUP_DELAY, &g_DeviceSettings, kDevGroupDelay, 50, 51, "MarkDeviceSettingsChanged 1"},
        {A::IDC_NOISE, &g_DeviceSettings, kDevNoiseThreshold, 40, 41, "MarkDeviceSettingsChanged 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        (*c.record)[c.index] = static_cast<uint8_t>(c.before);
        // The byte was changed behind the dialog's back; without a reload the Up key would step
        // from the old value and not from before.
        Dlg().LoadValues();
        m_View.m_Calls.clear();
        QTest::keyClick(Dlg().Edit(c.id), Qt::Key_Up);
        EXPECT_EQ((*c.record)[c.index], c.after);
        ASSERT_FALSE(m_View.m_Calls.empty());
        EXPECT_EQ(m_View.m_Calls.front(), c.mark);
    }
    EXPECT_EQ(g_DeviceSettings[kDevNoiseThresholdCopy], 41) << "the noise threshold goes into both bytes";

    // The same noise threshold again marks nothing.
    m_View.m_Calls.clear();
    Dlg().OnNoiseThreshold();
    EXPECT_TRUE(m_View.m_Calls.empty());
}

TEST_F(Adv_SetingTest, LimiterFieldsMirrorEachOtherAndFollowTheSelectedOutput)
{
    m_pData->GetOutput(2)->SetLimiterThreshold(300);
    m_pData->GetOutput(2)->SetLimiterRelease(100);
    const int otherRelease = m_pData->GetOutput(0)->GetLimiterRelease();
    Dlg().OnChannelListClick(2);
    EXPECT_EQ(Dlg().Spin(A::IDC_LIM_LEVEL)->GetPos(), 300);
    // The shown time is the stored code plus 50: 100 reads as 150ms, and the 50 typed further down
    // is stored as 0.
    EXPECT_EQ(Dlg().Edit(A::IDC_LIM_RELEASE)->text(), "150ms");

    // Threshold and level are two fields over one value. A step up in the first must show 301 in
    // the second, and a step down in the second brings both back to 300.
    QTest::keyClick(Dlg().Edit(A::IDC_LIM_THRESHOLD), Qt::Key_Up);
    EXPECT_EQ(m_pData->GetOutput(2)->GetLimiterThreshold(), 301);
    EXPECT_EQ(Dlg().Spin(A::IDC_LIM_LEVEL)->GetPos(), 301);
    QTest::keyClick(Dlg().Edit(A::IDC_LIM_LEVEL), Qt::Key_Down);
    EXPECT_EQ(m_pData->GetOutput(2)->GetLimiterThreshold(), 300);
    EXPECT_EQ(Dlg().Spin(A::IDC_LIM_THRESHOLD)->GetPos(), 300);
    QTest::keyClick(Dlg().Edit(A::IDC_LIM_ATTACK), Qt::Key_Up);
    EXPECT_EQ(m_pData->GetOutput(2)->GetLimiterAttack(), Dlg().Spin(A::IDC_LIM_ATTACK)->GetPos());
    Type(Dlg().Edit(A::IDC_LIM_RELEASE), "50");
    EXPECT_EQ(m_pData->GetOutput(2)->GetLimiterRelease(), 0);
    EXPECT_EQ(m_pData->GetOutput(0)->GetLimiterRelease(), otherRelease) << "untouched";
}

TEST_F(Adv_SetingTest, ReleaseShowsTheSameMillisecondsInBothDialogs)
{
    for (int code : {0, 100, 4950}) {
        m_pData->GetOutput(0)->SetLimiterRelease(code);
        // The code was set on the output directly, so the channel is selected again to bring it
        // into the field.
        Dlg().SelectChannel(0);
        CCurSYSDlg dynamics;
        dynamics.m_pData = m_pData.get();
        dynamics.OnInitDialog();
        // Compares the dialogs with each other and not with a fixed text, so changing the format
        // in one alone fails here.
        EXPECT_EQ(Dlg().Edit(A::IDC_LIM_RELEASE)->text(), dynamics.Edit(CCurSYSDlg::LIM_RELEASE, 0)->text()) << code;
    }
}

TEST_F(Adv_SetingTest, KneeDragChangesTheThresholdAndBothFields)
{
    m_pData->GetOutput(1)->SetLimiterThreshold(300);
    Dlg().OnChannelListClick(1);
    CCOM_EXT_LIMStatic* curve = Dlg().Curve();
    const Rect& knee = curve->KneeRect();
    // Three pixels in from the corner, so that the press lands on the knee. Dragging it 20 pixels
    // down must lower the threshold; only the direction is checked, and that both fields show the
    // value the output now holds.
    const QPoint at(knee.left + 3, knee.top + 3);
    QTest::mouseMove(curve, at);
    QTest::mousePress(curve, Qt::LeftButton, {}, at);
    QTest::mouseMove(curve, at + QPoint(0, 20));
    QTest::mouseRelease(curve, Qt::LeftButton, {}, at + QPoint(0, 20));
    const int value = m_pData->GetOutput(1)->GetLimiterThreshold();
    EXPECT_LT(value, 300);
    EXPECT_EQ(Dlg().Spin(A::IDC_LIM_THRESHOLD)->GetPos(), value);
    EXPECT_EQ(Dlg().Spin(A::IDC_LIM_LEVEL)->GetPos(), value);
}

TEST_F(Adv_SetingTest, EndpointIsTakenOnlyWhenValid)
{
    struct Case {
        const char* address;
        const char* port;
        bool taken;
        // The default serves the rows that type 9000; the others name the port the field makes of
        // their text.
        int takenPort = 9000;
    };
    // A port out of range is clamped by the field before Apply reads it; letters are no port and
    // leave the one the field held.
    const Case cases[] = {
        {"127.0.0.1", "9000", true},
        {"1.2.3", "9000", false},
        {"127.1", "9000", false},
        {"01.2.3.4", "9000", false},
        {"1.2.3.4;x", "9000", false},
        {"-c1", "9000", false},
        {"0.0.0.0", "9000", true},
        {"127.0.0.1", "0", true, 1},
        {"127.0.0.1", "65536", true, 65535},
        {"127.0.0.1", "ab", true, kFactoryDevicePort},
        {"abc", "9000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.port);
        // Opening again puts back the factory address, so a refused row can be compared with it
        // and an accepted row leaves nothing for the next.
        Open();
        Dlg().Address()->setText(QString::fromLatin1(c.address));
        Type(Dlg().Control(A::IDC_PORT), QString::fromLatin1(c.port));
        // Apply is enabled for bad input as well; the address is judged only on the click.
        EXPECT_TRUE(Dlg().Button(A::IDC_APPLY)->isEnabled());
        QTest::mouseClick(Dlg().Button(A::IDC_APPLY), Qt::LeftButton);
        EXPECT_EQ(GetDeviceIp(), c.taken ? c.address : kFactoryDeviceIp);
        const bool applied = !m_View.m_Calls.empty() && m_View.m_Calls.back() == "OnNetworkEndpointApplied";
        EXPECT_EQ(applied, c.taken);
        if (c.taken) {
            EXPECT_EQ(GetDevicePort(), c.takenPort);
        }
    }
}

TEST_F(Adv_SetingTest, PortFieldCapsWhileTypedAndLeavesWithAtLeastOne)
{
    auto* port = static_cast<CNumEdit*>(Dlg().Control(A::IDC_PORT));
    EXPECT_FALSE(Dlg().Button(A::IDC_APPLY)->isEnabled());
    port->setFocus();
    port->selectAll();
    // Four digits still fit; the fifth would make 70000, which is cut to 65535 at once.
    QTest::keyClicks(port, "70000");
    EXPECT_EQ(port->text(), "65535");
    EXPECT_TRUE(Dlg().Button(A::IDC_APPLY)->isEnabled());
    port->selectAll();
    QTest::keyClicks(port, "0");
    // Moving the focus away ends the edit, and the 0 left in the field must then read 1.
    Dlg().Address()->setFocus();
    EXPECT_EQ(port->text(), "1");

    // Apply stays enabled once enabled, also after the address is typed back.
    Dlg().Address()->setText("10.10.100.253");
    Dlg().Address()->setText(kFactoryDeviceIp);
    EXPECT_TRUE(Dlg().Button(A::IDC_APPLY)->isEnabled());
    // Showing the stored address again is what disables Apply, unlike typing it back by hand.
    Dlg().ShowNetworkAddress();
    EXPECT_FALSE(Dlg().Button(A::IDC_APPLY)->isEnabled());
}

TEST_F(Adv_SetingTest, FactoryDefaultsButtonAndItsRequest)
{
    Dlg().EnableWifiDefaultsButton(false);
    EXPECT_FALSE(Dlg().Button(A::IDC_WIFI_DEFAULTS)->isEnabled());
    Dlg().EnableWifiDefaultsButton(true);
    QTest::mouseClick(Dlg().Button(A::IDC_WIFI_DEFAULTS), Qt::LeftButton);
    ASSERT_EQ(m_View.m_Calls.size(), 1u);
    EXPECT_EQ(m_View.m_Calls[0], "SendSystemRecord " + std::to_string(SYS_WIFI_DEFAULTS) + " 0");
    EXPECT_EQ(g_pAdvSetingDlg, &Dlg());
}

TEST_F(Adv_SetingTest, EnterAndEscapeKeepTheDialogOpen)
{
    // A plain QDialog closes on Escape and may press a default button on Return; here each of
    // these keys must only commit the field.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        CNumEdit* edit = Dlg().Edit(A::IDC_ATTENUATION);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "-10");
        QTest::keyClick(edit, key);
        EXPECT_TRUE(Dlg().isVisible()) << key;
        // The record holds unsigned bytes, so the field's -10 is stored shifted, as 110. Zeroing
        // the byte afterwards keeps this result from passing for that of the next key.
        EXPECT_EQ(g_InputSettings[6], 110) << key;
        g_InputSettings[6] = 0;
    }
    // Enter walks the ring: from the noise threshold to the address, then to the port.
    Dlg().Edit(A::IDC_NOISE)->setFocus();
    QTest::keyClick(Dlg().Edit(A::IDC_NOISE), Qt::Key_Return);
    EXPECT_TRUE(Dlg().Address()->hasFocus());
    QTest::keyClick(Dlg().Address(), Qt::Key_Return);
    EXPECT_TRUE(Dlg().Control(A::IDC_PORT)->hasFocus());
}

TEST_F(Adv_SetingTest, LeftAndRightWalkTheFieldRingAndAHoverFocusesARingField)
{
    struct Step {
        int from;
        Qt::Key key;
        int to;
    };
    // Left and Right follow a ring of their own: Right on the noise threshold goes straight to the
    // port, while Enter in the test above stops at the address first.
    const Step kSteps[] = {
        {A::IDC_MIX_THRESHOLD, Qt::Key_Right, A::IDC_ATTENUATION},
        {A::IDC_ATTENUATION, Qt::Key_Left, A::IDC_MIX_THRESHOLD},
        {A::IDC_MIX_THRESHOLD, Qt::Key_Left, A::IDC_LIM_LEVEL},  // before the first: the last
        {A::IDC_LIM_LEVEL, Qt::Key_Right, A::IDC_MIX_THRESHOLD},  // after the last: the first
        {A::IDC_NOISE, Qt::Key_Right, A::IDC_PORT},
    };
    for (const Step& step : kSteps) {
        Dlg().Edit(step.from)->setFocus();
        QTest::keyClick(Dlg().Edit(step.from), step.key);
        // Handles pending events before the check, in case the focus move was queued.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Dlg().Control(step.to)) << step.from << " " << step.key;
    }
    Dlg().OnCtrlHover(A::IDC_LIM_ATTACK);
    EXPECT_EQ(QApplication::focusWidget(), Dlg().Control(A::IDC_LIM_ATTACK));
    Dlg().OnCtrlHover(A::IDC_CLOSE);  // not in the ring: the first field
    EXPECT_EQ(QApplication::focusWidget(), Dlg().Control(A::IDC_MIX_THRESHOLD));
}

TEST_F(Adv_SetingTest, ListMarksTheSelectedRowAndItsLinkedOutputs)
{
    EXPECT_EQ(Dlg().List()->GetItemCount(), 6);
    EXPECT_EQ(Dlg().List()->GetItemText(5, 0), "CH6");
    EXPECT_EQ(Dlg().List()->GetItemText(0, 2), "Edit");
    // Outputs with equal entries in g_LinkGroups belong together, but only while g_LRLinkActive is
    // set. This first half has the equal entries without the flag, so row 3 stays unmarked.
    g_LinkGroups[3] = g_LinkGroups[1];
    Dlg().OnChannelListClick(1);
    EXPECT_TRUE(Dlg().List()->GetItemText(3, 2).isEmpty()) << "the L/R link is off";
    EXPECT_TRUE(Dlg().List()->GetItemText(0, 2).isEmpty());

    g_LRLinkActive = 1;
    // Row 1 is already selected, so going to 3 and back makes a real change of selection with the
    // link now on.
    Dlg().OnChannelListClick(3);
    Dlg().OnChannelListClick(1);
    EXPECT_EQ(Dlg().List()->GetItemText(1, 2), "Edit");
    EXPECT_EQ(Dlg().List()->GetItemText(3, 2), "Edit");
    EXPECT_EQ(Dlg().List()->GetItemText(3, 3), "Link");
    EXPECT_EQ(Dlg().List()->CellBackground(3, 3), QColor(255, 0, 0));
    // Output 4 is not in the pair, so row 3 must lose both its text and its red background.
    Dlg().OnChannelListClick(4);
    EXPECT_TRUE(Dlg().List()->GetItemText(3, 3).isEmpty());
    EXPECT_EQ(Dlg().List()->CellBackground(3, 3), QColor(128, 128, 128));
    // Rows run from 0 to 5, so 6 is refused and the selection stays at 4.
    Dlg().SelectChannel(6);
    EXPECT_EQ(Dlg().SelectedRow(), 4) << "no seventh output";
}

TEST_F(Adv_SetingTest, MixSourceMenuAndTheDeviceInputFlag)
{
    g_InputSources.current = 0;
    QMenu* menu = Dlg().BuildSourceMenu();
    ASSERT_EQ(menu->actions().size(), kInputSourceCount);
    menu->actions()[1]->trigger();
    EXPECT_EQ(g_InputSettings[kInputSource], 1);
    // The whole list is compared, so the record must be sent before the button is refreshed, and
    // the choice may cause no further call.
    EXPECT_EQ(m_View.m_Calls, (std::vector<std::string>{"SendSystemRecord " + std::to_string(SYS_INPUT_SETTINGS) + " 0",
                                                        "RefreshInputSourceButton"}));

    g_DeviceSettings[kDevAltInputLook] = 0;
    // Writing the global byte does not tell the dialog anything, so each change is followed by a
    // refresh; the field must follow the flag both ways.
    Dlg().RefreshFromGlobals();
    EXPECT_FALSE(Dlg().Edit(A::IDC_MIX_THRESHOLD)->IsEnabled());
    g_DeviceSettings[kDevAltInputLook] = 1;
    Dlg().RefreshFromGlobals();
    EXPECT_TRUE(Dlg().Edit(A::IDC_MIX_THRESHOLD)->IsEnabled());

    // The expected value is worked out from what was there, so the toggle is checked from either
    // state, and the old value goes back at the end.
    const int before = g_LineSet;
    QTest::mouseClick(Dlg().Button(A::IDC_EQ_OPTION), Qt::LeftButton);
    EXPECT_EQ(g_LineSet, before ? 0 : 1);
    EXPECT_EQ(m_View.m_Calls.back(), "WriteLineSetting");
    g_LineSet = before;
}

TEST_F(Adv_SetingTest, LayoutInBothLanguages)
{
    for (int chinese : {0, 1}) {
        // Each language gets a new dialog that is switched after it is shown, so the texts are
        // replaced on a live window.
        Open();
        g_bChinese = chinese;
        Dlg().ApplyLanguage();
        LayoutControls controls;
        // The ids come from the dialog's own layout table, so a control added there is checked
        // without a change here.
        for (const ControlPlace& place : A::Layout()) controls[place.id] = Dlg().Control(place.id);
        ExpectLayoutRelations(Dlg(), controls);
        ExpectFacesHaveRecipes(Dlg());
        EXPECT_EQ(Dlg().windowTitle(), QString::fromUtf8(chinese ? "高级" : "Advanced Setting"));
    }
}

}  // namespace
