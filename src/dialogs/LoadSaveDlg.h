#pragma once
// The preset slot panel of the output page: a recall and a store mode, seven slot buttons for
// the machine presets (six shown) and the two all-presets file buttons. It only reports the
// user's choice to its page, which does the work; Enter and Esc never close it.

#include <QWidget>

#include "platform/Messages.h"

class CBitButton;

// Posted to the page; the view gives these numbers other meanings.
enum PresetPanelMessage : unsigned {
    WM_PRESET_SLOT = 0x52C,  // wParam mode (1 recall, 2 store), lParam slot 1..7
    WM_LOAD_PRESETS_FILE = 0x52D,  // 0, 0
    WM_SAVE_PRESETS_FILE = 0x52E,  // 0, 0
};

// The page's actions behind the panel's two hidden buttons.
class IPresetPanelOwner {
public:
    virtual ~IPresetPanelOwner() = default;
    virtual void OnPanelLinkLR() = 0;
    virtual void OnPanelResetMap() = 0;
};

class CLoadSaveDlg : public QWidget {
public:
    static constexpr int IDD = 782;
    static constexpr QSize kSize{163, 133};
    enum Mode : int { ModeRecall = 1, ModeStore = 2 };
    enum ControlId : int {
        IDC_RECALL_MODE = 2831,
        IDC_STORE_MODE = 2832,
        IDC_SLOT_1 = 2833,  // slots 1..7 are 2833..2839
        IDC_LOAD_ALL = 2840,
        IDC_SAVE_ALL = 2841,
        IDC_RESET_MAP = 2842,
        IDC_LINK_LR = 2843,
    };

    explicit CLoadSaveDlg(QWidget* parent = nullptr);

    // The page that hears the choices; set before the panel is shown. Without it nothing is told.
    void SetParentWindow(MessagePort page, IPresetPanelOwner* owner);

    void OnInitDialog();
    void SetBackground(int bitmapId);
    void SetLoadAllBitmaps(unsigned normal, unsigned hover, unsigned pressed);
    void SetSaveAllBitmaps(unsigned normal, unsigned hover, unsigned pressed);

    void OnRecallMode();
    void OnStoreMode();
    void OnSlot(int slot);  // 1..7
    void OnLoadAll();
    void OnSaveAll();
    void OnLinkLR();
    void OnResetMap();

    int GetMode() const { return m_nMode; }
    int GetLastSlot() const { return m_nLastSlot; }
    CBitButton* Button(int controlId) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetMode(int mode);
    void Post(unsigned message, uintptr_t wParam, intptr_t lParam);
    void RunAndToggle(int controlId, void (IPresetPanelOwner::*action)());

    MessagePort m_Page;
    IPresetPanelOwner* m_pOwner = nullptr;
    CBitButton* m_Buttons[13] = {};  // controls 2831..2843
    int m_nBackground = 783;
    int m_nMode = ModeRecall;
    int m_nLastSlot = 1;
};
