/*
 * Opens the save dialog modally on a scene name written straight into the model, and checks what
 * it shows and what it hands back. A ScriptedDialogs object is set up before DoModal, and its
 * callback acts as the user while the dialog is open. The bank number goes in before DoModal,
 * since the label and the stored name depend on it. Results are read from the dialog object after
 * DoModal returns.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cstring>

#include "DialogScript.h"
#include "controls/ChEnEdit.h"
#include "dialogs/SaveDlg.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"

namespace {

class SaveDlgTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
    // The language flag is global, so a Chinese case must not carry over into the next test.
    void TearDown() override { g_bChinese = 0; }

    // Clears the whole name field first, so a shorter name leaves no tail of an earlier one. The
    // copy itself has no bound: count must not exceed kSceneNameSize.
    static void StoreName(int bank, const char* bytes, size_t count)
    {
        uint8_t* name = SceneOfBank(bank)->data() + kSceneNameOffset;
        std::memset(name, 0, kSceneNameSize);
        std::memcpy(name, bytes, count);
    }
};

TEST_F(SaveDlgTest, StartsWithTheBanksNameInTheLanguagesTexts)
{
    // Blanks around a stored name are dropped, so "  Car 1   " shows as "Car 1" and 15 blanks show
    // as nothing. Of the 16 letters A to P only the first 15 are shown.
    struct Case {
        int cn;
        int bank;
        const char* stored;
        const char* shown;
        const char* label;
        const char* caption;
        const char* ok;
        const char* cancel;
    };
    const Case kCases[] = {
        {0, 3, "  Car 1   ", "Car 1", "No.3", "Please enter the preset name", "OK", "Cancel"},
        {1, 3, "Car 1", "Car 1", "序号:3", "请输入场景名", "确定", "取消"},
        {0, 6, "               ", "", "No.6", "Please enter the preset name", "OK", "Cancel"},  // 15 blanks
        {0, 1, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", "No.1", "Please enter the preset name", "OK", "Cancel"},
    };
    for (const Case& c : kCases) {
        g_bChinese = c.cn;
        StoreName(c.bank, c.stored, std::strlen(c.stored));
        QString shown, label;
        bool editFocused = false;
        // Focus has to be looked at while the dialog is open, so the callback copies what it sees
        // into locals that are compared after DoModal.
        ScriptedDialogs script([&](QDialog& d) {
            auto& dialog = static_cast<CSaveDlg&>(d);
            shown = dialog.NameEdit()->text();
            label = dialog.Label()->text();
            editFocused = dialog.focusWidget() == dialog.NameEdit();
            EXPECT_EQ(dialog.OkButton()->text(), QString::fromUtf8(c.ok));
            EXPECT_EQ(dialog.CancelButton()->text(), QString::fromUtf8(c.cancel));
            // Ends the modal call, which then returns Rejected.
            dialog.reject();
        });
        CSaveDlg dialog;
        dialog.m_nBank = c.bank;
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(dialog.m_strLabel, label);
        EXPECT_EQ(script.m_Caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(editFocused);
    }
}

TEST_F(SaveDlgTest, OkKeepsTheTypedNameAndCancelKeepsNothing)
{
    enum Close { OkButton, Enter, CancelButton, Escape };
    struct Case {
        Close close;
        const char* typed;
        int result;
        const char* name;
    };
    const Case kCases[] = {
        {OkButton, "Front stage 12", QDialog::Accepted, "Front stage 1"},  // the fourteenth is refused
        {Enter, "Bass", QDialog::Accepted, "Bass"},
        {OkButton, "", QDialog::Accepted, ""},  // the caller refuses an empty name
        {CancelButton, "Bass", QDialog::Rejected, "unchanged"},
        {Escape, "Bass", QDialog::Rejected, "unchanged"},
    };
    for (const Case& c : kCases) {
        ScriptedDialogs script([&](QDialog& d) {
            auto& dialog = static_cast<CSaveDlg&>(d);
            // Typed key by key, so the edit's own length limit applies: "Front stage 12" has 14
            // characters and the last one, the 2, is not taken.
            QTest::keyClicks(dialog.NameEdit(), c.typed);
            switch (c.close) {
            case OkButton: QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); break;
            case Enter: QTest::keyClick(dialog.NameEdit(), Qt::Key_Return); break;
            case CancelButton: QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); break;
            case Escape: QTest::keyClick(dialog.NameEdit(), Qt::Key_Escape); break;
            }
        });
        CSaveDlg dialog;
        dialog.m_nBank = 2;
        // A marker value: it must survive Cancel and Escape, and OK on an empty edit must replace
        // it with an empty name.
        dialog.m_strName = "unchanged";
        EXPECT_EQ(dialog.DoModal(), c.result) << c.typed;
        EXPECT_EQ(dialog.m_strName, c.name) << c.typed;
        EXPECT_TRUE(script.m_bClosed);
    }
}

TEST_F(SaveDlgTest, ANameFromTheDeviceComesBackByteForByte)
{
    // Seven bytes, three of them above 0x7F. Latin-1 maps each byte to one character and back, so
    // the name survives the trip through QString; a UTF-8 conversion would change it.
    StoreName(4, "Caf\xE9 \x80\xFF", 7);
    ScriptedDialogs script([](QDialog& d) {
        auto& dialog = static_cast<CSaveDlg&>(d);
        EXPECT_EQ(dialog.NameEdit()->text(), QString::fromLatin1("Caf\xE9 \x80\xFF"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    CSaveDlg dialog;
    dialog.m_nBank = 4;
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strName, std::string("Caf\xE9 \x80\xFF"));
}

}  // namespace
