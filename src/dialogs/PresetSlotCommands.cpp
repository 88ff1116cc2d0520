/*
 * Turns the preset panel's messages into recalls and stores. OnPresetPanelMessage unpacks a
 * message, RunPresetSlot filters slot, mode and link, and a store then asks for a name and goes
 * through StorePresetAs. That function can also be called directly, so it repeats the slot and
 * link checks. Bank names are touched only under ModelLock, and a refusal is carried out as a
 * pointer and shown once the lock is gone.
 */
#include "dialogs/PresetSlotCommands.h"

#include <cstring>

#include "dialogs/LoadSaveDlg.h"
#include "dialogs/SaveDlg.h"
#include "model/DataDefine.h"
#include "model/ModelLock.h"
#include "model/NameFields.h"
#include "ui/MessageBox.h"
#include "ui/PresetActions.h"

namespace {

constexpr TextPair kNotConnected{"Not connected to device!", "未连接设备!"};
constexpr TextPair kNameEmpty{"Please enter a preset name!", "请输入场景名!"};
constexpr TextPair kNameBlank{"The machine preset name can not be all spaces!", "机器预置场景名不能全为空格!"};
constexpr TextPair kNameTaken{"Have been the same machine preset name!", "已有相同的机器预置场景名!"};
constexpr size_t kComparedNameBytes = 13;

// Points straight into the model, so the caller must hold ModelLock while using the pointer and
// must have checked the bank number.
uint8_t* NameOf(int bank)
{
    return SceneOfBank(bank)->data() + kSceneNameOffset;
}

void Tell(const TextPair& text, int code)
{
    AfxMessageBox(QString::fromUtf8(text.Text()), MB_OK, code);
}

// The name into the bank (the store gives it to the live preset), unless it does not fit or
// another bank has it: then the refusal to show (after the lock is released).
const TextPair* WriteBankName(int slot, const std::string& name)
{
    ModelLock lock;
    // The scratch is filled first, so a name that does not fit leaves the bank's bytes alone.
    // Check and copy share one lock because both use g_NameScratch.
    if (!StringToBuffer(g_NameScratch, kNameScratchSize, name)) return &g_MsgCharLenError;
    // The slot goes in zero-based here (slot 3 as 2), while NameOf takes it one-based.
    if (IsPresetNameTaken(slot - 1, g_NameScratch, true, kComparedNameBytes)) return &kNameTaken;
    std::memcpy(NameOf(slot), g_NameScratch, kSceneNameSize);
    return nullptr;
}

void StorePreset(int slot, IPresetActions& actions)
{
    CSaveDlg dialog;
    dialog.m_nBank = slot;
    if (dialog.DoModal() != QDialog::Accepted) return;
    StorePresetAs(slot, dialog.m_strName, kNameEmpty, kCodePromptTimed, actions);
}

}  // namespace

int PresetPromptCode()
{
    return g_bChinese ? kCodePromptCn : kCodePromptEn;
}

void RecallPreset(int slot, int flag, IPresetActions& actions)
{
    actions.ReadPreset(slot, flag);
}

bool StorePresetAs(int slot, const std::string& name, const TextPair& emptyText, int emptyCode, IPresetActions& actions)
{
    if (slot < 1 || slot > kBankCount) return false;
    const TextPair* refusal = nullptr;
    int code = PresetPromptCode();
    // The first failing test picks the message: an empty name while offline gives emptyText, not
    // kNotConnected.
    if (name.empty()) {
        refusal = &emptyText;
        code = emptyCode;
    } else if (IsBlankText(name)) {
        refusal = &kNameBlank;
    } else if (!g_bOnline) {
        // Checked before the names change, so the program keeps the names the device has.
        refusal = &kNotConnected;
        code = 0;
    } else {
        refusal = WriteBankName(slot, name);
    }
    if (refusal) {
        Tell(*refusal, code);
        return false;
    }
    // By now the name is in the bank and WriteBankName has released the lock.
    actions.SendPreset(slot, 1);
    actions.ShowPresetName(1);
    return true;
}

void RunPresetSlot(int mode, int slot, IPresetActions& actions)
{
    // The panel can report slot 7, which ends here without a message.
    if (slot < 1 || slot > kBankCount) return;
    if (mode != CLoadSaveDlg::ModeRecall && mode != CLoadSaveDlg::ModeStore) return;
    // Tested before the name dialog opens; StorePresetAs tests again because the link may drop
    // while the user types.
    if (!g_bOnline) return Tell(kNotConnected, 0);
    if (mode == CLoadSaveDlg::ModeStore) return StorePreset(slot, actions);
    RecallPreset(slot, 0, actions);
}

bool OnPresetPanelMessage(unsigned message, uintptr_t wParam, intptr_t lParam, IPresetActions& actions)
{
    switch (message) {
    case WM_PRESET_SLOT: RunPresetSlot(static_cast<int>(wParam), static_cast<int>(lParam), actions); return true;
    case WM_LOAD_PRESETS_FILE: actions.LoadAllPresets(); return true;
    case WM_SAVE_PRESETS_FILE: actions.ReadAllPresets(); return true;
    default: return false;
    }
}
