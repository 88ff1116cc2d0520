#pragma once
// The dynamics dialog: each output's limiter (level, attack, release) and compressor (threshold,
// ratio, attack, release) with its limiter transfer curve, and the noise gate of music input 1.
// Every change goes straight into the model, which copies it to the output's link group; the
// linked outputs' fields then show the copies. Neither Enter nor Escape closes it: both take the
// focus to the dialog, so a field being typed in commits. The close box ends it.

#include <QDialog>

#include <array>
#include <span>

#include "model/DataDefine.h"
#include "res/ControlLayout.h"

class CCOM_EXT_LIMStatic;
class CFontStatic;
class CKTV_Data;
class CNumEdit;
class CNumSpin;
class QComboBox;
class QGroupBox;

class CCurSYSDlg : public QDialog {
public:
    // The fields of a group, in set-up order; each has edit id base + n and spin id base + n.
    enum Field {
        LIM_LEVEL,
        LIM_ATTACK,
        LIM_RELEASE,
        COMP_THRESHOLD,
        COMP_ATTACK,
        COMP_RELEASE,
        COMP_RATIO,
        kFieldCount
    };
    static constexpr int kEditBase[kFieldCount] = {5620, 5630, 5700, 9500, 9520, 9530, 9510};
    static constexpr int kSpinBase[kFieldCount] = {5650, 5660, 5710, 9540, 9560, 9570, 9550};
    enum ControlId : int {
        IDC_CURVE = 2513,  // + n
        IDC_GATE_EDIT = 2059,
        IDC_GATE_SPIN = 2060,
        IDC_SOURCE = 2063,
        IDC_SOURCE_LABEL = 2061,
        IDC_GATE_LABEL = 2062,
        IDC_INPUT_SIDE = 9130,  // + n, hidden
        IDC_RELEASE_MULTIPLE = 5640,  // + n, hidden
        IDC_GROUP = 5610,  // + n
        IDC_ROW_LABEL = 5600,  // .. 5605
        IDC_RATIO_LABEL = 9136,  // and 9137
    };

    explicit CCurSYSDlg(QWidget* parent = nullptr);
    ~CCurSYSDlg() override;

    CKTV_Data* m_pData = nullptr;  // set by the opener before the dialog runs

    void OnInitDialog();
    void SetupChannelControls();
    void LoadChannelValues();

    // The handlers of the fields of output n.
    void OnLimiterLevel(int n);
    void OnLimiterAttack(int n);
    void OnLimiterRelease(int n);
    void OnCompThreshold(int n);
    void OnCompRatio(int n);
    void OnCompAttack(int n);
    void OnCompRelease(int n);
    void OnInputSide(int n);
    void OnNoiseGate();

    static std::span<const ControlPlace> Layout();
    CNumEdit* Edit(Field field, int n) const { return m_Groups[n].edits[field]; }
    CNumSpin* Spin(Field field, int n) const { return m_Groups[n].spins[field]; }
    CCOM_EXT_LIMStatic* Curve(int n) const { return m_Groups[n].curve; }
    CNumEdit* GateEdit() const { return m_pGateEdit; }
    CNumSpin* GateSpin() const { return m_pGateSpin; }
    QComboBox* SourceCombo() const { return m_pSource; }
    QComboBox* InputSideCombo(int n) const { return m_Groups[n].inputSide; }
    QWidget* Control(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Group {
        QGroupBox* frame = nullptr;
        std::array<CNumEdit*, kFieldCount> edits{};
        std::array<CNumSpin*, kFieldCount> spins{};
        CCOM_EXT_LIMStatic* curve = nullptr;
        QComboBox* inputSide = nullptr;
        QComboBox* releaseMultiple = nullptr;
    };
    void CreateControls();
    void Connect(Field field, int n, void (CCurSYSDlg::*handler)(int));
    // Spin base+j := the model value of each output linked to n; their curves refreshed too.
    void ShowLinked(int n, Field field, int (*read)(const class CKTV_OutData&), bool refreshCurves);

    std::array<Group, kChannelCount> m_Groups;
    CNumEdit* m_pGateEdit = nullptr;
    CNumSpin* m_pGateSpin = nullptr;
    QComboBox* m_pSource = nullptr;
    std::array<CFontStatic*, 10> m_Labels{};
};
