/*
 * Checks the functions behind the preset panel: RunPresetSlot, which recalls or stores one bank,
 * and OnPresetPanelMessage, which turns the panel's messages into such commands. Outcomes are read
 * from three recorders: the view actions called, the message boxes shown and the name dialogs
 * opened. An accepted name ends up in the bank and the view is told to send it; a refusal must
 * leave the banks, the live scene and the view untouched. The online flag, the language and the
 * scenes are globals, so a table row sets what it depends on before the call.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cstring>

#include "DialogScript.h"
#include "NamedPresets.h"
#include "RecordingViewActions.h"
#include "controls/ChEnEdit.h"
#include "dialogs/LoadSaveDlg.h"
#include "dialogs/PresetSlotCommands.h"
#include "dialogs/SaveDlg.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "ui/MessageBox.h"

namespace {

// Keeps what each message box showed and closes it with OK.
class RecordingBoxes : public IMessageBoxPresenter {
public:
    RecordingBoxes() { SetMessageBoxPresenter(this); }
    // Unregisters itself, so that no pointer to a destroyed recorder stays behind.
    ~RecordingBoxes() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        // Joins text, caption and auto-close time in milliseconds, with 0 for a box whose timer is
        // not running. The empty-name box therefore ends in "2000".
        m_Shown.push_back(box.TextStatic()->text() + " | " + box.windowTitle() + " | " +
                          QString::number(box.CloseTimer().isActive() ? box.CloseTimer().interval() : 0));
        box.OnOK();
    }
    std::vector<QString> m_Shown;
};

class PresetSlotCommandsTest : public NamedPresetsTest {
protected:
    // The name dialog gets the text typed over its own, then OK (or Cancel with nullptr).
    static ScriptedDialogs::Script Type(const char* typed)
    {
        // Captures the pointer and not the text, so the string must outlive the script; the
        // literals used here do.
        return [typed](QDialog& d) {
            auto& dialog = static_cast<CSaveDlg&>(d);
            if (!typed) return QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            dialog.NameEdit()->clear();
            QTest::keyClicks(dialog.NameEdit(), typed);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        };
    }

    RecordingBoxes m_Boxes;
    RecordingViewActions m_Actions;
};

TEST_F(PresetSlotCommandsTest, RecallReadsTheBank)
{
    RunPresetSlot(CLoadSaveDlg::ModeRecall, 2, m_Actions);
    EXPECT_EQ(m_Actions.m_Calls, std::vector<std::string>{"ReadPreset 2 0"});
    EXPECT_TRUE(m_Boxes.m_Shown.empty());
}

// The view's store gives the name to the live scene, in the same hold as the frames.
TEST_F(PresetSlotCommandsTest, StoreNamesTheBankAndSendsIt)
{
    struct Case {
        int slot;
        const char* typed;
        const char* stored;
    };
    // The last input has fourteen characters, so its final "2" is lost and "Front stage 1" is
    // stored.
    const Case kCases[] = {
        {3, "Bass", "Bass"},
        {3, "Preset 3", "Preset 3"},  // the slot's own name is no duplicate
        {1, "Front stage 12", "Front stage 1"},  // the dialog takes thirteen
    };
    for (const Case& c : kCases) {
        m_Actions.m_Calls.clear();
        ScriptedDialogs script(Type(c.typed));
        RunPresetSlot(CLoadSaveDlg::ModeStore, c.slot, m_Actions);
        EXPECT_EQ(NameText(c.slot), c.stored);
        EXPECT_EQ(m_Actions.m_Calls,
                  (std::vector<std::string>{"SendPreset " + std::to_string(c.slot) + " 1", "ShowPresetName 1"}));
        EXPECT_TRUE(m_Boxes.m_Shown.empty());
    }
}

TEST_F(PresetSlotCommandsTest, RefusalsTellTheUserAndChangeNothing)
{
    struct Case {
        int cn;
        int online;
        int mode;
        int slot;
        const char* typed;
        int dialogs;
        const char* shown;
    };
    // Mode 1 recalls and mode 2 stores. The offline rows expect no name dialog, as the link is
    // checked before one opens; a bad name is refused only after one dialog. Slot 7 and mode 3 end
    // silently, with neither dialog nor box.
    const Case kCases[] = {
        {0, 0, 1, 2, nullptr, 0, "Not connected to device! | Sorv | 0"},
        {1, 0, 2, 2, nullptr, 0, "未连接设备! | Sorv | 0"},
        {0, 1, 2, 3, nullptr, 1, nullptr},  // cancelled
        {0, 1, 2, 3, "", 1, "Please enter a preset name! | Prompting | 2000"},
        {1, 1, 2, 3, "", 1, "请输入场景名! | 提示 | 2000"},
        {0, 1, 2, 3, "   ", 1, "The machine preset name can not be all spaces! | Prompting | 0"},
        {1, 1, 2, 3, "   ", 1, "机器预置场景名不能全为空格! | 提示 | 0"},
        {0, 1, 2, 3, "Preset 5", 1, "Have been the same machine preset name! | Prompting | 0"},
        {1, 1, 2, 3, "Preset 5", 1, "已有相同的机器预置场景名! | 提示 | 0"},
        {0, 1, 2, 7, "Bass", 0, nullptr},  // the seventh slot has no bank
        {0, 1, 3, 2, "Bass", 0, nullptr},
    };
    for (const Case& c : kCases) {
        g_bChinese = c.cn;
        g_bOnline = c.online;
        m_Boxes.m_Shown.clear();
        ScriptedDialogs script(Type(c.typed));
        // Whole copies, so that a write to any bank or to the live scene shows up, not just one to
        // the slot under test.
        const SceneImage live = g_LiveScene;
        const auto banks = g_SceneBanks;
        RunPresetSlot(c.mode, c.slot, m_Actions);
        EXPECT_EQ(script.m_nShown, c.dialogs) << c.slot << " " << (c.typed ? c.typed : "-");
        EXPECT_EQ(m_Boxes.m_Shown, c.shown ? std::vector<QString>{QString::fromUtf8(c.shown)} : std::vector<QString>{});
        EXPECT_TRUE(m_Actions.m_Calls.empty());
        EXPECT_EQ(g_LiveScene, live);
        EXPECT_EQ(g_SceneBanks, banks);
    }
}

TEST_F(PresetSlotCommandsTest, TheFileButtonsGoToTheView)
{
    // Needed for the third message only, the store, which opens the name dialog.
    ScriptedDialogs script(Type("Bass"));
    EXPECT_TRUE(OnPresetPanelMessage(WM_LOAD_PRESETS_FILE, 0, 0, m_Actions));
    EXPECT_TRUE(OnPresetPanelMessage(WM_SAVE_PRESETS_FILE, 0, 0, m_Actions));
    // The wParam carries the mode and the lParam the slot, in the order the panel posts them: a
    // store into slot 4.
    EXPECT_TRUE(OnPresetPanelMessage(WM_PRESET_SLOT, 2, 4, m_Actions));
    // A message the handler does not know returns false and adds no call.
    EXPECT_FALSE(OnPresetPanelMessage(0x52F, 0, 0, m_Actions));
    EXPECT_EQ(m_Actions.m_Calls,
              (std::vector<std::string>{"LoadAllPresets", "ReadAllPresets", "SendPreset 4 1", "ShowPresetName 1"}));
}

}  // namespace
