/*
 * Builds the version box for several device strings and both values of g_bChinese, reads its
 * title, lines and button text back, then closes it by mouse and by key. The language comes from
 * the global and not from an argument, so the table test sets it ahead of each box, and the
 * fixture puts it back to 0 after each test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/VersionDlg.h"
#include "controls/HyLink.h"
#include "controls/TransparentStatic.h"
#include "model/TextPair.h"

namespace {

class VersionDlgTest : public testing::Test {
protected:
    // The global outlives the test, so a Chinese case must not leave its language to the next test
    // in the process.
    void TearDown() override { g_bChinese = 0; }
};

TEST_F(VersionDlgTest, LinesInBothLanguages)
{
    struct Case {
        int chinese;
        const char* device;
        const char* caption;
        const char* deviceLine;
        const char* softwareLine;
        const char* quit;
    };
    const Case cases[] = {
        {0, "", "About", "Device version ", "Software version JRQV-TB1.00", "Quit"},
        {0, "KRQV-TB1.00", "About", "Device version KRQV-TB1.00", "Software version JRQV-TB1.00", "Quit"},
        {1, "KRQV-TB1.00", "关于", "设备版本 KRQV-TB1.00", "软件版本 JRQV-TB1.00", "退出"},
        {0, "\xE9t\xE9", "About", "Device version \u00E9t\u00E9", "Software version JRQV-TB1.00",
         "Quit"},  // bytes as Latin-1
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        CVersionDlg box(c.device);
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box.DeviceLine()->WindowText(), QString::fromUtf8(c.deviceLine));
        EXPECT_EQ(box.SoftwareLine()->WindowText(), QString::fromUtf8(c.softwareLine));
        EXPECT_EQ(box.QuitButton()->text(), QString::fromUtf8(c.quit));
        // The box is not shown here, so isVisible would be false for every child; isVisibleTo asks
        // whether the child would appear together with the box.
        EXPECT_FALSE(box.HelpButton()->isVisibleTo(&box));
        EXPECT_FALSE(box.Link()->isVisibleTo(&box));
    }
}

TEST_F(VersionDlgTest, QuitEnterAndEscapeCloseTheBox)
{
    // Way 0 clicks Quit, 1 presses Return and 2 presses Escape. Each way gets a fresh box, since
    // the one before it is already closed.
    for (int way = 0; way < 3; ++way) {
        CVersionDlg box("");
        box.show();
        if (way == 0)
            QTest::mouseClick(box.QuitButton(), Qt::LeftButton);
        else
            QTest::keyClick(&box, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible()) << way;
    }
}

}  // namespace
