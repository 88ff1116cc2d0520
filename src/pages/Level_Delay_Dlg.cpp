/*
 * Runs the level and delay page: a master column, six input columns, six output columns and
 * fifteen delay fields around a car picture. The constructor creates the controls from a layout
 * table, then gives them ranges, pictures and language; RefreshPage later fills them from the
 * global settings and m_pData. A user's change arrives through a spin, field or slider, is stored
 * when it differs from the stored value, is mirrored to the partner control and ends by moving the
 * channel mark. RefreshPage also rebuilds m_DelayFields from each channel's speaker type, and the
 * delay handlers use that table to turn a control into a channel.
 */
#include "pages/Level_Delay_Dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "controls/SpinBtn.h"
#include "controls/VirtualKeys.h"
#include "controls/rules/NumSpinSteps.h"
#include "model/DataDefine.h"
#include "model/DelaySteps.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "model/SystemRecords.h"
#include "pages/rules/DelayLinks.h"
#include "res/LevelDelayFaces.h"
#include "res/OutputPageFaces.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"
#include "ui/ViewActions.h"

// Points at the page that was constructed last and does not own it. It is set only at the end of
// the constructor, so nobody reaches the page through it before the controls exist.
CLevel_Delay_Dlg* g_pLevelPage = nullptr;

namespace {

using namespace LevelDelayFaces;
using Ctl = CLevel_Delay_Dlg;

constexpr int kLevelMax = 600;  // level code: dB = code x 0.1 - 60

// The delay panel: a column of fields, position buttons and link toggles on either side of the car,
// the centre's controls on the car and the subwoofers' below it.
constexpr QSize kDelayFieldSize{66, 18};
constexpr QSize kPlaceSize = OutputPageFaces::kPositionButton;
constexpr QSize kToggleSize = OutputPageFaces::kDelayLink;
constexpr int kLeftField = 16, kLeftPlace = 86, kLeftToggle = 142;
constexpr int kRightToggle = 240, kRightPlace = 262, kRightField = 318;
constexpr int kRows[5] = {321, 356, 389, 439, 474};  // field tops; a place button stands 2 higher

struct CarControl {
    int id, x, y;
    QSize size;
};
// Places of the car controls by id. Several ids share one rectangle, for example 6041, 6043, 6044
// and 6045, because they stand for different speaker types at the same spot; RefreshPage hides all
// position buttons and PlacePosition shows just those of the assigned types. The bottom row runs
// 6012, 6014, 6013 from left to right, so ids there do not follow the x order.
constexpr CarControl kCarControls[] = {
    {6000, kLeftField, kRows[0], kDelayFieldSize},
    {6001, kLeftField, kRows[1], kDelayFieldSize},
    {6002, kLeftField, kRows[2], kDelayFieldSize},
    {6008, kLeftField, kRows[3], kDelayFieldSize},
    {6009, kLeftField, kRows[4], kDelayFieldSize},
    {6003, kRightField, kRows[0], kDelayFieldSize},
    {6004, kRightField, kRows[1], kDelayFieldSize},
    {6005, kRightField, kRows[2], kDelayFieldSize},
    {6010, kRightField, kRows[3], kDelayFieldSize},
    {6011, kRightField, kRows[4], kDelayFieldSize},
    {6006, 167, 250, kDelayFieldSize},
    {6007, 167, 350, kDelayFieldSize},
    {6012, 40, 567, kDelayFieldSize},
    {6014, 140, 567, kDelayFieldSize},
    {6013, 240, 567, kDelayFieldSize},
    {6040, kLeftPlace, kRows[0] - 2, kPlaceSize},
    {6041, kLeftPlace, kRows[1] - 2, kPlaceSize},
    {6043, kLeftPlace, kRows[1] - 2, kPlaceSize},
    {6044, kLeftPlace, kRows[1] - 2, kPlaceSize},
    {6045, kLeftPlace, kRows[1] - 2, kPlaceSize},
    {6042, kLeftPlace, kRows[2] - 2, kPlaceSize},
    {6055, kLeftPlace, kRows[3] - 2, kPlaceSize},
    {6056, kLeftPlace, kRows[4] - 2, kPlaceSize},
    {6057, kLeftPlace, kRows[4] - 2, kPlaceSize},
    {6046, kRightPlace, kRows[0] - 2, kPlaceSize},
    {6047, kRightPlace, kRows[1] - 2, kPlaceSize},
    {6049, kRightPlace, kRows[1] - 2, kPlaceSize},
    {6050, kRightPlace, kRows[1] - 2, kPlaceSize},
    {6051, kRightPlace, kRows[1] - 2, kPlaceSize},
    {6048, kRightPlace, kRows[2] - 2, kPlaceSize},
    {6058, kRightPlace, kRows[3] - 2, kPlaceSize},
    {6059, kRightPlace, kRows[4] - 2, kPlaceSize},
    {6060, kRightPlace, kRows[4] - 2, kPlaceSize},
    {6052, 174, 276, kPlaceSize},
    {6053, 174, 324, kPlaceSize},
    {6054, 174, 324, kPlaceSize},
    {6061, 47, 540, kPlaceSize},
    {6063, 147, 540, kPlaceSize},
    {6062, 247, 540, kPlaceSize},
    {6800, kLeftToggle, 338, kToggleSize},
    {6801, kLeftToggle, 338, kToggleSize},
    {6802, kLeftToggle, 338, kToggleSize},
    {6803, kLeftToggle, 373, kToggleSize},
    {6804, kRightToggle, 338, kToggleSize},
    {6805, kRightToggle, 338, kToggleSize},
    {6806, kRightToggle, 338, kToggleSize},
    {6807, kRightToggle, 373, kToggleSize},
    {6808, kLeftToggle, 456, kToggleSize},
    {6809, kRightToggle, 456, kToggleSize},
    {6810, 191, 300, kToggleSize},
    {6811, 114, 542, kToggleSize},
};

// Builds the id-to-rectangle rows that PlaceControl searches. A control passed to add in
// CreateControls gets its place from its row here, so a new id needs a row too. The spins have
// none.
std::vector<ControlPlace> BuildLayout()
{
    std::vector<ControlPlace> rows;
    // Centres a control on its column, so controls of different widths line up: a width of 66 on
    // centre 100 starts at 100 - 33 = 67.
    const auto column = [&rows](int id, int centre, int top, QSize size) {
        rows.push_back({id, QRect(centre - size.width() / 2, top, size.width(), size.height())});
    };
    const QSize field{kFieldWidth, kFieldHeight};
    column(Ctl::IDC_MASTER_SLIDER, kMasterCentre, kInputSliderTop, kInputChannelSize);
    column(Ctl::IDC_MASTER_EDIT, kMasterCentre, kInputFieldTop, field);
    column(Ctl::IDC_MASTER_ON, kMasterCentre, kInputButtonTop, kMasterOnSize);
    for (int i = 0; i < 6; ++i) {
        const int c = kInputCentre + i * kInputStep;
        column(Ctl::IDC_INPUT_SLIDER + i, c, kInputSliderTop, kInputChannelSize);
        column(Ctl::IDC_INPUT_EDIT + i, c, kInputFieldTop, field);
        // The sixth input's button is wider than the others but is centred the same way.
        column(Ctl::IDC_INPUT_BUTTON + i, c, kInputButtonTop, i == 5 ? kWideInputButtonSize : kInputButtonSize);
    }
    // The connectors stand between the first two inputs' buttons.
    column(Ctl::IDC_CONNECTORS, kInputCentre + kInputStep / 2, kInputButtonTop + 3, kConnectorsSize);
    for (int i = 0; i < 6; ++i) {
        const int c = kOutputCentre + i * kOutputStep;
        column(Ctl::IDC_OUTPUT_SLIDER + i, c, kOutputSliderTop, kOutputChannelSize);
        column(Ctl::IDC_OUTPUT_EDIT + i, c, kOutputFieldTop, field);
        column(Ctl::IDC_OUTPUT_ON + i, c, kOnTop, OutputPageFaces::kStripOn);
        column(Ctl::IDC_OUTPUT_POLARITY + i, c, kPolarityTop, OutputPageFaces::kStripPolarity);
        column(Ctl::IDC_NO_SPEAKER + i, c, kNoSpeakerTop, kColumnButtonSize);
        column(Ctl::IDC_TYPE_LABEL + i, c, kTypeTop, kColumnButtonSize);
        column(Ctl::IDC_LAMP + i, c, kLampTop, kLampSize);
    }
    // The three unit buttons are stacked 22 apart, at tops 520, 542 and 564.
    for (int u = 0; u < 3; ++u)
        rows.push_back({Ctl::IDC_UNIT_MS + u, QRect(316, 520 + 22 * u, kUnitSize.width(), kUnitSize.height())});
    for (const CarControl& c : kCarControls) rows.push_back({c.id, QRect(QPoint(c.x, c.y), c.size)});
    return rows;
}

// Delay groups by link toggle.
struct ToggleGroup {
    int button;
    SpeakerGroupId group;
};
// Several toggles can stand for one group: 6800 to 6803 all switch the front left group. A click
// therefore passes on the group and not the button.
constexpr ToggleGroup kToggleGroups[12] = {
    {6810, SPK_GROUP_CENTER},      {6800, SPK_GROUP_FRONT_LEFT},  {6801, SPK_GROUP_FRONT_LEFT},
    {6802, SPK_GROUP_FRONT_LEFT},  {6803, SPK_GROUP_FRONT_LEFT},  {6804, SPK_GROUP_FRONT_RIGHT},
    {6805, SPK_GROUP_FRONT_RIGHT}, {6806, SPK_GROUP_FRONT_RIGHT}, {6807, SPK_GROUP_FRONT_RIGHT},
    {6808, SPK_GROUP_REAR_LEFT},   {6809, SPK_GROUP_REAR_RIGHT},  {6811, SPK_GROUP_SUB},
};

// Gives 0, the value for a channel with no speaker, when the channel is out of range, so callers
// may pass -1 without checking first.
int TypeOfChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount ? g_SpeakerMap.channelType[channel] : 0;
}

// The volume takes two bytes, low byte first: bytes 60 and 0 give 60, bytes 1 and 1 give 257. The
// shift binds tighter than the OR, so no brackets are needed.
int MasterVolume()
{
    return g_DeviceSettings[kDevMasterVolume] | g_DeviceSettings[kDevMasterVolume + 1] << 8;
}

}  // namespace

// Maps a speaker type to the id of its position button. The ids do not run in type order: types 13
// to 18 give 6055 to 6060, while 19 to 21 go back to 6052 to 6054, and type 23 gives 6062. The
// result is 0 for type 0 or an unknown type, and callers that accept such types must test the
// button they look up.
int LevelPagePositionButton(int type)
{
    if (type >= 1 && type <= 12) return Ctl::IDC_POSITION + type - 1;
    if (type >= 13 && type <= 18) return 6055 + type - 13;
    if (type >= 19 && type <= 21) return 6052 + type - 19;
    if (type == 22) return 6061;
    if (type == 23) return 6062;
    if (type == 24) return 6063;
    return 0;
}

// The order matters: SetupControls and ApplyLanguage use the member pointers that CreateControls
// fills, and SetupControls records rectangles that CreateControls has set.
CLevel_Delay_Dlg::CLevel_Delay_Dlg()
{
    resize(kPageSize);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    SetupControls();
    ApplyLanguage();
    g_pLevelPage = this;
}

CLevel_Delay_Dlg::~CLevel_Delay_Dlg()
{
    // The test keeps the pointer intact when a newer page has already taken it over.
    if (g_pLevelPage == this) g_pLevelPage = nullptr;
}

// The table is built on the first call and kept for the rest of the run, so the returned span
// stays valid.
std::span<const ControlPlace> CLevel_Delay_Dlg::Layout()
{
    static const std::vector<ControlPlace> layout = BuildLayout();
    return layout;
}

// Looks a control up by id and gives null for an id that was never registered. The typed lookups
// below pass that null through qobject_cast, which also turns a control of another class into
// null, so one test covers both cases.
QWidget* CLevel_Delay_Dlg::Control(int id) const
{
    const auto found = m_Controls.find(id);
    return found == m_Controls.end() ? nullptr : found->second;
}

CNumEdit* CLevel_Delay_Dlg::Edit(int id) const
{
    return qobject_cast<CNumEdit*>(Control(id));
}
CNumSpin* CLevel_Delay_Dlg::Spin(int id) const
{
    return qobject_cast<CNumSpin*>(Control(id));
}
CBitmapSlider* CLevel_Delay_Dlg::Slider(int id) const
{
    return qobject_cast<CBitmapSlider*>(Control(id));
}
CBitButton* CLevel_Delay_Dlg::Button(int id) const
{
    return qobject_cast<CBitButton*>(Control(id));
}
CBtnPng* CLevel_Delay_Dlg::PngButton(int id) const
{
    return qobject_cast<CBtnPng*>(Control(id));
}

// Creates each control as a child of the page, so Qt deletes it with the page, registers it in
// m_Controls by id and connects its signals. Ranges, pictures and buddies follow in SetupControls.
void CLevel_Delay_Dlg::CreateControls()
{
    const auto add = [this](auto* control) {
        m_Controls[control->ControlId()] = control;
        PlaceControl(control, Layout(), control->ControlId());
        return control;
    };
    // Builds the field, spin and slider of one level column. The field and the spin share one
    // handler, which reads the value from the spin. The pointer parameters are references so that
    // the page's members are filled in directly.
    const auto level = [&](int editId, int spinId, int sliderId, CNumEdit*& edit, CNumSpin*& spin,
                           CBitmapSlider*& slider, auto handler) {
        edit = add(new CNumEdit(editId, this));
        // The spin is registered by hand instead of through add, because the layout has no
        // rectangle for it.
        spin = new CNumSpin(spinId, this);
        m_Controls[spinId] = spin;
        slider = add(new CBitmapSlider(sliderId, this));
        connect(edit, &CNumEdit::Command, this, handler);
        connect(spin, &CNumSpin::Command, this, handler);
        // The value in the signal is dropped; OnSliderMoving reads it from the slider that the id
        // selects.
        connect(slider, &CBitmapSlider::SliderMoving, this, [this](int id, int) { OnSliderMoving(id); });
        connect(slider, &CBitmapSlider::SliderMoved, this, [this](int id, int) { OnSliderMoved(id); });
    };
    level(IDC_MASTER_EDIT, IDC_MASTER_SPIN, IDC_MASTER_SLIDER, m_editMaster, m_spinMaster, m_sliderMaster,
          [this] { OnMasterVolume(); });
    m_btnMasterOn = add(new CBitButton(IDC_MASTER_ON, this));
    connect(m_btnMasterOn, &QAbstractButton::clicked, this, [this] { OnMasterOn(); });
    m_stConnectors = new QLabel(this);
    // A QLabel has no ControlId, so add cannot take it and both the registration and the placing
    // are written out.
    m_Controls[IDC_CONNECTORS] = m_stConnectors;
    m_stConnectors->setGeometry(FindControlRect(Layout(), IDC_CONNECTORS));
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        level(IDC_INPUT_EDIT + i, IDC_INPUT_SPIN + i, IDC_INPUT_SLIDER + i, m_editInputLevel[s], m_spinInputLevel[s],
              m_sliderInputLevel[s], [this, i] { OnInputLevel(i); });
        m_btnInput[s] = add(new CBitButton(IDC_INPUT_BUTTON + i, this));
        connect(m_btnInput[s], &QAbstractButton::clicked, this, [this, i] { OnInputButton(i); });
        level(IDC_OUTPUT_EDIT + i, IDC_OUTPUT_SPIN + i, IDC_OUTPUT_SLIDER + i, m_editOutputLevel[s],
              m_spinOutputLevel[s], m_sliderOutputLevel[s], [this, i] { OnOutputLevel(i); });
        m_btnOutputOn[s] = add(new CBitButton(IDC_OUTPUT_ON + i, this));
        connect(m_btnOutputOn[s], &QAbstractButton::clicked, this, [this, i] { OnOutputOn(i); });
        m_btnOutputPolarity[s] = add(new CBitButton(IDC_OUTPUT_POLARITY + i, this));
        connect(m_btnOutputPolarity[s], &QAbstractButton::clicked, this, [this, i] { OnOutputPolarity(i); });
        // Hovering either switch of an output leads to OnCtrlHover, which works out the channel
        // from the id.
        for (CBitButton* button : {m_btnOutputOn[s], m_btnOutputPolarity[s]})
            connect(button, &CBitButton::CtrlHover, this, [this](unsigned, int id) { OnCtrlHover(id); });
        m_btnNoSpeaker[s] = add(new CBitButton(IDC_NO_SPEAKER + i, this));
        m_btnTypeLabel[s] = add(new CBitButton(IDC_TYPE_LABEL + i, this));
        m_Lamps[s] = add(new CSLamp(IDC_LAMP + i, this));
    }
    for (int u = 0; u < 3; ++u) {
        m_btnUnit[u] = add(new CBitButton(IDC_UNIT_MS + u, this));
        // The units are expected to be numbered consecutively from DELAY_UNIT_MS, in the order of
        // the buttons.
        connect(m_btnUnit[u], &QAbstractButton::clicked, this, [this, u] { OnDelayUnit(DELAY_UNIT_MS + u); });
    }
    for (int k = 0; k < 15; ++k) {
        const size_t s = static_cast<size_t>(k);
        m_editDelay[s] = add(new CNumEdit(IDC_DELAY_EDIT + k, this));
        m_spinDelay[s] = new CNumSpin(IDC_DELAY_SPIN + k, this);
        m_Controls[IDC_DELAY_SPIN + k] = m_spinDelay[s];
        // k is the position around the car, not an output channel. The channel using that position
        // can change with the speaker types, so the handler looks it up at each event.
        connect(m_editDelay[s], &CNumEdit::Command, this, [this, k] { OnDelayPosition(k); });
        connect(m_spinDelay[s], &CNumSpin::Command, this, [this, k] { OnDelayPosition(k); });
    }
    for (int b = 0; b < 24; ++b) {
        CBtnPng* button = add(new CBtnPng(IDC_POSITION + b, this));
        m_btnPosition[static_cast<size_t>(b)] = button;
        connect(button, &QAbstractButton::clicked, this, [this, button] { OnPositionButton(button); });
    }
    for (const ToggleGroup& toggle : kToggleGroups) {
        CBtnPng* button = add(new CBtnPng(toggle.button, this));
        // The group is copied into the handler, so toggles of the same group do exactly the same
        // thing.
        connect(button, &QAbstractButton::clicked, this, [this, group = toggle.group] { OnDelayLink(group); });
    }
}

// Ties the three controls of a level column together: the field is buddy to both the spin and the
// slider, and its focus changes are passed to the slider as well.
void CLevel_Delay_Dlg::SetupLevelColumn(CNumEdit* edit, CNumSpin* spin, CBitmapSlider* slider, unsigned channel,
                                        unsigned thumb)
{
    slider->SetBitmapChannel(channel, 0, false, 0, 0, 0);
    slider->SetBitmapThumb(thumb, kThumbActive, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    slider->SetMargin(0, 4, 0, 4);
    slider->SetBuddyEdit(edit);
    slider->EnableHoverReport(true);
    connect(edit, &CNumEdit::FocusStateChanged, slider, &CBitmapSlider::SetFocusState);
    edit->setFont(g_FontArial14);
    spin->SetBuddy(edit);
}

// Gives the controls their fixed properties once. Pictures that depend on the language are set by
// ApplyLanguage, which must be able to run again later.
void CLevel_Delay_Dlg::SetupControls()
{
    m_stConnectors->setPixmap(SkinStore::Instance().Image(kConnectors));
    m_stConnectors->hide();

    SetupLevelColumn(m_editMaster, m_spinMaster, m_sliderMaster, kInputChannel, kInputThumb);
    // The master works in whole decibels: with step 1.0 and offset 60, position 60 reads 0 dB and
    // 66 reads +6 dB.
    m_spinMaster->SetRange32(0, 66);
    m_editMaster->SetMode(NEM_DB_OFF_AT_MIN);
    m_editMaster->SetStep(1.0);
    m_editMaster->SetOffset(60.0);
    m_editMaster->LimitText(6);
    m_sliderMaster->SetRange(0, 66, true);
    m_btnMasterOn->EnableHoverReport(true);
    // Shared by input and output levels, which use tenths: position 450 reads 450 x 0.1 - 60 = -15
    // dB, and the top position 600 reads 0 dB. Spin and slider must have the same range, since
    // each is set from the other's value.
    const auto levelField = [](CNumEdit* edit, CNumSpin* spin, CBitmapSlider* slider) {
        spin->SetRange32(0, kLevelMax);
        edit->SetMode(NEM_DB_OFF_AT_ZERO);
        edit->SetStep(0.1);
        edit->SetOffset(60.0);
        edit->LimitText(6);
        slider->SetRange(0, kLevelMax, true);
    };
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        SetupLevelColumn(m_editInputLevel[s], m_spinInputLevel[s], m_sliderInputLevel[s], kInputChannel, kInputThumb);
        levelField(m_editInputLevel[s], m_spinInputLevel[s], m_sliderInputLevel[s]);
        m_btnInput[s]->EnableHoverReport(true);
        // Records where each column stands at the start. LayoutInputColumns moves columns by these
        // rectangles, so they have to be taken before any column has been moved.
        m_ColumnPlaces[s] = {m_sliderInputLevel[s]->geometry(), m_editInputLevel[s]->geometry(),
                             m_btnInput[s]->geometry()};
    }
    // The order of these ids must match the list in PlacePosition, which restores the rectangles
    // by index. Each rectangle is stored twice, at 2n and 2n + 1, so 6007 with n = 1 fills entries
    // 2 and 3.
    const int centre[4] = {6053, 6007, 6052, 6006};
    for (int n = 0; n < 4; ++n)
        m_CentrePlaces[static_cast<size_t>(2 * n)] = m_CentrePlaces[static_cast<size_t>(2 * n + 1)] =
            Control(centre[n])->geometry();
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        SetupLevelColumn(m_editOutputLevel[s], m_spinOutputLevel[s], m_sliderOutputLevel[s], kOutputChannel,
                         kOutputThumb);
        levelField(m_editOutputLevel[s], m_spinOutputLevel[s], m_sliderOutputLevel[s]);
        const auto& on = OutputPageFaces::kOnFaces;
        m_btnOutputOn[s]->SetBitmaps(on[0], on[1], on[2], on[3], on[4], on[5]);
        m_btnOutputOn[s]->SetDisabledBitmaps(OutputPageFaces::kOnDisabled[0], OutputPageFaces::kOnDisabled[1]);
        m_btnOutputOn[s]->EnableHoverReport(true);
        m_btnOutputPolarity[s]->EnableHoverReport(true);
        m_Lamps[s]->Layout();
        // This button and the type label serve as pictures only. They stay disabled, so the
        // disabled bitmaps are the ones that show.
        m_btnNoSpeaker[s]->SetDisabledBitmaps(kNoSpeaker, kNoSpeaker);
        m_btnNoSpeaker[s]->setEnabled(false);
        m_btnTypeLabel[s]->setEnabled(false);
    }
    for (int b = 0; b < 24; ++b) {
        // Each position button has three consecutive pictures. The third serves for pressed and
        // for every checked state, so a marked position looks the same with or without the pointer
        // over it.
        const int first = kPositionFaces[b];
        CBtnPng* button = m_btnPosition[static_cast<size_t>(b)];
        button->SetPngImages(first, first + 1, first + 2);
        button->SetCheckedPngImages(first + 2, first + 2, first + 2);
        button->EnableHoverReport(true);
    }
    // A link toggle has six consecutive pictures: the first three for unlinked, the next three for
    // linked.
    for (const OutputPageFaces::DelayLinkFaces& toggle : OutputPageFaces::kDelayLinkFaces) {
        CBtnPng* button = PngButton(toggle.button);
        button->SetPngImages(toggle.first, toggle.first + 1, toggle.first + 2);
        button->SetCheckedPngImages(toggle.first + 3, toggle.first + 4, toggle.first + 5);
    }
    for (int k = 0; k < 15; ++k) {
        const size_t s = static_cast<size_t>(k);
        CNumEdit* edit = m_editDelay[s];
        edit->setFont(g_FontArial14);
        edit->CreateStepButton(IDC_DELAY_STEP + k);
        edit->StepButton()->SetBitmaps(800, 801, 802, 803);
        // The step button has to be created before it can be bound to the spin, which is why this
        // follows CreateStepButton.
        edit->BindStepButton(IDC_DELAY_SPIN + k, m_spinDelay[s]);
        m_spinDelay[s]->SetBuddy(edit);
        // A delay spin counts positions from 0 to kDelayMaxIndex, and the field's mode decides the
        // unit in which such a position is shown.
        m_spinDelay[s]->SetRange32(0, kDelayMaxIndex);
        m_spinDelay[s]->SetStepMode(kSpinStepDelay);
        // A unit for which DelayFieldMode has no answer falls back to milliseconds.
        edit->SetMode(DelayFieldMode(g_DelayUnit).value_or(NEM_DELAY_MS));
        edit->LimitText(10);
        m_spinDelay[s]->SetPos(0);
    }
    // The ring fixes the order in which arrows, Enter and Tab visit the fields: master, inputs,
    // delays, outputs. It takes 1 + 6 + 15 + 8 = 30 entries, so m_NavRing must have room for 30.
    int r = 0;
    m_NavRing[static_cast<size_t>(r++)] = IDC_MASTER_EDIT;
    for (int i = 0; i < 6; ++i) m_NavRing[static_cast<size_t>(r++)] = IDC_INPUT_EDIT + i;
    for (int k = 0; k < 15; ++k) m_NavRing[static_cast<size_t>(r++)] = IDC_DELAY_EDIT + k;
    // Eight ids are entered although CreateControls makes six output fields. An id without a field
    // is passed over, because IsRingEntryUsable rejects it.
    for (int i = 0; i < 8; ++i) m_NavRing[static_cast<size_t>(r++)] = IDC_OUTPUT_EDIT + i;
}

void CLevel_Delay_Dlg::OnInitDialog()
{
    ClearLevelLamps();
    m_editMaster->setFocus();
}

// Binds one output channel to the delay position of its speaker type and shows the field and
// button there. It only ever shows controls, so RefreshPage must hide them all first or those of
// earlier types would stay visible.
void CLevel_Delay_Dlg::PlacePosition(int type, int channel)
{
    DelayField& field = m_DelayFields[static_cast<size_t>(channel)];
    // Cleared before the lookup, so a channel without a place ends up with null pointers and later
    // code can test pSpin.
    field = {};
    const SpeakerPlace* place = SpeakerPlaceOfType(type);
    if (!place) return;
    const size_t k = static_cast<size_t>(place->delayPosition);
    // The tag lets OnPositionButton and OnFieldFocused get from the spin back to the channel.
    m_spinDelay[k]->SetChannelTag(channel);
    m_editDelay[k]->ShowWindow(CNumEdit::SW_SHOW);
    // The button is used untested, so each type for which SpeakerPlaceOfType finds a place also
    // needs an id in LevelPagePositionButton.
    CBtnPng* button = PngButton(LevelPagePositionButton(type));
    button->show();
    field = {m_editDelay[k], m_spinDelay[k], nullptr, button};
    if (type >= 19 && type <= 21) {
        const int centre[4] = {6053, 6007, 6052, 6006};
        // Puts the centre controls back on the rectangles taken in SetupControls. The even entries
        // suffice because each odd one holds the same rectangle.
        for (int n = 0; n < 4; ++n) Control(centre[n])->setGeometry(m_CentrePlaces[static_cast<size_t>(2 * n)]);
    }
}

// Reloads the whole page from the settings and the model. Without m_pData the levels show 0 and
// the output switches are off. Visibility is rebuilt each time by showing everything first and
// then hiding what has no use, so the order of the steps below matters.
void CLevel_Delay_Dlg::RefreshPage()
{
    const int volume = MasterVolume();
    m_spinMaster->SetPos(volume);
    m_sliderMaster->SetValue(volume);
    m_btnMasterOn->SetCheck(g_DeviceSettings[kDevMasterOn] != 0);
    m_stConnectors->setVisible(g_LRLinkActive != 0);
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        const int level = m_pData ? m_pData->GetMusic(i)->GetLevel() : 0;
        m_spinInputLevel[s]->SetPos(level);
        m_sliderInputLevel[s]->SetValue(level);
        m_editInputLevel[s]->SetEnabled(true);
        m_sliderInputLevel[s]->Enable(true);
    }
    ShowInputColumnsByMode();
    // The selected input is shown on every refresh too: after a full read no other message may
    // come that would check its button.
    CheckInputButton(g_CurInput);
    // Forgets the current channel without unmarking it; the loop over the position buttons further
    // down clears every mark.
    m_nCurChannel = -1;
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        const CKTV_OutData* output = m_pData ? m_pData->GetOutput(i) : nullptr;
        const int level = output ? output->GetLevel() : 0;
        m_spinOutputLevel[s]->SetPos(level);
        m_sliderOutputLevel[s]->SetValue(level);
        m_editOutputLevel[s]->ShowWindow(CNumEdit::SW_SHOW);
        m_sliderOutputLevel[s]->show();
        m_btnOutputOn[s]->show();
        m_btnOutputOn[s]->SetCheck(output && output->GetOn());
        m_btnOutputPolarity[s]->show();
        m_btnOutputPolarity[s]->SetCheck(output && output->GetPolarity());
        SkinTypeLabel(i);
    }
    // Must follow the loop above, which shows all six columns: this call hides the ones without a
    // speaker type but does not show them again.
    ShowOutputColumns();
    // Fields and buttons of the previous speaker types are hidden here, before PlacePosition shows
    // the current ones.
    for (CNumEdit* edit : m_editDelay) edit->ShowWindow(CNumEdit::SW_HIDE);
    for (CBtnPng* button : m_btnPosition) {
        button->hide();
        button->SetCheck(false);
    }
    for (int i = 0; i < 6; ++i) {
        PlacePosition(TypeOfChannel(i), i);
        const DelayField& field = m_DelayFields[static_cast<size_t>(i)];
        if (field.pSpin && m_pData) field.pSpin->SetPos(m_pData->GetOutput(i)->GetDelay());
    }
    // Needs the m_DelayFields entries that the loop above has just filled.
    RefreshDelayLinkButtons();
    SetDelayUnit(g_DelayUnit);
}

// The label pictures are consecutive from type 0, and types above 24 share the last one: type 30
// uses the picture of 24.
void CLevel_Delay_Dlg::SkinTypeLabel(int channel)
{
    const unsigned type = static_cast<unsigned>(std::min(TypeOfChannel(channel), 24));
    const unsigned id = (g_bChinese ? kTypeLabelCn : kTypeLabelEn) + type;
    m_btnTypeLabel[static_cast<size_t>(channel)]->SetDisabledBitmaps(id, id);
}

// Affects only the fifth and sixth inputs: mode 0 shows both, mode 1 only the fifth, mode 2
// neither. Any other mode leaves them as they are.
void CLevel_Delay_Dlg::ShowInputColumnsByMode()
{
    if (g_InputMode < 0 || g_InputMode > 2) return;
    const bool shown[2] = {g_InputMode == 0 || g_InputMode == 1, g_InputMode == 0};
    for (int n = 0; n < 2; ++n) {
        const size_t s = static_cast<size_t>(4 + n);
        m_sliderInputLevel[s]->setVisible(shown[n]);
        m_editInputLevel[s]->ShowWindow(shown[n] ? CNumEdit::SW_SHOW : CNumEdit::SW_HIDE);
        m_btnInput[s]->setVisible(shown[n]);
    }
}

// An output with a speaker type shows its lamp, one without shows the no-speaker picture instead
// and loses its other controls. Controls of a typed output are not shown here, as RefreshPage has
// done that already.
void CLevel_Delay_Dlg::ShowOutputColumns()
{
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        const bool typed = TypeOfChannel(i) != 0;
        m_Lamps[s]->setVisible(typed);
        m_btnNoSpeaker[s]->setVisible(!typed);
        if (typed) continue;
        m_editOutputLevel[s]->ShowWindow(CNumEdit::SW_HIDE);
        m_sliderOutputLevel[s]->hide();
        m_btnOutputOn[s]->hide();
        m_btnOutputPolarity[s]->hide();
    }
}

// Hides the inputs the mode does not offer and moves the rest together to close the gaps. In mode
// 0 inputs 0 and 2 disappear, and inputs 1, 3, 4 and 5 take places 0, 1, 2 and 3. A mode above 3
// changes nothing.
void CLevel_Delay_Dlg::LayoutInputColumns()
{
    // By byte 1 of the input settings: the hidden columns and the place each shown column takes.
    struct Arrangement {
        int hidden[2];
        int place[6];  // -1: the column keeps its place or stays hidden
    };
    static const Arrangement kArrangements[4] = {
        {{0, 2}, {-1, 0, -1, 1, 2, 3}},
        {{0, -1}, {-1, 0, 1, 2, 3, 4}},
        {{2, -1}, {-1, 1, -1, 2, 3, 4}},
        {{-1, -1}, {0, 1, 2, 3, 4, 5}},
    };
    const int mode = g_InputSettings[kInputMode];
    if (mode > 3) return;
    const Arrangement& a = kArrangements[mode];
    for (int c = 0; c < 6; ++c) {
        const size_t s = static_cast<size_t>(c);
        const bool hidden = c == a.hidden[0] || c == a.hidden[1];
        m_sliderInputLevel[s]->setVisible(!hidden);
        m_editInputLevel[s]->ShowWindow(hidden ? CNumEdit::SW_HIDE : CNumEdit::SW_SHOW);
        m_btnInput[s]->setVisible(!hidden);
        // Input 0 can have -1 while shown, because no arrangement ever moves it away from place 0.
        if (hidden || a.place[c] < 0) continue;
        const ColumnPlace& place = m_ColumnPlaces[static_cast<size_t>(a.place[c])];
        m_sliderInputLevel[s]->setGeometry(place.slider);
        m_editInputLevel[s]->setGeometry(place.field);
        // The button is only moved, not resized, so the wide sixth button keeps its width in a
        // narrower button's place.
        m_btnInput[s]->move(place.button.topLeft());
    }
}

// Brings the input buttons in line with the settings in one go: places, pictures, then the check
// on the current input.
void CLevel_Delay_Dlg::RefreshInputLayout()
{
    LayoutInputColumns();
    SkinInputButtons();
    CheckInputButton(g_CurInput);
}

void CLevel_Delay_Dlg::RefreshDelayLinkButtons()
{
    RefreshDelayLinkLooks(m_DelayFields, m_editDelay, [this](int id) { return PngButton(id); });
}

void CLevel_Delay_Dlg::SetDelayFieldsLinked(SpeakerGroupId group, bool on)
{
    ::SetDelayFieldsLinked(m_DelayFields, group, on);
}

void CLevel_Delay_Dlg::SetDelayUnit(int unit)
{
    ApplyDelayUnit(unit, m_btnUnit, m_editDelay);
}

// Can be called again whenever g_bChinese changes. It replaces the pictures that carry text and
// refreshes the off wording in the fields; values and checks are left alone.
void CLevel_Delay_Dlg::ApplyLanguage()
{
    const bool cn = g_bChinese != 0;
    m_editMaster->RelabelOff();
    for (CNumEdit* edit : m_editInputLevel) edit->RelabelOff();
    SkinInputButtons();
    const unsigned master = cn ? kMasterOnCn : kMasterOnEn;
    m_btnMasterOn->SetBitmaps(master, master + 1, master + 2, master + 3, master + 4, master + 5);
    const auto& polarity = cn ? OutputPageFaces::kStripPolarityCn : OutputPageFaces::kStripPolarityEn;
    const int* disabled = cn ? OutputPageFaces::kStripPolarityDisabledCn : OutputPageFaces::kStripPolarityDisabledEn;
    for (int i = 0; i < 6; ++i) {
        const size_t s = static_cast<size_t>(i);
        m_editOutputLevel[s]->RelabelOff();
        SkinTypeLabel(i);
        m_btnOutputPolarity[s]->SetBitmaps(polarity[0], polarity[1], polarity[2], polarity[3], polarity[4],
                                           polarity[5]);
        m_btnOutputPolarity[s]->SetDisabledBitmaps(disabled[0], disabled[1]);
    }
    const unsigned unit = cn ? kUnitCn : kUnitEn;
    for (unsigned u = 0; u < 3; ++u) {
        // Each unit has three pictures in a row, so the second unit starts at offset 3. The last
        // of the three also serves for the checked states.
        const unsigned first = unit + 3 * u;
        m_btnUnit[u]->SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
    }
    for (CNumEdit* edit : m_editDelay) edit->RelabelOff();
    // The background picture depends on the language too and is chosen in paintEvent, so the page
    // has to be repainted.
    update();
}

void CLevel_Delay_Dlg::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    DrawExposed(p, event->region(), SkinStore::Instance().Image(g_bChinese ? kBackgroundCn : kBackgroundEn));
}

// Handles the keys that move or drop the focus. Enter and Tab are accepted even when no number
// field has the focus, and then do nothing.
void CLevel_Delay_Dlg::keyPressEvent(QKeyEvent* event)
{
    auto* field = qobject_cast<CNumEdit*>(QApplication::focusWidget());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // Enter moves on like Tab, and Tab in a field moves along the page's ring.
        if (field) PostMessage(Port(), WM_EDIT_NAVIGATE, static_cast<uintptr_t>(field->ControlId()), VK_RIGHT);
        break;
    // The page takes the focus itself, which removes it from the field being edited.
    case Qt::Key_Escape: setFocus(); break;
    // Returns before accept, because the base class ignores the event and that lets it travel on
    // to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

intptr_t CLevel_Delay_Dlg::OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_EDIT_NAVIGATE: OnEditNavigate(static_cast<int>(wParam), static_cast<int>(lParam)); break;
    case WM_DELAY_SPIN_STEP: OnDelaySpinStep(static_cast<int>(wParam), static_cast<int>(lParam)); break;
    case WM_INPUT_SELECTED: OnInputSelected(wParam, lParam); break;
    case WM_DEVICE_INPUT_CHANGED: OnDeviceInputChanged(wParam, lParam); break;
    default: break;
    }
    return 0;
}

// Marking the channel being worked on.

void CLevel_Delay_Dlg::MarkPosition(int channel, bool marked)
{
    if (CBtnPng* button = PngButton(LevelPagePositionButton(TypeOfChannel(channel)))) button->SetCheck(marked);
}

// Moves the mark to channel c. Marks are first removed from the old channel and from the channels
// linked to it, which handlers may have marked as well. With c out of range, such as -1, only this
// removal takes place and m_nCurChannel keeps its number.
void CLevel_Delay_Dlg::SelectChannel(int c)
{
    if (m_nCurChannel >= 0 && m_nCurChannel < kChannelCount) {
        MarkPosition(m_nCurChannel, false);
        for (int j : LinkedChannelsOf(m_nCurChannel)) MarkPosition(j, false);
    }
    if (c < 0 || c >= kChannelCount) return;
    m_nCurChannel = c;
    MarkPosition(c);
}

// Leaves the marks alone when c is already current, so the marks of linked channels survive
// repeated changes on one channel.
void CLevel_Delay_Dlg::ChangeChannel(int c)
{
    if (c != m_nCurChannel) SelectChannel(c);
}

// Levels and switches.

void CLevel_Delay_Dlg::SetMasterVolume(int volume)
{
    if (StoreMasterVolume(volume)) m_btnMasterOn->SetCheck(true);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

void CLevel_Delay_Dlg::OnMasterVolume()
{
    const int v = m_spinMaster->GetPos();
    if (v != MasterVolume()) {
        SetMasterVolume(v);
        m_sliderMaster->SetValue(v);
    }
    SelectChannel(-1);
}

void CLevel_Delay_Dlg::OnMasterOn()
{
    // The click handlers of the switches compute the new state and set it themselves. This relies
    // on a click leaving GetCheck as it was.
    const bool on = !m_btnMasterOn->GetCheck();
    StoreMasterOn(on);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
    m_btnMasterOn->SetCheck(on);
    SelectChannel(-1);
}

void CLevel_Delay_Dlg::OnInputLevel(int i)
{
    const size_t s = static_cast<size_t>(i);
    const int v = m_spinInputLevel[s]->GetPos();
    // The model is written only on a real change, while the slider follows the spin in any case,
    // also without m_pData.
    if (m_pData && v != m_pData->GetMusic(i)->GetLevel()) m_pData->GetMusic(i)->SetLevel(v);
    m_sliderInputLevel[s]->SetValue(v);
    SelectChannel(-1);
}

// Uses m_pData untested, so callers must have checked it. A true result means the switch has to be
// shown as on.
void CLevel_Delay_Dlg::SetOutputLevel(int i, int level)
{
    if (m_pData->GetOutput(i)->SetLevelSwitchingOn(level)) m_btnOutputOn[static_cast<size_t>(i)]->SetCheck(true);
}

void CLevel_Delay_Dlg::OnOutputLevel(int i)
{
    const size_t s = static_cast<size_t>(i);
    const int v = m_spinOutputLevel[s]->GetPos();
    if (m_pData && v != m_pData->GetOutput(i)->GetLevel()) {
        SetOutputLevel(i, v);
        m_sliderOutputLevel[s]->SetValue(v);
    }
    RefreshLinkedLevels(i);
    ChangeChannel(i);
}

// Shows the linked channels' levels as the model now holds them, instead of copying the level of
// channel i, and marks their positions. It must therefore run after the model has been written.
void CLevel_Delay_Dlg::RefreshLinkedLevels(int i)
{
    if (!m_pData) return;
    for (int j : LinkedChannelsOf(i)) {
        const int level = m_pData->GetOutput(j)->GetLevel();
        m_spinOutputLevel[static_cast<size_t>(j)]->SetPos(level);
        m_sliderOutputLevel[static_cast<size_t>(j)]->SetValue(level);
        MarkPosition(j);
    }
}

void CLevel_Delay_Dlg::OnOutputOn(int i)
{
    const bool on = !m_btnOutputOn[static_cast<size_t>(i)]->GetCheck();
    if (m_pData) m_pData->GetOutput(i)->SetOn(on ? 1 : 0);
    m_btnOutputOn[static_cast<size_t>(i)]->SetCheck(on);
    SelectChannel(i);
}

void CLevel_Delay_Dlg::OnOutputPolarity(int i)
{
    const bool inverted = !m_btnOutputPolarity[static_cast<size_t>(i)]->GetCheck();
    if (m_pData) m_pData->GetOutput(i)->SetPolarity(inverted ? 1 : 0);
    m_btnOutputPolarity[static_cast<size_t>(i)]->SetCheck(inverted);
    SelectChannel(i);
}

// Gives the linked channels the on state that the model holds for this channel. A nonzero flag
// leaves out the position marks.
void CLevel_Delay_Dlg::CopyOnToLinked(int channel, int flag)
{
    if (!m_pData || channel < 0 || channel >= kChannelCount) return;
    const int on = m_pData->GetOutput(channel)->GetOn();
    for (int j : LinkedChannelsOf(channel)) {
        m_pData->GetOutput(j)->SetOn(on);
        m_btnOutputOn[static_cast<size_t>(j)]->SetCheck(on != 0);
        if (!flag) MarkPosition(j);
    }
}

void CLevel_Delay_Dlg::FocusMasterIfNoEdit()
{
    if (qobject_cast<CNumEdit*>(QApplication::focusWidget())) return;
    m_editMaster->setFocus();
    SelectChannel(-1);
}

// The counterpart of the spin handlers: here the slider is the source and the spin follows. The id
// minus each group's base gives the column, and a result outside 0 to 5 means the id belongs to
// another group.
void CLevel_Delay_Dlg::OnSliderMoving(int sliderId)
{
    if (sliderId == IDC_MASTER_SLIDER) {
        const int v = m_sliderMaster->GetValue();
        if (v != MasterVolume()) {
            SetMasterVolume(v);
            m_spinMaster->SetPos(v);
        }
        SelectChannel(-1);
        return;
    }
    const int i = sliderId - IDC_INPUT_SLIDER;
    if (i >= 0 && i < 6) {
        const int v = m_sliderInputLevel[static_cast<size_t>(i)]->GetValue();
        if (m_pData && v != m_pData->GetMusic(i)->GetLevel()) {
            m_pData->GetMusic(i)->SetLevel(v);
            m_spinInputLevel[static_cast<size_t>(i)]->SetPos(v);
        }
        SelectChannel(-1);
        return;
    }
    const int o = sliderId - IDC_OUTPUT_SLIDER;
    if (o >= 0 && o < 6) {
        const int v = m_sliderOutputLevel[static_cast<size_t>(o)]->GetValue();
        // Dragging that yields the stored level again writes nothing, but the linked columns and
        // the mark are still brought up to date.
        if (m_pData && v != m_pData->GetOutput(o)->GetLevel()) {
            SetOutputLevel(o, v);
            m_spinOutputLevel[static_cast<size_t>(o)]->SetPos(v);
        }
        RefreshLinkedLevels(o);
        ChangeChannel(o);
    }
}

void CLevel_Delay_Dlg::OnSliderMoved(int sliderId)
{
    // The final position goes through the same path as a movement, so it is stored even if no
    // movement was reported just before.
    OnSliderMoving(sliderId);
    CNumEdit* field = nullptr;
    if (sliderId == IDC_MASTER_SLIDER) field = m_editMaster;
    // The column is found from the number alone: the field ids of inputs and outputs must stay 20
    // below their slider ids.
    if (sliderId >= IDC_INPUT_SLIDER && sliderId < IDC_INPUT_SLIDER + 6) field = Edit(sliderId - 20);
    if (sliderId >= IDC_OUTPUT_SLIDER && sliderId < IDC_OUTPUT_SLIDER + 6) field = Edit(sliderId - 20);
    if (field) field->setFocus();
}

// Delays.

void CLevel_Delay_Dlg::OnDelayPosition(int k)
{
    const int c = ChannelOfDelaySpin(m_DelayFields, m_spinDelay[static_cast<size_t>(k)]);
    // A position that no channel currently uses gives a negative channel, and its event is
    // dropped.
    if (c < 0) return;
    CommitChannelDelay(c);
    SelectChannel(c);
}

void CLevel_Delay_Dlg::CommitChannelDelay(int c)
{
    const DelayField& field = m_DelayFields[static_cast<size_t>(c)];
    // Calls the free function of the same name, which takes the model as well. Without a model or
    // a bound spin nothing is stored.
    if (m_pData && field.pSpin) ::CommitChannelDelay(*m_pData, c, field.pSpin->GetPos());
}

// Steps a delay together with its linked channels. StepLinkedDelays returns pairs of channel and
// new delay, and each spin is set from its pair, so members of a group may end on different
// values.
void CLevel_Delay_Dlg::OnDelaySpinStep(int spinId, int delta)
{
    if (!m_pData || spinId < IDC_DELAY_SPIN || spinId >= IDC_DELAY_SPIN + 15) return;
    CNumSpin* spin = Spin(spinId);
    const int c = ChannelOfDelaySpin(m_DelayFields, spin);
    if (c < 0) return;
    for (const SteppedDelay& step : StepLinkedDelays(*m_pData, c, delta, spin->GetBuddyMode()))
        if (CNumSpin* member = m_DelayFields[static_cast<size_t>(step.channel)].pSpin) member->SetPos(step.delay);
}

void CLevel_Delay_Dlg::OnDelayUnit(int unit)
{
    // Only a click that DelayUnitClickApplies accepts changes the unit, but the mark is cleared
    // either way.
    if (DelayUnitClickApplies(unit)) SetDelayUnit(unit);
    SelectChannel(-1);
}

void CLevel_Delay_Dlg::OnDelayLink(SpeakerGroupId group)
{
    ToggleDelayLink(m_DelayFields, group, [this](int id) { return PngButton(id); });
    SelectChannel(-1);
}

void CLevel_Delay_Dlg::OnPositionButton(CBtnPng* button)
{
    for (const DelayField& field : m_DelayFields) {
        // Searching m_DelayFields limits the click to buttons bound to a channel; the spin test
        // guards the tag read that follows.
        if (field.pPositionButton != button || !field.pSpin) continue;
        SelectChannel(field.pSpin->GetChannelTag());
        field.pEdit->setFocus();
    }
}

// Pointing at an output's on or polarity switch is enough to select that channel and give the
// switch the focus.
void CLevel_Delay_Dlg::OnCtrlHover(int controlId)
{
    for (int i = 0; i < 6; ++i) {
        if (controlId != IDC_OUTPUT_ON + i && controlId != IDC_OUTPUT_POLARITY + i) continue;
        SelectChannel(i);
        Control(controlId)->setFocus();
    }
}

// The arrow-key ring.

bool CLevel_Delay_Dlg::IsRingEntryUsable(int id) const
{
    const CNumEdit* edit = Edit(id);
    return edit && edit->IsShown();
}

// Moves the focus one usable field to the left or right. A field that is not in the ring counts as
// entry 0, the master. A negative index means there is nowhere to go, and the focus stays put.
void CLevel_Delay_Dlg::OnEditNavigate(int fieldId, int key)
{
    if (key != VK_LEFT && key != VK_RIGHT) return;
    const auto found = std::find(m_NavRing.begin(), m_NavRing.end(), fieldId);
    const int r = found == m_NavRing.end() ? 0 : static_cast<int>(found - m_NavRing.begin());
    const auto usable = [this](int id) { return IsRingEntryUsable(id); };
    const int next = key == VK_LEFT ? RingIndexLeft(m_NavRing, r, usable) : RingIndexRight(m_NavRing, r, usable);
    if (next >= 0) FocusField(next);
}

void CLevel_Delay_Dlg::FocusField(int index)
{
    const int id = m_NavRing[static_cast<size_t>(index)];
    // The field is used untested because OnEditNavigate passes only an index that
    // IsRingEntryUsable has accepted.
    Edit(id)->setFocus(Qt::TabFocusReason);
    OnFieldFocused(id);
}

void CLevel_Delay_Dlg::OnFieldFocused(int id)
{
    const int c = id - IDC_OUTPUT_EDIT;
    if (c >= 0 && c < 6) {
        RefreshLinkedLevels(c);
        ChangeChannel(c);
        // ChangeChannel skips a channel that is still current, and SelectChannel(-1) removes marks
        // without resetting m_nCurChannel. Marking again here restores the check in that case.
        MarkPosition(c);
        return;
    }
    const int k = id - IDC_DELAY_EDIT;
    if (k >= 0 && k < 15) {
        SelectChannel(m_spinDelay[static_cast<size_t>(k)]->GetChannelTag());
        return;
    }
    SelectChannel(-1);
}

// The lamps.

void CLevel_Delay_Dlg::UpdateLevelLamps()
{
    for (int i = 0; i < 6; ++i)
        m_Lamps[static_cast<size_t>(i)]->SetLevel(static_cast<uint8_t>(g_DeviceStatus[static_cast<size_t>(6 + i)]));
}

void CLevel_Delay_Dlg::ClearLevelLamps()
{
    for (CSLamp* lamp : m_Lamps) lamp->Clear();
}

// Input selection.

void CLevel_Delay_Dlg::CheckInputButton(int input)
{
    for (int i = 0; i < 6; ++i) m_btnInput[static_cast<size_t>(i)]->SetCheck(i == input);
}

// The pictures of each state are consecutive by input. While the alternative-look setting is
// nonzero, the checked button uses the device picture instead of the pressed one, so this must run
// again whenever that setting changes.
void CLevel_Delay_Dlg::SkinInputButtons()
{
    const bool cn = g_bChinese != 0;
    const bool device = g_DeviceSettings[kDevAltInputLook] != 0;
    for (int i = 0; i < 6; ++i) {
        const unsigned normal = (cn ? kInputCn : kInputEn) + i, hover = (cn ? kInputHoverCn : kInputHoverEn) + i;
        const unsigned pressed = (cn ? kInputCheckedCn : kInputCheckedEn) + i;
        const unsigned checked = device ? (cn ? kInputDeviceCn : kInputDeviceEn) + i : pressed;
        m_btnInput[static_cast<size_t>(i)]->SetBitmaps(normal, hover, pressed, checked, checked, checked);
    }
}

// Does nothing when ClearAltInputLook reports no change, which avoids sending the settings and
// reloading pictures on every click.
void CLevel_Delay_Dlg::ClearDeviceInputFlag()
{
    if (!ClearAltInputLook()) return;
    if (m_pView) m_pView->SendSystemRecord(SYS_DEVICE_SETTINGS, 0);
    SkinInputButtons();
}

void CLevel_Delay_Dlg::OnInputButton(int i)
{
    // Both values are taken before the steps below can change them, because the receiver compares
    // them with the current ones to see what to redraw, as OnInputSelected does on this page.
    const uintptr_t flag = g_DeviceSettings[kDevAltInputLook];
    const intptr_t before = g_CurInput;
    if (m_pView) m_pView->PostInputSelectedToInputPage(flag, before);
    ClearDeviceInputFlag();
    // Clicking the input that is already current only clears the alternative look; nothing is
    // stored or sent for the input itself.
    if (i != g_CurInput) {
        CheckInputButton(i);
        StoreSelectedInput(i);
        if (m_pView) {
            m_pView->ValidateInputSource(i, g_InputMode);
            // Sent after storing and validating, so the record goes out once both have been done.
            m_pView->SendSystemRecord(SYS_INPUT_SETTINGS, 0);
        }
    }
    SelectChannel(-1);
}

// Reacts only when the reported input already equals g_CurInput, so the sender must update that
// variable before the message is handled.
void CLevel_Delay_Dlg::OnDeviceInputChanged(uintptr_t, intptr_t input)
{
    if (input == g_CurInput) CheckInputButton(g_CurInput);
}

// Receives the values from before a selection and redraws only what differs from them now:
// pictures for a changed look, checks for a changed input.
void CLevel_Delay_Dlg::OnInputSelected(uintptr_t deviceFlagBefore, intptr_t inputBefore)
{
    if (deviceFlagBefore != g_DeviceSettings[kDevAltInputLook]) SkinInputButtons();
    if (inputBefore != g_CurInput) CheckInputButton(g_CurInput);
}
