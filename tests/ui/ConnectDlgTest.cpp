/*
 * Checks the dialog that chooses how to connect to the device, along with the radio button and the
 * error box used around it. The dialog takes its starting state from global link settings and from
 * a port lister passed to its constructor, so the tests set the globals and g_TestPorts first and
 * build the dialog afterwards. Clicking the link button writes the choice back to the globals,
 * where the next dialog finds it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/ButtonRadio.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/ui/ConnectDlg.h"
#include "link/ui/SystemErrorBox.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/TextPair.h"

namespace {

// Global because the lister is a plain function with no object to carry the ports; SetUp empties
// it for each fixture test.
std::vector<SerialPortInfo> g_TestPorts;

std::string ListTestPorts(std::vector<SerialPortInfo>& ports, bool skipBusy)
{
    EXPECT_FALSE(skipBusy);  // the dialog lists busy ports too
    ports = g_TestPorts;
    // An empty string reports success. Any text counts as a refusal, as ARefusedListingShowsNull
    // uses it.
    return {};
}

SerialPortInfo Port(const char* name, bool usb)
{
    // The path and the bare name differ, so a list that showed the path would fail the comparisons
    // with names such as ttyS0.
    return {std::string("/dev/") + name, "", name, usb, "Serial"};
}

class ConnectDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        g_TestPorts.clear();
    }
    // The language flag is global and would otherwise carry over from a test that ends in Chinese.
    void TearDown() override { g_bChinese = 0; }

    static QStringList Entries(const CConnectDlg& dialog)
    {
        QStringList entries;
        for (int i = 0; i < dialog.PortList()->count(); ++i) entries << dialog.PortList()->itemText(i);
        return entries;
    }
};

struct LanguageCase {
    bool chinese;
    // In the order of the radio numbers 0 to 2: USB, WIFI, COM.
    const char* radios[3];
    const char* link;
};

const LanguageCase kLanguages[] = {
    {false,
     {"Use the USB connect to the device", "Use the WIFI connect to the device", "Use the COM connect to the device"},
     "Link"},
    {true, {"使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备"}, "联机"},
};

TEST_F(ConnectDlgTest, TextsInBothLanguages)
{
    for (const LanguageCase& c : kLanguages) {
        g_bChinese = c.chinese;
        // Built inside the loop, after the flag is set, because the texts are chosen for the
        // language in force at construction.
        CConnectDlg dialog(nullptr, ListTestPorts);
        for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(dialog.Radio(kind)->text(), QString::fromUtf8(c.radios[kind]));
        EXPECT_EQ(dialog.LinkButton()->text(), QString::fromUtf8(c.link));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.link));
        EXPECT_NE(dialog.Radio(0)->GetTextColor(), QColor(0, 0, 0));
        // Every text fits its control.
        for (int kind = 0; kind < 3; ++kind) {
            const CButtonRadio* radio = dialog.Radio(kind);
            // A text that needs more room than the control has would be clipped; the width it
            // needs depends on the language, so both are measured.
            EXPECT_LE(radio->sizeHint().width(), radio->width()) << kind;
        }
    }
}

TEST_F(ConnectDlgTest, TheRadioShowsTheLinkTypeAndOnlyComEnablesThePortList)
{
    struct Case {
        int linkType;
        int kind;
        bool listEnabled;
    };
    const Case kCases[] = {
        {LINK_USB, CConnectDlg::KIND_USB, false},
        {LINK_NET, CConnectDlg::KIND_WIFI, false},
        {LINK_SERIAL, CConnectDlg::KIND_COM, true},
        {LINK_NONE, CConnectDlg::KIND_NONE, false},
    };
    for (const LanguageCase& language : kLanguages) {
        g_bChinese = language.chinese;
        for (const Case& c : kCases) {
            // Must be set before the dialog is built, which picks the matching radio from it;
            // LINK_NONE leaves no radio chosen.
            g_LinkType = c.linkType;
            CConnectDlg dialog(nullptr, ListTestPorts);
            EXPECT_EQ(dialog.LinkKind(), c.kind) << c.linkType;
            EXPECT_EQ(dialog.PortList()->isEnabled(), c.listEnabled) << c.linkType;
        }
    }
}

TEST_F(ConnectDlgTest, ClickingTheRadiosEnablesThePortListOnlyForCom)
{
    g_LinkType = LINK_USB;
    CConnectDlg dialog(nullptr, ListTestPorts);
    dialog.show();
    // The click goes near the left edge, not to the centre, which QTest would use by default.
    QTest::mouseClick(dialog.Radio(CConnectDlg::KIND_COM), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_EQ(dialog.LinkKind(), CConnectDlg::KIND_COM);
    EXPECT_TRUE(dialog.PortList()->isEnabled());
    QTest::mouseClick(dialog.Radio(CConnectDlg::KIND_WIFI), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_FALSE(dialog.PortList()->isEnabled());
    // COM is chosen again so that the change to USB also starts from an enabled list.
    QTest::mouseClick(dialog.Radio(CConnectDlg::KIND_COM), Qt::LeftButton, {}, QPoint(6, 11));
    QTest::mouseClick(dialog.Radio(CConnectDlg::KIND_USB), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_FALSE(dialog.PortList()->isEnabled());
}

TEST_F(ConnectDlgTest, ThePortSelectionFollowsTheRememberedPortThenUsbThenTheFirst)
{
    struct Case {
        const char* name;
        std::vector<SerialPortInfo> ports;
        const char* remembered;
        QStringList entries;
        const char* selected;
        const char* rememberedAfter;
    };
    // The remembered port wins even over an earlier USB port. If it is gone, the first USB port is
    // selected and also becomes the remembered one. A first port that is not USB is merely
    // selected: ttyS0 is shown while the remembered name stays NULL.
    const Case kCases[] = {
        {"remembered port listed",
         {Port("ttyS0", false), Port("ttyUSB0", true), Port("ttyUSB1", true)},
         "ttyUSB1",
         {"ttyS0", "ttyUSB0", "ttyUSB1"},
         "ttyUSB1",
         "ttyUSB1"},
        {"first USB port",
         {Port("ttyS0", false), Port("ttyUSB0", true), Port("ttyUSB1", true)},
         "ttyS9",
         {"ttyS0", "ttyUSB0", "ttyUSB1"},
         "ttyUSB0",
         "ttyUSB0"},
        {"first port", {Port("ttyS0", false), Port("ttyS1", false)}, "NULL", {"ttyS0", "ttyS1"}, "ttyS0", "NULL"},
        {"no port", {}, "NULL", {"NULL"}, "NULL", "NULL"},
    };
    for (const LanguageCase& language : kLanguages) {
        g_bChinese = language.chinese;
        for (const Case& c : kCases) {
            g_TestPorts = c.ports;
            g_SerialPortName = c.remembered;
            CConnectDlg dialog(nullptr, ListTestPorts);
            EXPECT_EQ(Entries(dialog), c.entries) << c.name;
            EXPECT_EQ(dialog.PortList()->currentText(), c.selected) << c.name;
            EXPECT_EQ(dialog.PortName(), c.rememberedAfter) << c.name;
        }
    }
}

TEST_F(ConnectDlgTest, ARefusedListingShowsNull)
{
    CConnectDlg dialog(nullptr, [](std::vector<SerialPortInfo>& ports, bool) {
        // The port is filled in although the listing fails, which shows that the error text
        // decides and the port is ignored.
        ports = {Port("ttyS0", false)};
        return std::string("refused");
    });
    EXPECT_EQ(Entries(dialog), QStringList{"NULL"});
}

TEST_F(ConnectDlgTest, LinkTakesTheChoiceAndTheChosenPort)
{
    g_TestPorts = {Port("ttyS0", false), Port("ttyUSB0", true)};
    g_LinkType = LINK_SERIAL;
    CConnectDlg dialog(nullptr, ListTestPorts);
    dialog.show();
    // Choosing in the list changes the dialog's own PortName at once; the check of
    // g_SerialPortName follows after the link button.
    dialog.PortList()->setCurrentIndex(0);
    EXPECT_EQ(dialog.PortName(), "ttyS0");
    QTest::mouseClick(dialog.LinkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_LinkType.load(), LINK_SERIAL);
    EXPECT_EQ(g_SerialPortName, "ttyS0");

    CConnectDlg again(nullptr, ListTestPorts);
    EXPECT_EQ(again.PortList()->currentText(), "ttyS0");  // remembered
    again.show();
    QTest::mouseClick(again.Radio(CConnectDlg::KIND_WIFI), Qt::LeftButton, {}, QPoint(6, 11));
    // Selects ttyUSB0 while WIFI is chosen, so the old name ttyS0 surviving the click shows that
    // the list was disregarded.
    again.PortList()->setCurrentIndex(1);
    QTest::mouseClick(again.LinkButton(), Qt::LeftButton);
    EXPECT_EQ(g_LinkType.load(), LINK_NET);
    EXPECT_EQ(g_SerialPortName, "ttyS0");  // only a serial link takes the port
}

TEST(ButtonRadioTest, TextColourIsKeptAndDrawnOverTheParent)
{
    CButtonRadio radio(QStringLiteral("x"));
    EXPECT_EQ(radio.GetTextColor(), QColor(0, 0, 0));
    radio.SetTextColor(QColor(10, 20, 30));
    EXPECT_EQ(radio.GetTextColor(), QColor(10, 20, 30));
    EXPECT_EQ(radio.palette().color(QPalette::WindowText), QColor(10, 20, 30));
    // With no background fill of its own, the parent stays visible behind the button's text.
    EXPECT_FALSE(radio.autoFillBackground());
}

TEST(SystemErrorBoxTest, ShowsTheTextWithAnErrorIconUntilOk)
{
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the call because ShowSystemError blocks until the box is closed. The timer
    // fires inside the box's own event loop, reads it and clicks OK, which lets the call return.
    // The values are copied out since the box is no longer there when they are compared.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    CSystemErrorBox().ShowSystemError("Application Error", "WARNING:  SetCommState() Failed");
    EXPECT_EQ(caption, "Application Error");
    EXPECT_EQ(text, "WARNING:  SetCommState() Failed");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
