/*
 * Builds one group of fields per output from a computed layout table and ties the fields to the
 * model. The constructor only creates and connects the controls; the opener then sets m_pData and
 * calls OnInitDialog, which gives the spins their ranges before it loads the model values. After
 * that each edit and its spin share a handler that reads the spin, writes the model and, for the
 * limiter and compressor fields, has ShowLinked read the linked outputs back. Without a model the
 * handlers do nothing.
 */
#include "dialogs/CurSYSDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>

#include <vector>

#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/ProgramResources.h"
#include "model/ValueRanges.h"
#include "pages/rules/DynamicsRules.h"
#include "res/DialogStyle.h"
#include "res/UiResources.h"

namespace {

// Three outputs a row, so that the dialog is narrower than the main window.
constexpr QSize kDialogSize{924, 440};
// Output n stands in column n % 3 and row n / 3. With the two entries of kGroupTop there is room
// for six outputs; more would need another row there and a taller dialog.
constexpr int kGroupsPerRow = 3;
// Wide enough that the curve's x scale reads as four numbers and the fields show "-30.0dBu" and
// "5000ms" whole.
constexpr QSize kGroupSize{282, 176};
// The pitch of 288 is the group width of 282 plus a gap of 6. The last column ends at 634 + 282 =
// 916, inside the dialog's 924.
constexpr int kGroupLeft[kGroupsPerRow] = {58, 346, 634};
constexpr int kGroupTop[2] = {57, 249};
// Offsets from the top of a group. The labels left of the groups use the same offsets, so a change
// here moves fields and labels together.
constexpr int kLineY[4] = {21, 63, 106, 148};  // level, ratio, attack, release lines in a group
constexpr int kEditWidth = 56;  // its spin stands to its right
constexpr int kEditHeight = 20;

// Line and column of each field in a group: the limiter on the left, the compressor on the right.
constexpr int kFieldLine[CCurSYSDlg::kFieldCount] = {0, 2, 3, 0, 2, 3, 1};
constexpr int kFieldX[CCurSYSDlg::kFieldCount] = {5, 5, 5, 207, 207, 207, 207};
// Relative to the group's corner. It spans x 80 to 204, between the limiter fields at 5 and the
// compressor fields at 207.
constexpr QRect kCurve{80, 22, 124, 146};

constexpr TextPair kCaption{"System", "系统"};
constexpr TextPair kRowTexts[] = {{"Level", "Level"}, {"At.Time", "At.Time"}, {"Re.Time", "Re.Time"}};
constexpr TextPair kRatioText{"Ratio", "Ratio"};
constexpr TextPair kSourceText{"Source", "Source"};
constexpr TextPair kGateText{"NoiseGate", "NoiseGate"};
const char* const kSources[] = {"Main", "AUX", "High", "Bluetooth"};
const char* const kInputSides[] = {"L", "R", "L+R"};
const char* const kReleaseMultiples[] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};

QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// Computes the place of each control except the spins, which are put beside their edits later. All
// places are in dialog coordinates, because the controls are children of the dialog and not of the
// group frames.
std::vector<ControlPlace> BuildLayout()
{
    std::vector<ControlPlace> rows;
    rows.push_back({CCurSYSDlg::IDC_SOURCE_LABEL, {58, 16, 56, 22}});
    rows.push_back({CCurSYSDlg::IDC_SOURCE, {118, 16, 120, 22}});
    rows.push_back({CCurSYSDlg::IDC_GATE_LABEL, {270, 16, 80, 22}});
    rows.push_back({CCurSYSDlg::IDC_GATE_EDIT, {354, 17, 64, kEditHeight}});
    for (int n = 0; n < kChannelCount; ++n) {
        // Output index 4, for example, gives column 1 and row 1, so its group starts at (346,
        // 249).
        const QPoint at(kGroupLeft[n % kGroupsPerRow], kGroupTop[n / kGroupsPerRow]);
        rows.push_back({CCurSYSDlg::IDC_GROUP + n, QRect(at, kGroupSize)});
        for (int f = 0; f < CCurSYSDlg::kFieldCount; ++f)
            rows.push_back({CCurSYSDlg::kEditBase[f] + n,
                            QRect(at + QPoint(kFieldX[f], kLineY[kFieldLine[f]]), QSize(kEditWidth, kEditHeight))});
        rows.push_back({CCurSYSDlg::IDC_CURVE + n, kCurve.translated(at)});
        // This combo box and the next lie over the curve's top left corner. Both are hidden when
        // created, so the curve shows whole.
        rows.push_back({CCurSYSDlg::IDC_INPUT_SIDE + n, QRect(at + kCurve.topLeft(), QSize(60, 22))});
        rows.push_back(
            {CCurSYSDlg::IDC_RELEASE_MULTIPLE + n, QRect(at + kCurve.topLeft() + QPoint(0, 24), QSize(80, 22))});
    }
    // Row labels left of the groups: level, attack, release of each row, and the ratio line.
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) {
            const int line = k == 0 ? 0 : k + 1;
            rows.push_back({CCurSYSDlg::IDC_ROW_LABEL + 3 * r + k, {4, kGroupTop[r] + kLineY[line], 54, kEditHeight}});
        }
        rows.push_back({CCurSYSDlg::IDC_RATIO_LABEL + r, {4, kGroupTop[r] + kLineY[1], 54, kEditHeight}});
    }
    return rows;
}

const std::vector<ControlPlace>& LayoutTable()
{
    // Built on the first call and kept for the rest of the run, so the span that Layout() returns
    // stays valid.
    static const std::vector<ControlPlace> table = BuildLayout();
    return table;
}

// This and the six readers below share one signature, so that ShowLinked can take any of them as a
// parameter. LoadChannelValues uses them too, so a value is converted for display in one place
// only.
int LimiterThreshold(const CKTV_OutData& o)
{
    return o.GetLimiterThreshold();
}
int LimiterAttack(const CKTV_OutData& o)
{
    return o.GetLimiterAttack();
}
int LimiterRelease(const CKTV_OutData& o)
{
    // The model holds a release code, while the field shows milliseconds. The release handlers
    // convert the other way with ReleaseCode.
    return ReleaseFieldValue(o.GetLimiterRelease());
}
int CompThreshold(const CKTV_OutData& o)
{
    return o.GetCompThreshold();
}
int CompRatio(const CKTV_OutData& o)
{
    return o.GetCompRatio();
}
int CompAttack(const CKTV_OutData& o)
{
    return o.GetCompAttack();
}
int CompRelease(const CKTV_OutData& o)
{
    return ReleaseFieldValue(o.GetCompRelease());
}

}  // namespace

CCurSYSDlg::CCurSYSDlg(QWidget* parent) : QDialog(parent)
{
    SetUpDialog(*this, kDialogSize);
    setStyleSheet(DialogStyleSheet() +
                  QStringLiteral("QGroupBox { color: #AEB6C2; border: 1px solid #3A414B; border-radius: 3px;"
                                 " margin-top: 8px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));
    // A click on the empty background then takes the focus away from a field being typed in.
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
}

CCurSYSDlg::~CCurSYSDlg() = default;

std::span<const ControlPlace> CCurSYSDlg::Layout()
{
    return LayoutTable();
}

void CCurSYSDlg::CreateControls()
{
    const auto& layout = LayoutTable();
    m_pSource = PlaceControl(new QComboBox(this), layout, IDC_SOURCE);
    for (const char* s : kSources) m_pSource->addItem(QString::fromLatin1(s));
    m_pGateEdit = PlaceControl(new CNumEdit(IDC_GATE_EDIT, this), layout, IDC_GATE_EDIT);
    m_pGateSpin = new CNumSpin(IDC_GATE_SPIN, this);
    connect(m_pGateEdit, &CNumEdit::Command, this, [this] { OnNoiseGate(); });
    connect(m_pGateSpin, &CNumSpin::Command, this, [this] { OnNoiseGate(); });
    for (int n = 0; n < kChannelCount; ++n) {
        Group& g = m_Groups[n];
        g.frame = PlaceControl(new QGroupBox(this), layout, IDC_GROUP + n);
        // The frame is a sibling of the fields it surrounds. At the bottom of the stack it neither
        // covers them nor takes their clicks.
        g.frame->lower();
        for (int f = 0; f < kFieldCount; ++f) {
            g.edits[f] = PlaceControl(new CNumEdit(kEditBase[f] + n, this), layout, kEditBase[f] + n);
            // Has no place yet: SetupChannelControls puts it beside its edit once the two are
            // paired.
            g.spins[f] = new CNumSpin(kSpinBase[f] + n, this);
        }
        g.curve = PlaceControl(new CCOM_EXT_LIMStatic(IDC_CURVE + n, this), layout, IDC_CURVE + n);
        g.inputSide = PlaceControl(new QComboBox(this), layout, IDC_INPUT_SIDE + n);
        for (const char* s : kInputSides) g.inputSide->addItem(QString::fromLatin1(s));
        g.inputSide->setCurrentIndex(-1);
        g.inputSide->hide();
        g.releaseMultiple = PlaceControl(new QComboBox(this), layout, IDC_RELEASE_MULTIPLE + n);
        for (const char* s : kReleaseMultiples) g.releaseMultiple->addItem(QString::fromLatin1(s));
        g.releaseMultiple->hide();
        Connect(LIM_LEVEL, n, &CCurSYSDlg::OnLimiterLevel);
        Connect(LIM_ATTACK, n, &CCurSYSDlg::OnLimiterAttack);
        Connect(LIM_RELEASE, n, &CCurSYSDlg::OnLimiterRelease);
        Connect(COMP_THRESHOLD, n, &CCurSYSDlg::OnCompThreshold);
        Connect(COMP_RATIO, n, &CCurSYSDlg::OnCompRatio);
        Connect(COMP_ATTACK, n, &CCurSYSDlg::OnCompAttack);
        Connect(COMP_RELEASE, n, &CCurSYSDlg::OnCompRelease);
        // activated fires only on a choice by the user, so setting the index from code does not
        // write to the model.
        connect(g.inputSide, &QComboBox::activated, this, [this, n] { OnInputSide(n); });
        connect(g.releaseMultiple, &QComboBox::activated, this, [this, n] { OnLimiterRelease(n); });
    }
    // OnInitDialog relies on this order: 0 to 5 are the row labels, three per row of groups, 6 and
    // 7 the ratio labels, 8 the source and 9 the gate.
    for (int k = 0; k < 6; ++k)
        m_Labels[k] = PlaceControl(new CFontStatic(IDC_ROW_LABEL + k, this), layout, IDC_ROW_LABEL + k);
    m_Labels[6] = PlaceControl(new CFontStatic(IDC_RATIO_LABEL, this), layout, IDC_RATIO_LABEL);
    m_Labels[7] = PlaceControl(new CFontStatic(IDC_RATIO_LABEL + 1, this), layout, IDC_RATIO_LABEL + 1);
    m_Labels[8] = PlaceControl(new CFontStatic(IDC_SOURCE_LABEL, this), layout, IDC_SOURCE_LABEL);
    m_Labels[9] = PlaceControl(new CFontStatic(IDC_GATE_LABEL, this), layout, IDC_GATE_LABEL);
}

// Joins the edit and the spin of one field to the same handler, so typing and stepping take the
// same path. The handler gets the output index and looks up the spin itself.
void CCurSYSDlg::Connect(Field field, int n, void (CCurSYSDlg::*handler)(int))
{
    connect(m_Groups[n].edits[field], &CNumEdit::Command, this, [this, handler, n] { (this->*handler)(n); });
    connect(m_Groups[n].spins[field], &CNumSpin::Command, this, [this, handler, n] { (this->*handler)(n); });
}

// Finds a control by its id, or returns nullptr. Edits, curves and labels carry their id and are
// found among the dialog's direct children; combo boxes and frames are matched by their base id
// plus n. There is no case for the spins, which are reached through Spin() and GateSpin().
QWidget* CCurSYSDlg::Control(int id) const
{
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* e = qobject_cast<CNumEdit*>(w); e && e->ControlId() == id) return e;
        if (auto* c = dynamic_cast<CCOM_EXT_LIMStatic*>(w); c && c->ControlId() == id) return c;
        if (auto* s = dynamic_cast<CFontStatic*>(w); s && s->ControlId() == id) return s;
    }
    if (id == IDC_SOURCE) return m_pSource;
    for (int n = 0; n < kChannelCount; ++n) {
        if (id == IDC_GROUP + n) return m_Groups[n].frame;
        if (id == IDC_INPUT_SIDE + n) return m_Groups[n].inputSide;
        if (id == IDC_RELEASE_MULTIPLE + n) return m_Groups[n].releaseMultiple;
    }
    return nullptr;
}

void CCurSYSDlg::OnInitDialog()
{
    const QColor labelColour = SkinColour::kTextGrey;
    for (int k = 0; k < 8; ++k) {
        m_Labels[k]->SetFontHeight(15);
        m_Labels[k]->SetLeftAlign(true);
        m_Labels[k]->SetTextColor(labelColour);
    }
    for (int k = 8; k < 10; ++k) {
        m_Labels[k]->SetFontHeight(15);
        m_Labels[k]->SetTextColor(labelColour);
    }
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) m_Labels[3 * r + k]->SetText(Text(kRowTexts[k]));
        m_Labels[6 + r]->SetText(Text(kRatioText));
    }
    m_Labels[8]->SetText(Text(kSourceText));
    m_Labels[9]->SetText(Text(kGateText));
    // "&&" shows one "&".
    m_Groups[0].frame->setTitle(QStringLiteral("CH1  Limiter &&Compression"));
    for (int n = 1; n < kChannelCount; ++n)
        m_Groups[n].frame->setTitle(QStringLiteral("CH%1  Limiter && Compression").arg(n + 1));
    m_pSource->setCurrentIndex(-1);
    setWindowTitle(Text(kCaption));

    // The spin needs its buddy first, since PlaceBesideBuddy below takes its position from it.
    m_pGateSpin->SetBuddy(m_pGateEdit);
    m_pGateSpin->SetRange32(kGateRange.min, kGateRange.max);
    m_pGateEdit->SetStep(1.0);
    m_pGateEdit->SetOffset(120);
    m_pGateEdit->SetMode(NEM_DB_OFF_AT_ZERO);
    m_pGateEdit->LimitText(8);
    m_pGateSpin->PlaceBesideBuddy();
    m_pGateSpin->show();
    SetupChannelControls();
    LoadChannelValues();
}

// Prepares the seven fields of each output from one table. It has to run before LoadChannelValues,
// so that the ranges are in place when the positions are set.
void CCurSYSDlg::SetupChannelControls()
{
    struct FieldSetup {
        NumEditMode mode;
        double step, offset;
        const char* unit;
        int min, max;
    };
    // The rows follow the order of Field. A step of 0 means that the mode is used without SetStep
    // and SetOffset. The release ranges lie 50 above the model's, as the fields show milliseconds
    // and not the stored code.
    const FieldSetup setups[kFieldCount] = {
        {NEM_DBU, 0.1, 30, nullptr, kLimThresholdRange.min, kLimThresholdRange.max},  // limiter level
        {NEM_ATTACK_TIME, 0, 0, nullptr, kAttackRange.min, kAttackRange.max},
        {NEM_INTEGER_UNIT, 0, 0, "ms", kReleaseRange.min + 50, kReleaseRange.max + 50},
        {NEM_DBU, 0.1, 30, nullptr, 0, 360},  // compressor threshold
        {NEM_ATTACK_TIME, 0, 0, nullptr, kAttackRange.min, kAttackRange.max},
        {NEM_INTEGER_UNIT, 0, 0, "ms", kReleaseRange.min + 50, kReleaseRange.max + 50},
        {NEM_RATIO, 0, 0, nullptr, 1, 191},
    };
    for (int n = 0; n < kChannelCount; ++n) {
        Group& g = m_Groups[n];
        for (int f = 0; f < kFieldCount; ++f) {
            const FieldSetup& s = setups[f];
            g.spins[f]->SetBuddy(g.edits[f]);
            // A std::string must not be built from a null pointer, so a row without a unit passes
            // an empty one.
            g.edits[f]->SetMode(s.mode, s.unit ? std::string(s.unit) : std::string());
            if (s.step > 0) {
                g.edits[f]->SetStep(s.step);
                g.edits[f]->SetOffset(s.offset);
            }
            g.spins[f]->SetRange32(s.min, s.max);
            g.edits[f]->setFont(g_FontArial13);
            g.spins[f]->PlaceBesideBuddy();
            g.spins[f]->show();
        }
        g.curve->CalcLayout();
        g.curve->SetMode(CCOM_EXT_LIMStatic::kDrawMode);
    }
}

// Shows the model's present values. With no model set it returns at once and the fields stay as
// set up.
void CCurSYSDlg::LoadChannelValues()
{
    if (!m_pData) return;
    m_pGateSpin->SetPos(m_pData->GetMusic(0)->GetGateThreshold());
    for (int n = 0; n < kChannelCount; ++n) {
        const CKTV_OutData& o = *m_pData->GetOutput(n);
        Group& g = m_Groups[n];
        g.spins[LIM_LEVEL]->SetPos(LimiterThreshold(o));
        g.spins[LIM_ATTACK]->SetPos(LimiterAttack(o));
        g.spins[LIM_RELEASE]->SetPos(LimiterRelease(o));
        g.spins[COMP_THRESHOLD]->SetPos(CompThreshold(o));
        g.spins[COMP_ATTACK]->SetPos(CompAttack(o));
        g.spins[COMP_RELEASE]->SetPos(CompRelease(o));
        g.spins[COMP_RATIO]->SetPos(CompRatio(o));
        // The curve gets the whole model and then the index of the output it is to draw.
        g.curve->SetChannelArray(m_pData);
        g.curve->SelectChannel(n);
    }
}

// Call this after the model setter, which has by then copied the value to the link group: each
// linked output is read back from the model rather than given the caller's value. The caller must
// have checked m_pData. refreshCurves is set for level, threshold and ratio, and not for the
// attack and release times.
void CCurSYSDlg::ShowLinked(int n, Field field, int (*read)(const CKTV_OutData&), bool refreshCurves)
{
    for (int j : LinkedChannelsOf(n)) {
        m_Groups[j].spins[field]->SetPos(read(*m_pData->GetOutput(j)));
        if (refreshCurves) m_Groups[j].curve->Refresh();
    }
}

void CCurSYSDlg::OnLimiterLevel(int n)
{
    if (!m_pData) return;
    CKTV_OutData* o = m_pData->GetOutput(n);
    const int typed = Spin(LIM_LEVEL, n)->GetPos();
    // The limit depends on the same output's compressor threshold. OnCompThreshold clamps against
    // the limiter level in turn, so the two are kept in step whichever is edited.
    const int value = ClampLimiterLevel(typed, o->GetCompThreshold());
    // The field is corrected before the model is written, so both hold the clamped value.
    if (value != typed) Spin(LIM_LEVEL, n)->SetPos(value);
    o->SetLimiterThreshold(value);
    Curve(n)->Refresh();
    ShowLinked(n, LIM_LEVEL, LimiterThreshold, true);
}

void CCurSYSDlg::OnLimiterAttack(int n)
{
    if (!m_pData) return;
    m_pData->GetOutput(n)->SetLimiterAttack(Spin(LIM_ATTACK, n)->GetPos());
    ShowLinked(n, LIM_ATTACK, LimiterAttack, false);
}

void CCurSYSDlg::OnLimiterRelease(int n)
{
    if (!m_pData) return;
    // The spin holds milliseconds; storing its position unconverted would give the model a wrong
    // code.
    m_pData->GetOutput(n)->SetLimiterRelease(ReleaseCode(Spin(LIM_RELEASE, n)->GetPos()));
    ShowLinked(n, LIM_RELEASE, LimiterRelease, false);
}

void CCurSYSDlg::OnCompThreshold(int n)
{
    if (!m_pData) return;
    CKTV_OutData* o = m_pData->GetOutput(n);
    const int typed = Spin(COMP_THRESHOLD, n)->GetPos();
    const int value = ClampCompThreshold(typed, o->GetLimiterThreshold());
    if (value != typed) Spin(COMP_THRESHOLD, n)->SetPos(value);
    o->SetCompThreshold(value);
    Curve(n)->Refresh();
    ShowLinked(n, COMP_THRESHOLD, CompThreshold, true);
}

void CCurSYSDlg::OnCompRatio(int n)
{
    if (!m_pData) return;
    m_pData->GetOutput(n)->SetCompRatio(Spin(COMP_RATIO, n)->GetPos());
    Curve(n)->Refresh();
    ShowLinked(n, COMP_RATIO, CompRatio, true);
}

void CCurSYSDlg::OnCompAttack(int n)
{
    if (!m_pData) return;
    m_pData->GetOutput(n)->SetCompAttack(Spin(COMP_ATTACK, n)->GetPos());
    ShowLinked(n, COMP_ATTACK, CompAttack, false);
}

void CCurSYSDlg::OnCompRelease(int n)
{
    if (!m_pData) return;
    m_pData->GetOutput(n)->SetCompRelease(ReleaseCode(Spin(COMP_RELEASE, n)->GetPos()));
    ShowLinked(n, COMP_RELEASE, CompRelease, false);
}

void CCurSYSDlg::OnInputSide(int n)
{
    if (!m_pData) return;
    const std::optional<InputSideFlags> flags = InputSideOf(m_Groups[n].inputSide->currentIndex());
    // An index that stands for no input side leaves both flags in the model as they were.
    if (!flags) return;
    CKTV_OutData* o = m_pData->GetOutput(n);
    o->SetInLeftOff(flags->leftOff);
    o->SetInRightOff(flags->rightOff);
}

void CCurSYSDlg::OnNoiseGate()
{
    // The gate belongs to music input 0 and not to an output, so there are no linked fields or
    // curves to update.
    if (m_pData) m_pData->GetMusic(0)->SetGateThreshold(m_pGateSpin->GetPos());
}

// QDialog would close on Escape and could press a default button on Enter, so these keys are
// handled here and accepted. All others go on to QDialog.
void CCurSYSDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The field being typed in loses the focus and commits; the dialog stays open.
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}
