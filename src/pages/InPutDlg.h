#pragma once
// The input page, page 0 of the main view; no visible control shows it. It edits the equaliser of
// the selected music input (fields, sliders, lamps and the response graph) and chooses the input,
// the AUX input mode, the high-level mode and the mix source. Every choice goes to the device as
// the input settings record through the view. The page and the level and delay page tell each
// other of an input choice with WM_INPUT_SELECTED, which the view posts on; a change on the device
// reaches this page first and the level page second as WM_DEVICE_INPUT_CHANGED from the view.

#include <QMenu>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "dialogs/InMode_Dlg.h"
#include "model/TextPair.h"
#include "pages/BandRow.h"
#include "pages/BandRowPage.h"
#include "platform/Messages.h"
#include "res/ControlLayout.h"

class CBitButton;
class CBitmapSlider;
class CFStatic;
class CFilter;
class CFontStatic;
class CKTV_Data;
class CMusic_InData;
class CNumEdit;
class CNumSpin;
class CXPButton;
class IViewActions;

enum InputPageControlId : int {
    IDC_BAND_LABEL = 3500,  // + row, rows 0..30
    IDC_BAND_FREQ = 3550,
    IDC_BAND_Q = 3600,
    IDC_BAND_GAIN = 3650,
    IDC_BAND_FREQ_SPIN = 3700,
    IDC_BAND_Q_SPIN = 3750,
    IDC_BAND_GAIN_SPIN = 3800,
    IDC_BAND_SLIDER = 3850,
    IDC_BAND_BYPASS = 3900,
    IDC_GAIN_AXIS = 3881,
    IDC_EQ_MODE = 3940,
    IDC_BYPASS_ALL = 3950,
    IDC_RESET_EQ = 3951,
    IDC_INPUT_GRAPH = 3952,
    IDC_INPUT_NAME = 3953,
    IDC_INPUT_MODE_0 = 3956,  // .. 3958
    IDC_INPUT_0 = 3960,  // .. 3965
    IDC_SOURCE = 3967,
    IDC_HIGH_LEVEL_0 = 3980,  // and 3981
};

class CInPutDlg : public QWidget, public MessageTarget, public IBandRowPage {
public:
    static constexpr int kDialogId = 382;
    static constexpr TextPair kPageName{"Input", "输入"};
    static constexpr int kRowCount = 31;  // band rows; 0..14 are shown
    static constexpr int kShownRows = 15;
    static constexpr QPoint kSelectorPlace{212, 428};

    CInPutDlg();
    ~CInPutDlg() override;

    // The view's wiring, once the page has its parent.
    void AttachModel(CKTV_Data* data);
    void SetViewPort(MessagePort view) { m_ViewPort = std::move(view); }

    // What the view calls.
    void ShowSelectedInput(int flag = 0);
    void LoadSelectedInput();
    void UpdateSourceButton();
    void RefreshSystemControls();  // after an all-presets load
    void ApplyLanguage();
    // WM_DEVICE_INPUT_CHANGED from the view: the device's source and selected input.
    void OnDeviceInputChanged(uintptr_t source, intptr_t input);
    // The page's own check after each input choice; the level and delay page's through the view.
    void ValidateInputSource(int input, int mode);
    // WM_INPUT_SELECTED: the level and delay page's choice, posted on by the view.
    void OnInputSelected(uintptr_t flag, intptr_t input);

    void LayoutInputButtons();
    void SetEqLayout(bool geq);
    void ShowInputName();
    void ApplyDeviceFlag();

    // The page's controls.
    void OnInputButton(int input);
    void SetInputMode(int mode);
    void OnHighLevelMode(int mode);
    void OnSourceButton();
    void SelectSource(int source);
    void SetInputAndMode(int mode, int input);
    void OnSelectInput(int input);
    void OnBandFrequency(int row);
    void OnBandQ(int row);
    void OnBandGain(int row);
    void OnBandBypass(int row);
    void OnBandSlider(int row, bool released);  // WM_SLIDER_MOVING, and WM_SLIDER_MOVED when released
    void OnBypassAll();
    void OnResetEq();
    void OnEqMode();
    void LoadBand(int row);
    void OnEditNavigate(int id, int key);
    void OnEditEnter(int id);
    void FocusFirstField();
    void FocusNextField(int id);
    void FocusPrevField(int id);
    void ShowBandBypass(bool bypassed, int row);
    void UpdateBypassAllButton();
    void HighlightBandLabel(int row, bool on);
    void SelectBandLabel(int row);
    void HighlightEdit(int row, int kind, bool on);
    void DrainViewMessages();

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // The page's layout table (page pixels) for the controls outside the band rows.
    static std::span<const ControlPlace> Layout();
    QWidget* Control(int id) const;
    CBitButton* Button(int id) const;
    CNumEdit* Edit(int id) const;
    CNumSpin* Spin(int id) const;
    CXPButton* Lamp(int row) const { return m_Rows[row].Bypass(); }
    CBitmapSlider* Slider(int row) const { return m_Rows[row].Slider(); }
    CFontStatic* Label(int row) const { return m_Rows[row].Label(); }
    CFStatic* Graph() const { return m_pGraph; }
    CInMode_Dlg& Selector() { return m_Selector; }
    QMenu& SourceMenu() { return m_SourceMenu; }
    int HighlightedLabel() const { return m_nLabel; }
    CNumEdit* HighlightedEdit() const { return m_pHighEdit; }

    IViewActions* m_pView = nullptr;  // the main view
    CKTV_Data* m_pData = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    template <typename T>
    T* Add(T* control);
    void InitControls();
    void SetUpRow(int row);
    // The shared band-row handlers' view of the selected input (pages/BandRowPage.h).
    CBandRow& BandRow(int row) override { return m_Rows[row]; }
    CFilter* EditedBand(int row) override { return Band(row); }
    bool CommitBandValue(int row, int field, int value) override;
    bool PressBandBypass(int row, bool buttonOn) override;
    void RefreshAllBypass() override { UpdateBypassAllButton(); }
    void ShowBandEdited(int row, int field) override;
    void FocusLitField() override;
    void CheckInputButton(int input, bool checked);
    void SkinInputButtons();
    void SkinSourceButton(int source);
    void SendInputSettings();
    void SetCurrentInput(int input);
    CFilter* Band(int row) const;
    CNumEdit* EditOfKind(int row, int kind) const;
    void NotifyLevelPage();
    int AskYesNoBox(const TextPair& text);

    MessagePort m_ViewPort;
    CMusic_InData* m_pInput = nullptr;
    bool m_bAllBypassed = false;
    bool m_bGeq = false;
    int m_nLabel = -1;  // highlighted band label
    CNumEdit* m_pHighEdit = nullptr;

    std::vector<CBandRow> m_Rows;
    std::array<CBitButton*, 6> m_pInputButton{};
    std::array<QRect, 6> m_rcInput;
    std::map<int, QWidget*> m_Controls;
    CFStatic* m_pGraph = nullptr;
    CInMode_Dlg m_Selector;
    QMenu m_SourceMenu;
};

// The page while it exists; the other page reaches it only through the view.
extern CInPutDlg* g_pInputPage;
