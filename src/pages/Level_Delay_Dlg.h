#pragma once
// The level and delay page, page 2 of the main view: the master volume, the six music inputs'
// levels and input-select buttons, per output its level, on, polarity, speaker type and level
// lamp, and the delays of every speaker place on the car with the delay unit and link toggles.
// The delays follow the output page's rules (pages/rules/DelayLinks.h); the unit and the link states
// are shared with that page through g_DelayUnit and g_SpeakerGroups.
//
// The page changes the model through its handlers; the view refreshes it each time it shows it,
// feeds its lamps while it is shown, posts it the input the device reports and passes the input
// choices between it and the input page on (ui/ViewActions.h).

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "model/SpeakerGroupTable.h"
#include "model/TextPair.h"
#include "pages/DelayField.h"
#include "pages/rules/FieldRing.h"
#include "platform/Messages.h"
#include "res/ControlLayout.h"

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CKTV_Data;
class CNumEdit;
class CNumSpin;
class CSLamp;
class IViewActions;
class QLabel;

// The position button of a speaker type on this page's car; 0 for type 0 and types outside 1..24.
int LevelPagePositionButton(int type);

class CLevel_Delay_Dlg : public QWidget, public MessageTarget {
public:
    static constexpr int kDialogId = 522;
    static constexpr TextPair kPageName{"Level & Delay", "电平与延时"};
    static constexpr int kRingSize = 30;

    enum ControlId : int {
        IDC_MASTER_EDIT = 2568,
        IDC_MASTER_SPIN = 2569,
        IDC_MASTER_SLIDER = 2570,
        IDC_MASTER_ON = 2755,
        IDC_CONNECTORS = 2771,
        IDC_UNIT_MS = 2683,
        IDC_UNIT_CM = 2684,
        IDC_UNIT_INCH = 2685,
        IDC_TYPE_LABEL = 2696,  // + i
        IDC_NO_SPEAKER = 2791,  // + i
        IDC_INPUT_EDIT = 3000,
        IDC_INPUT_SPIN = 3010,
        IDC_INPUT_SLIDER = 3020,
        IDC_OUTPUT_EDIT = 3030,
        IDC_OUTPUT_SPIN = 3040,
        IDC_OUTPUT_SLIDER = 3050,
        IDC_OUTPUT_ON = 3060,
        IDC_OUTPUT_POLARITY = 3070,
        IDC_INPUT_BUTTON = 4460,
        IDC_LAMP = 4800,
        IDC_DELAY_STEP = 5980,  // + k
        IDC_DELAY_EDIT = 6000,
        IDC_DELAY_SPIN = 6020,
        IDC_POSITION = 6040,  // .. 6063
    };

    CLevel_Delay_Dlg();
    ~CLevel_Delay_Dlg() override;

    void OnInitDialog();
    void RefreshPage();
    void ApplyLanguage();
    void RefreshInputLayout();
    void UpdateLevelLamps();
    void ClearLevelLamps();
    // WM_DEVICE_INPUT_CHANGED from the view, after the input page's: the device's selected input.
    void OnDeviceInputChanged(uintptr_t unused, intptr_t input);
    // WM_INPUT_SELECTED: the input page's choice, posted on by the view.
    void OnInputSelected(uintptr_t deviceFlagBefore, intptr_t inputBefore);
    void CopyOnToLinked(int channel, int flag);
    void FocusMasterIfNoEdit();

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // The window's table, control id -> rectangle, and its controls by id.
    static std::span<const ControlPlace> Layout();
    QWidget* Control(int id) const;
    CNumEdit* Edit(int id) const;
    CNumSpin* Spin(int id) const;
    CBitmapSlider* Slider(int id) const;
    CBitButton* Button(int id) const;
    CBtnPng* PngButton(int id) const;
    CSLamp* Lamp(int i) const { return m_Lamps[static_cast<size_t>(i)]; }
    int CurrentChannel() const { return m_nCurChannel; }
    const DelayField& DelayFieldOf(int channel) const { return m_DelayFields[static_cast<size_t>(channel)]; }

    IViewActions* m_pView = nullptr;  // the main view
    CKTV_Data* m_pData = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    struct ColumnPlace {
        QRect slider, field, button;
    };

    void CreateControls();
    void SetupControls();
    void SetupLevelColumn(CNumEdit* edit, CNumSpin* spin, CBitmapSlider* slider, unsigned channel, unsigned thumb);
    void PlacePosition(int type, int channel);
    void ShowInputColumnsByMode();
    void ShowOutputColumns();
    void LayoutInputColumns();
    void RefreshDelayLinkButtons();
    void SkinTypeLabel(int channel);

    void OnMasterVolume();
    void OnMasterOn();
    void OnInputLevel(int i);
    void OnOutputLevel(int i);
    void OnOutputOn(int i);
    void OnOutputPolarity(int i);
    void OnSliderMoving(int sliderId);
    void OnSliderMoved(int sliderId);
    void OnDelayPosition(int k);
    void OnDelaySpinStep(int spinId, int delta);
    void OnDelayUnit(int unit);
    void OnDelayLink(SpeakerGroupId group);
    void OnPositionButton(CBtnPng* button);
    void OnInputButton(int i);
    void OnCtrlHover(int controlId);
    void OnEditNavigate(int fieldId, int key);

    void SetMasterVolume(int volume);
    void SetOutputLevel(int i, int level);
    void SelectChannel(int c);
    void ChangeChannel(int c);
    void MarkPosition(int channel, bool marked = true);
    void RefreshLinkedLevels(int i);
    void CommitChannelDelay(int c);
    void SetDelayUnit(int unit);
    void SetDelayFieldsLinked(SpeakerGroupId group, bool on);
    void ClearDeviceInputFlag();
    void SkinInputButtons();
    void CheckInputButton(int input);
    void FocusField(int index);
    void OnFieldFocused(int id);
    bool IsRingEntryUsable(int id) const;

    std::array<CBtnPng*, 24> m_btnPosition{};
    std::array<CBitButton*, 6> m_btnNoSpeaker{};
    std::array<CBitButton*, 6> m_btnInput{};
    std::array<CBitButton*, 6> m_btnTypeLabel{};
    std::array<CSLamp*, 6> m_Lamps{};
    std::array<CNumEdit*, 15> m_editDelay{};
    std::array<CNumSpin*, 15> m_spinDelay{};
    std::array<CBitButton*, 6> m_btnOutputOn{};
    std::array<CBitButton*, 6> m_btnOutputPolarity{};
    std::array<CNumEdit*, 6> m_editOutputLevel{};
    std::array<CNumSpin*, 6> m_spinOutputLevel{};
    std::array<CBitmapSlider*, 6> m_sliderOutputLevel{};
    std::array<CNumEdit*, 6> m_editInputLevel{};
    std::array<CNumSpin*, 6> m_spinInputLevel{};
    std::array<CBitmapSlider*, 6> m_sliderInputLevel{};
    CNumEdit* m_editMaster = nullptr;
    CNumSpin* m_spinMaster = nullptr;
    CBitmapSlider* m_sliderMaster = nullptr;
    CBitButton* m_btnMasterOn = nullptr;
    CBitButton* m_btnUnit[3] = {};
    QLabel* m_stConnectors = nullptr;
    int m_nCurChannel = -1;
    std::array<QRect, 8> m_CentrePlaces{};
    std::array<ColumnPlace, 6> m_ColumnPlaces{};
    std::array<int, kRingSize> m_NavRing{};
    std::array<DelayField, 6> m_DelayFields{};
    std::map<int, QWidget*> m_Controls;
};

// The page while it exists; the other page reaches it only through the view.
extern CLevel_Delay_Dlg* g_pLevelPage;
