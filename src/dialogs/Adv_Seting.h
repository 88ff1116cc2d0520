#pragma once
// The advanced settings dialog: the mixer (mix source, signal threshold, main-source attenuation,
// release time), the music group delay and noise threshold, the network module's address and port
// with Apply, each output's limiter in the coloured output list with its transfer curve and the
// mirrored level fields, the output graph's overlay option and the network module's factory
// defaults. While it runs, g_pAdvSetingDlg points to it. Neither Enter nor Escape closes it.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <map>
#include <memory>
#include <span>

#include "platform/Messages.h"
#include "res/ControlLayout.h"

class CBitButton;
class CCOM_EXT_LIMStatic;
class CFontStatic;
class CKTV_Data;
class CKTV_OutData;
class CListCtrlCl;
class CNumEdit;
class CNumSpin;
class IViewActions;
class NumLimiterField;
class QMenu;

// A combo box whose left click acts as a click on the mix-source button; its list never opens.
class CAdv_ComBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
signals:
    void SourceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class CAdv_Seting : public QDialog, public MessageTarget {
public:
    enum ControlId : int {
        IDC_SOURCE_BUTTON = 2729,
        IDC_MIX_THRESHOLD = 2731,
        IDC_MIX_THRESHOLD_SPIN = 2732,
        IDC_ATTENUATION = 2791,
        IDC_ATTENUATION_SPIN = 2793,
        IDC_MIX_RELEASE = 2792,
        IDC_MIX_RELEASE_SPIN = 2794,
        IDC_GROUP_DELAY = 2734,
        IDC_GROUP_DELAY_SPIN = 2735,
        IDC_NOISE = 2765,
        IDC_NOISE_SPIN = 2060,
        IDC_LIM_THRESHOLD = 2758,
        IDC_LIM_THRESHOLD_SPIN = 2761,
        IDC_LIM_LEVEL = 2778,
        IDC_LIM_LEVEL_SPIN = 2780,
        IDC_LIM_ATTACK = 2759,
        IDC_LIM_ATTACK_SPIN = 2762,
        IDC_LIM_RELEASE = 2760,
        IDC_LIM_RELEASE_SPIN = 2763,
        IDC_ADDRESS = 2739,
        IDC_PORT = 2741,
        IDC_APPLY = 2743,
        IDC_LIST = 2757,
        IDC_CURVE = 2764,
        IDC_WIFI_DEFAULTS = 2790,
        IDC_EQ_OPTION = 2797,
        IDC_DESCRIPTION = 2805,
        IDC_CLOSE = 2,
        IDC_SOURCE_COMBO = 2796,
    };
    static constexpr int kRows = 6;  // CH1..CH6, the model's outputs

    explicit CAdv_Seting(QWidget* parent = nullptr);
    ~CAdv_Seting() override;

    CKTV_Data* m_pData = nullptr;  // set by the view before the dialog runs
    IViewActions* m_pView = nullptr;

    void OnInitDialog();
    void LoadValues();
    void RefreshFromGlobals();
    void EnableWifiDefaultsButton(bool enable);
    void ShowNetworkAddress();
    void UpdateSourceButton();
    void SelectChannel(int row);
    void FillChannelMap();
    void EnableMixerThreshold();
    void ApplyLanguage();
    void SelectSource(int source);

    // Handlers.
    void OnMixerThreshold();
    void OnAttenuation();
    void OnRelease();
    void OnGroupDelay();
    void OnNoiseThreshold();
    void OnLimiterThreshold();
    void OnLimiterLevel();
    void OnLimiterAttack();
    void OnLimiterRelease();
    void OnChannelListClick(int row);
    void OnAddressChanged();
    void OnPortChange();
    bool OnApply();  // false when the address or port is refused
    void OnWifiDefaults();
    void OnEqCurveOption();
    QMenu* BuildSourceMenu();  // menu 173 as it pops up
    // WM_EDIT_NAVIGATE from a field: Left and Right walk the ring (an id outside it counts as the first).
    void OnEditNavigate(int controlId, int virtualKey);
    // WM_CTRL_HOVER: the hovered control takes the focus when it is in the ring, else the first field.
    void OnCtrlHover(int controlId);
    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    static std::span<const ControlPlace> Layout();
    QWidget* Control(int id) const;
    CNumEdit* Edit(int id) const;
    CNumSpin* Spin(int editId) const;
    CListCtrlCl* List() const { return m_pList; }
    CCOM_EXT_LIMStatic* Curve() const { return m_pCurve; }
    CBitButton* Button(int id) const;
    QLineEdit* Address() const { return m_pAddress; }
    int SelectedRow() const { return m_nSelectedRow; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void ShowChannelLimiter();
    void SetLinkMarks(bool set);
    void HighlightsOff();
    void FocusRingField(int fromId, int delta);
    CNumEdit* AddField(int editId, int spinId, void (CAdv_Seting::*handler)());

    CKTV_OutData* m_pOutput = nullptr;
    int m_nSelectedRow = 0;
    int m_nPort = 0;
    CListCtrlCl* m_pList = nullptr;
    CCOM_EXT_LIMStatic* m_pCurve = nullptr;
    QLineEdit* m_pAddress = nullptr;
    CNumEdit* m_pPort = nullptr;
    CFontStatic* m_pDescription = nullptr;
    CAdv_ComBox* m_pSourceCombo = nullptr;
    std::unique_ptr<NumLimiterField> m_pThresholdField;
    std::unique_ptr<NumLimiterField> m_pMirrorField;
    std::unique_ptr<QMenu> m_pSourceMenu;
    std::map<int, std::pair<CNumEdit*, CNumSpin*>> m_Fields;  // by edit id
};

extern CAdv_Seting* g_pAdvSetingDlg;
