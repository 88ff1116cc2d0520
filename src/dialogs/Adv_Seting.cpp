/*
 * Shows and edits mixer, input, limiter, network and display settings whose values live outside
 * the dialog, in global setting arrays and the channel model. The constructor only creates and
 * connects the controls; OnInitDialog must follow before use, because it sets formats and ranges
 * and loads the first values. Apart from the port, a numeric field is an edit paired with a hidden
 * spin that gives the value, and both lead to one handler that writes it to its store. The limiter
 * fields belong to the output chosen in the channel list, so SelectChannel reloads them.
 */
#include "dialogs/Adv_Seting.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "controls/BitButton.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumLimiterField.h"
#include "controls/NumSpin.h"
#include "controls/VirtualKeys.h"
#include "link/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerTypeTexts.h"
#include "model/SystemRecords.h"
#include "pages/rules/DynamicsRules.h"
#include "platform/NetAddress.h"
#include "res/AdvSetingFaces.h"
#include "res/DialogStyle.h"
#include "res/UiResources.h"
#include "ui/ViewActions.h"

// Points to the dialog that last ran OnInitDialog, and is null before that and after that dialog
// is destroyed.
CAdv_Seting* g_pAdvSetingDlg = nullptr;

namespace {

constexpr QSize kDialogSize{870, 330};

// PlaceControl finds each control's rectangle here by its id, so a new control needs an entry. The
// labels in kLabels are placed separately and must be moved along with their fields.
const ControlPlace kLayout[] = {
    {CAdv_Seting::IDC_SOURCE_BUTTON, {60, 30, 100, 22}},  {CAdv_Seting::IDC_MIX_THRESHOLD, {100, 60, 70, 20}},
    {CAdv_Seting::IDC_ATTENUATION, {100, 82, 70, 20}},    {CAdv_Seting::IDC_MIX_RELEASE, {100, 104, 70, 20}},
    {CAdv_Seting::IDC_GROUP_DELAY, {100, 152, 70, 20}},   {CAdv_Seting::IDC_NOISE, {100, 174, 70, 20}},
    {CAdv_Seting::IDC_ADDRESS, {60, 222, 120, 20}},       {CAdv_Seting::IDC_PORT, {60, 246, 70, 20}},
    {CAdv_Seting::IDC_WIFI_DEFAULTS, {14, 278, 84, 24}},  {CAdv_Seting::IDC_APPLY, {104, 278, 76, 24}},
    {CAdv_Seting::IDC_LIST, {210, 30, 234, 134}},         {CAdv_Seting::IDC_CURVE, {452, 30, 200, 134}},
    {CAdv_Seting::IDC_LIM_ATTACK, {270, 176, 70, 20}},    {CAdv_Seting::IDC_LIM_RELEASE, {400, 176, 70, 20}},
    {CAdv_Seting::IDC_LIM_THRESHOLD, {270, 200, 70, 20}}, {CAdv_Seting::IDC_LIM_LEVEL, {400, 200, 70, 20}},
    {CAdv_Seting::IDC_EQ_OPTION, {210, 246, 84, 24}},     {CAdv_Seting::IDC_DESCRIPTION, {300, 250, 356, 56}},
    {CAdv_Seting::IDC_CLOSE, {770, 282, 80, 26}},         {CAdv_Seting::IDC_SOURCE_COMBO, {676, 282, 88, 26}},
};

// The frames the background draws, with the labels of their fields.
struct Frame {
    QRect rect;
    TextPair caption;
};
// Each rectangle includes the title: paintEvent starts the box 8 pixels lower, so the first frame,
// with top 8, has its border at y = 16 and its title from 8 to 24.
const Frame kFrames[] = {
    {{6, 8, 188, 124}, {"Mixer", "混音"}},
    {{6, 138, 188, 64}, {"Input Option", "输入选项"}},
    {{6, 208, 188, 104}, {"Network", "网络"}},
    {{200, 8, 462, 218}, {"Output Level Limit", "输出限幅"}},
    {{200, 232, 462, 80}, {"EQ Curve of auxiliary display", "辅助显示EQ曲线"}},
};
struct Label {
    QPoint at;
    TextPair text;
};
// The points are text baselines, 14 pixels below the top of the field they name: the threshold
// field at y = 60 has its label at y = 74.
const Label kLabels[] = {
    {{14, 74}, {"Threshold", "门限"}},      {{14, 96}, {"Attenuation", "衰减"}}, {{14, 118}, {"Release", "释放"}},
    {{14, 166}, {"Group Delay", "群延时"}}, {{14, 188}, {"Noise", "噪声门限"}},  {{14, 236}, {"IP", "地址"}},
    {{14, 260}, {"Port", "端口"}},          {{210, 190}, {"Attack", "启动"}},    {{350, 190}, {"Release", "释放"}},
    {{210, 214}, {"Threshold", "门限"}},    {{350, 214}, {"Level", "电平"}},
};

constexpr TextPair kCaption{"Advanced Setting", "高级"};
constexpr TextPair kEditMark{"Edit", "编辑"};
constexpr TextPair kLinkMark{"Link", "联调"};
constexpr TextPair kColumns[] = {{"Channel", "通道"}, {"Channel Map", "通道设置"}, {"Edit", "编辑"}, {"", ""}};
// Wider than the template's 45, 90, 30, 30 so that the titles and type names fit the fonts.
constexpr int kColumnWidths[] = {56, 112, 36, 26};
constexpr TextPair kDescription{"Description:\n        Set the output echo sites also show whether EQ response curve.",
                                "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。"};
// The grey is both the list background and the colour that clears a link mark, so the two stay the
// same by using one constant.
const QColor kListGrey{128, 128, 128};
const QColor kLinkRed{255, 0, 0};

// Enter and Tab walk this ring.
constexpr int kRing[] = {CAdv_Seting::IDC_MIX_THRESHOLD, CAdv_Seting::IDC_ATTENUATION, CAdv_Seting::IDC_MIX_RELEASE,
                         CAdv_Seting::IDC_GROUP_DELAY,   CAdv_Seting::IDC_NOISE,       CAdv_Seting::IDC_PORT,
                         CAdv_Seting::IDC_LIM_ATTACK,    CAdv_Seting::IDC_LIM_RELEASE, CAdv_Seting::IDC_LIM_THRESHOLD,
                         CAdv_Seting::IDC_LIM_LEVEL};

// The texts are UTF-8 literals, so they need this decoding for the Chinese wording to come out
// right.
QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// Apply of the network endpoint: a dotted IPv4 address and a port 1..65535, both taken or neither.
bool ApplyNetworkEndpoint(const QString& address, const QString& port)
{
    // Both values are parsed before either is stored, so a bad port cannot leave a new address
    // behind with the old port.
    const std::optional<int> portValue = ParsePort(port.toStdString());
    if (!portValue || !ParseIpv4(address.toStdString())) return false;
    return SetDeviceIp(address.toStdString()) && SetDevicePort(*portValue);
}

}  // namespace

void CAdv_ComBox::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called for the left button, so the combo box never drops its own list
    // on a click; the source menu opens in its place.
    if (event->button() == Qt::LeftButton)
        emit SourceClicked();
    else
        QComboBox::mousePressEvent(event);
}

CAdv_Seting::CAdv_Seting(QWidget* parent) : QDialog(parent)
{
    SetUpDialog(*this, kDialogSize);
    // Lets a click on the background move focus to the dialog and so out of the field being
    // edited.
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
}

CAdv_Seting::~CAdv_Seting()
{
    // The test keeps an older dialog from clearing the pointer when a newer one has already taken
    // it over.
    if (g_pAdvSetingDlg == this) g_pAdvSetingDlg = nullptr;
}

std::span<const ControlPlace> CAdv_Seting::Layout()
{
    return kLayout;
}

// Makes an edit at its place in the layout and a hidden spin bound to it as its buddy. Both send
// Command to the same handler, which reads the spin, so typing and stepping end in the same code.
// The pair is stored under the edit's id, the key that Edit() and Spin() look up.
CNumEdit* CAdv_Seting::AddField(int editId, int spinId, void (CAdv_Seting::*handler)())
{
    auto* edit = PlaceControl(new CNumEdit(editId, this), kLayout, editId);
    auto* spin = new CNumSpin(spinId, this);
    spin->hide();
    spin->SetBuddy(edit);
    m_Fields[editId] = {edit, spin};
    connect(edit, &CNumEdit::Command, this, [this, handler] { (this->*handler)(); });
    connect(spin, &CNumSpin::Command, this, [this, handler] { (this->*handler)(); });
    return edit;
}

void CAdv_Seting::CreateControls()
{
    PlaceControl(new CBitButton(IDC_SOURCE_BUTTON, this), kLayout, IDC_SOURCE_BUTTON);
    AddField(IDC_MIX_THRESHOLD, IDC_MIX_THRESHOLD_SPIN, &CAdv_Seting::OnMixerThreshold);
    AddField(IDC_ATTENUATION, IDC_ATTENUATION_SPIN, &CAdv_Seting::OnAttenuation);
    AddField(IDC_MIX_RELEASE, IDC_MIX_RELEASE_SPIN, &CAdv_Seting::OnRelease);
    AddField(IDC_GROUP_DELAY, IDC_GROUP_DELAY_SPIN, &CAdv_Seting::OnGroupDelay);
    AddField(IDC_NOISE, IDC_NOISE_SPIN, &CAdv_Seting::OnNoiseThreshold);
    AddField(IDC_LIM_THRESHOLD, IDC_LIM_THRESHOLD_SPIN, &CAdv_Seting::OnLimiterThreshold);
    AddField(IDC_LIM_LEVEL, IDC_LIM_LEVEL_SPIN, &CAdv_Seting::OnLimiterLevel);
    AddField(IDC_LIM_ATTACK, IDC_LIM_ATTACK_SPIN, &CAdv_Seting::OnLimiterAttack);
    AddField(IDC_LIM_RELEASE, IDC_LIM_RELEASE_SPIN, &CAdv_Seting::OnLimiterRelease);
    m_pAddress = PlaceControl(new QLineEdit(this), kLayout, IDC_ADDRESS);
    m_pAddress->setMaxLength(15);
    m_pPort = PlaceControl(new CNumEdit(IDC_PORT, this), kLayout, IDC_PORT);
    m_pList = PlaceControl(new CListCtrlCl(IDC_LIST, this), kLayout, IDC_LIST);
    m_pCurve = PlaceControl(new CCOM_EXT_LIMStatic(IDC_CURVE, this), kLayout, IDC_CURVE);
    for (int id : {IDC_APPLY, IDC_WIFI_DEFAULTS, IDC_EQ_OPTION, IDC_CLOSE})
        PlaceControl(new CBitButton(id, this), kLayout, id);
    m_pDescription = PlaceControl(new CFontStatic(IDC_DESCRIPTION, this), kLayout, IDC_DESCRIPTION);
    m_pSourceCombo = PlaceControl(new CAdv_ComBox(this), kLayout, IDC_SOURCE_COMBO);

    // This has to come after the last button is created, since findChildren returns only those
    // that exist now.
    for (CBitButton* button : findChildren<CBitButton*>())
        connect(button, &CBitButton::CtrlHover, this, [this](unsigned, int id) { OnCtrlHover(id); });
    connect(Button(IDC_SOURCE_BUTTON), &QAbstractButton::clicked, this, [this] { BuildSourceMenu(); });
    connect(m_pSourceCombo, &CAdv_ComBox::SourceClicked, this, [this] { BuildSourceMenu(); });
    connect(m_pList, &CListCtrlCl::Clicked, this, [this](int row) { OnChannelListClick(row); });
    // textChanged also fires when the program sets the text, so OnAddressChanged has to filter out
    // the device's own address. The port uses textEdited, which fires for user input only.
    connect(m_pAddress, &QLineEdit::textChanged, this, [this] { OnAddressChanged(); });
    connect(m_pPort, &QLineEdit::textEdited, this, [this] { OnPortChange(); });
    connect(Button(IDC_APPLY), &QAbstractButton::clicked, this, [this] { OnApply(); });
    connect(Button(IDC_WIFI_DEFAULTS), &QAbstractButton::clicked, this, [this] { OnWifiDefaults(); });
    connect(Button(IDC_EQ_OPTION), &QAbstractButton::clicked, this, [this] { OnEqCurveOption(); });
    connect(Button(IDC_CLOSE), &QAbstractButton::clicked, this, &QDialog::reject);
}

// Looks through the paired fields first, then the single controls, and last the buttons; an id
// that none of them knows gives null. The port is found in the switch because it has no spin and
// so no entry in m_Fields.
QWidget* CAdv_Seting::Control(int id) const
{
    if (CNumEdit* edit = Edit(id)) return edit;
    switch (id) {
    case IDC_ADDRESS: return m_pAddress;
    case IDC_PORT: return m_pPort;
    case IDC_LIST: return m_pList;
    case IDC_CURVE: return m_pCurve;
    case IDC_DESCRIPTION: return m_pDescription;
    case IDC_SOURCE_COMBO: return m_pSourceCombo;
    default: return Button(id);
    }
}

CNumEdit* CAdv_Seting::Edit(int id) const
{
    const auto found = m_Fields.find(id);
    return found == m_Fields.end() ? nullptr : found->second.first;
}

CNumSpin* CAdv_Seting::Spin(int editId) const
{
    const auto found = m_Fields.find(editId);
    return found == m_Fields.end() ? nullptr : found->second.second;
}

// Searches the direct children on each call, so there is no table to keep up to date. It returns
// null for an unknown id, and callers that use the result at once rely on the button having been
// made in CreateControls.
CBitButton* CAdv_Seting::Button(int id) const
{
    for (CBitButton* b : findChildren<CBitButton*>(Qt::FindDirectChildrenOnly))
        if (b->ControlId() == id) return b;
    return nullptr;
}

// Sets up the controls once they exist, then loads the values. m_pData should be set before the
// call: the curve receives the pointer here, and without it the limiter fields are left unfilled.
// Formats and ranges come first because the loading at the end sets spin positions.
void CAdv_Seting::OnInitDialog()
{
    g_pAdvSetingDlg = this;
    struct FieldSetup {
        int id;
        int min, max;
        double step, offset;
        NumEditMode mode;
        const char* unit;
        int limit;
    };
    // Limiter threshold and level have the same range, step and offset because they show one
    // stored number in two units, and their handlers copy the position from one spin to the other
    // unchanged.
    const FieldSetup setups[] = {
        {IDC_MIX_THRESHOLD, 0, 120, 1, 120, NEM_DB_CLAMPED, nullptr, 8},
        {IDC_ATTENUATION, 0, 120, 1, 120, NEM_DB_CLAMPED, "dB", 8},
        {IDC_MIX_RELEASE, 2, 30, 1, 1, NEM_SCALED_INT, "s", 6},
        {IDC_GROUP_DELAY, 0, 100, 0.01, 100, NEM_HUNDREDTHS, "s", 6},
        {IDC_NOISE, 0, 100, 1, 120, NEM_DB_OFF_AT_ZERO, "dBu", 8},
        {IDC_LIM_THRESHOLD, 0, 420, 0.1, 30, NEM_DBU_OFF_AT_MAX, nullptr, 7},
        {IDC_LIM_LEVEL, 0, 420, 0.1, 30, NEM_VPP, nullptr, 7},
        {IDC_LIM_ATTACK, 0, 206, 0, 0, NEM_ATTACK_TIME, nullptr, 7},
        {IDC_LIM_RELEASE, ReleaseFieldValue(0), 5000, 0, 0, NEM_INTEGER_UNIT, "ms", 7},
    };
    for (const FieldSetup& s : setups) {
        CNumEdit* edit = Edit(s.id);
        // A null unit is turned into an empty string by hand, since building a std::string from a
        // null pointer is undefined.
        edit->SetMode(s.mode, s.unit ? std::string(s.unit) : std::string());
        // A step of 0 in the table means that the mode needs none, and the edit then keeps the
        // step and offset it already has.
        if (s.step > 0) {
            edit->SetStep(s.step);
            edit->SetOffset(s.offset);
        }
        Spin(s.id)->SetRange32(s.min, s.max);
        edit->LimitText(s.limit);
    }
    for (int id : {IDC_LIM_THRESHOLD, IDC_LIM_LEVEL, IDC_LIM_ATTACK, IDC_LIM_RELEASE}) Edit(id)->setFont(g_FontArial13);
    m_pPort->SetMode(NEM_SCALED_INT);
    m_pPort->SetStep(1);
    m_pPort->SetRange(1, 65535);
    m_pPort->LimitText(5);

    m_pList->SetGridLines(true);
    m_pList->SetRowHeight(18);
    m_pList->SetBkColor(kListGrey);
    m_pList->SetTextColor(QColor(255, 255, 255));
    m_pCurve->CalcLayout();
    m_pCurve->SetMode(CCOM_EXT_LIMStatic::kDrawMode);
    // The members own these adapters and the curve only gets bare pointers to them, so they must
    // stay alive for as long as the curve uses them.
    m_pThresholdField = std::make_unique<NumLimiterField>(*Spin(IDC_LIM_THRESHOLD), *Edit(IDC_LIM_THRESHOLD));
    m_pMirrorField = std::make_unique<NumLimiterField>(*Spin(IDC_LIM_LEVEL), *Edit(IDC_LIM_LEVEL));
    m_pCurve->AttachThresholdControls(m_pThresholdField.get());
    m_pCurve->AttachMirrorThresholdControls(m_pMirrorField.get());
    m_pCurve->SetChannelArray(m_pData);
    EnableWifiDefaultsButton(g_bOnline != 0);

    // Column 0 holds the channel name, 1 the speaker type, 2 the edit mark and 3 the link mark;
    // other methods address them by these numbers. The widths add up to 230 of the list's 234
    // pixels.
    for (int c = 0; c < 4; ++c)
        m_pList->InsertColumn(c, Text(kColumns[c]), CListCtrlCl::LVCFMT_CENTER, kColumnWidths[c]);
    for (int r = 0; r < kRows; ++r) m_pList->InsertItem(r, QStringLiteral("CH%1").arg(r + 1));
    m_pDescription->m_bMultiLine = true;
    m_pDescription->SetFontHeight(15);
    m_pDescription->SetLeftAlign(true);
    m_pDescription->SetTextColor(SkinColour::kTextGrey);
    m_pDescription->SetText(Text(kDescription));
    m_pSourceCombo->addItem(QString());

    // Starts on the first channel. The columns and rows above must exist by now, because this
    // writes the edit mark into a cell.
    SelectChannel(-1);
    ApplyLanguage();
    FillChannelMap();
    LoadValues();
}

// Picks the picture ids for the current language and gives them to the buttons. It stores nothing
// but the faces and the title, so it can be called again after g_bChinese changes.
void CAdv_Seting::ApplyLanguage()
{
    using namespace AdvSetingFaces;
    const bool cn = g_bChinese != 0;
    const unsigned* apply = cn ? kApplyCn : kApplyEn;
    Button(IDC_APPLY)->SetBitmaps(apply[0], apply[1], apply[2], apply[0], apply[1], apply[2]);
    Button(IDC_APPLY)->SetDisabledBitmaps(apply[3], apply[3]);
    const unsigned* wifi = cn ? kWifiCn : kWifiEn;
    Button(IDC_WIFI_DEFAULTS)->SetBitmaps(wifi[0], wifi[1], wifi[2]);
    Button(IDC_WIFI_DEFAULTS)->SetDisabledBitmaps(wifi[3], wifi[3]);
    const unsigned* option = cn ? kEqOptionCn : kEqOptionEn;
    Button(IDC_EQ_OPTION)->SetBitmaps(option[0], option[1], option[2], option[3], option[4], option[5]);
    const unsigned* close = cn ? kCloseCn : kCloseEn;
    Button(IDC_CLOSE)->SetBitmaps(close[0], close[1], close[2]);
    setWindowTitle(Text(kCaption));
    UpdateSourceButton();
}

void CAdv_Seting::LoadValues()
{
    UpdateSourceButton();
    Spin(IDC_MIX_THRESHOLD)->SetPos(g_InputSettings[5]);
    Spin(IDC_ATTENUATION)->SetPos(g_InputSettings[6]);
    Spin(IDC_MIX_RELEASE)->SetPos(g_InputSettings[7]);
    Spin(IDC_GROUP_DELAY)->SetPos(g_DeviceSettings[kDevGroupDelay]);
    Spin(IDC_NOISE)->SetPos(g_DeviceSettings[kDevNoiseThreshold]);
    ShowNetworkAddress();
    Button(IDC_EQ_OPTION)->SetCheck(g_LineSet != 0);
}

// Brings an open dialog in line with the global settings and returns the list to the first
// channel.
void CAdv_Seting::RefreshFromGlobals()
{
    UpdateSourceButton();
    EnableMixerThreshold();
    Spin(IDC_GROUP_DELAY)->SetPos(g_DeviceSettings[kDevGroupDelay]);
    Spin(IDC_MIX_THRESHOLD)->SetPos(g_InputSettings[5]);
    Spin(IDC_NOISE)->SetPos(g_DeviceSettings[kDevNoiseThreshold]);
    m_pAddress->setText(QString::fromStdString(GetDeviceIp()));
    m_nPort = GetDevicePort();
    m_pPort->SetValue(m_nPort);
    m_pList->SetSelectedRow(-1);
    // The marks are wiped from all rows here because SelectChannel(-1) does not remove those of
    // the earlier selection. SetCellBkColor takes the column first, while SetItemText takes the
    // row first.
    for (int r = 0; r < kRows; ++r) {
        m_pList->SetItemText(r, 2, QString());
        m_pList->SetItemText(r, 3, QString());
        m_pList->SetCellBkColor(3, r, kListGrey);
    }
    SelectChannel(-1);
    FillChannelMap();
}

void CAdv_Seting::EnableWifiDefaultsButton(bool enable)
{
    Button(IDC_WIFI_DEFAULTS)->setEnabled(enable);
}

void CAdv_Seting::ShowNetworkAddress()
{
    m_pAddress->setText(QString::fromStdString(GetDeviceIp()));
    // Disabled after the address is set, so that showing the stored endpoint leaves nothing to
    // apply. Later typing enables the button again.
    Button(IDC_APPLY)->setEnabled(false);
    m_nPort = GetDevicePort();
    m_pPort->SetValue(m_nPort);
    m_pPort->setText(QString::number(m_nPort));
}

void CAdv_Seting::UpdateSourceButton()
{
    // The source number is an offset into consecutive picture ids, so it is clamped first: a
    // number below 0 shows the first source, and one past the end shows the last.
    const int s = std::clamp(g_InputSources.current, 0, kInputSourceCount - 1);
    using namespace AdvSetingFaces;
    if (g_bChinese)
        Button(IDC_SOURCE_BUTTON)->SetBitmaps(kSourceCn + s, kSourceHoverCn + s, kSourceHoverCn + s);
    else
        Button(IDC_SOURCE_BUTTON)->SetBitmaps(kSourceEn + s, kSourceHoverEn + s, kSourceHoverEn + s);
}

// Builds the menu anew on each call, so its language and the allowed sources are current. The
// dialog keeps ownership, and the returned pointer is good only until the next call, which deletes
// the old menu.
QMenu* CAdv_Seting::BuildSourceMenu()
{
    m_pSourceMenu = std::make_unique<QMenu>();
    for (int s = 0; s < kInputSourceCount; ++s) {
        QAction* action = m_pSourceMenu->addAction(Text(kInputSourceTexts[s]));
        action->setEnabled(g_InputSources.allowed[s] != 0);
        connect(action, &QAction::triggered, this, [this, s] { SelectSource(s); });
    }
    // popup() returns at once, which is why the menu is held in a member and not on the stack.
    // With the dialog hidden the menu is built but not shown.
    if (isVisible()) {
        const QWidget* button = Button(IDC_SOURCE_BUTTON);
        m_pSourceMenu->popup(button->mapToGlobal(QPoint(0, button->height() + 2)));
    }
    return m_pSourceMenu.get();
}

// Takes a new source, stores it, and sends the record to the device through the view. Choosing the
// current source or a number out of range changes and sends nothing.
void CAdv_Seting::SelectSource(int source)
{
    if (source == g_InputSources.current || source < 0 || source >= kInputSourceCount) return;
    g_InputSources.current = source;
    // The off entry is stored as 255 and not as its place in the menu; the other sources are
    // stored under their own number.
    StoreSystemByte(g_InputSettings, kInputSource, source == kInputSourceOff ? 255 : source);
    UpdateSourceButton();
    if (m_pView) {
        m_pView->SendSystemRecord(SYS_INPUT_SETTINGS, 0);
        m_pView->RefreshInputSourceButton();
    }
}

// Moves the selection and loads that output's limiter. A negative row means a restart at channel 0
// without touching old link marks or setting new ones; a row past the end is ignored.
void CAdv_Seting::SelectChannel(int row)
{
    if (row >= kRows) return;  // the model has six outputs
    if (row < 0) {
        m_nSelectedRow = 0;
    } else {
        // SetLinkMarks works from m_nSelectedRow, so the old marks must go before the row changes
        // and the new ones come after. In the other order the rows linked to the former channel
        // would keep their marks.
        SetLinkMarks(false);
        m_nSelectedRow = row;
        SetLinkMarks(true);
    }
    m_pList->SetSelectedRow(m_nSelectedRow);
    m_pList->SetItemText(m_nSelectedRow, 2, Text(kEditMark));
    ShowChannelLimiter();
}

// Sets or clears the marks on the rows linked to the selected channel. Clearing also empties the
// selected row itself, even with linking off, because SelectChannel puts an edit mark there in
// either case.
void CAdv_Seting::SetLinkMarks(bool set)
{
    if (!set) {
        m_pList->SetItemText(m_nSelectedRow, 2, QString());
        m_pList->SetItemText(m_nSelectedRow, 3, QString());
    }
    if (!g_LRLinkActive) return;
    for (int j : LinkedChannelsOf(m_nSelectedRow)) {
        m_pList->SetItemText(j, 2, set ? Text(kEditMark) : QString());
        m_pList->SetItemText(j, 3, set ? Text(kLinkMark) : QString());
        m_pList->SetCellBkColor(3, j, set ? kLinkRed : kListGrey);
    }
}

void CAdv_Seting::ShowChannelLimiter()
{
    if (!m_pData) return;
    // The limiter handlers write through this pointer, so it has to change together with the
    // selected row. They do nothing while it is null.
    m_pOutput = m_pData->GetOutput(m_nSelectedRow);
    Spin(IDC_LIM_THRESHOLD)->SetPos(m_pOutput->GetLimiterThreshold());
    Spin(IDC_LIM_LEVEL)->SetPos(m_pOutput->GetLimiterThreshold());
    Spin(IDC_LIM_ATTACK)->SetPos(m_pOutput->GetLimiterAttack());
    // The model keeps the release as a code and the field shows it converted; OnLimiterRelease
    // turns it back with ReleaseCode.
    Spin(IDC_LIM_RELEASE)->SetPos(ReleaseFieldValue(m_pOutput->GetLimiterRelease()));
    m_pCurve->SelectChannel(m_nSelectedRow);
}

void CAdv_Seting::FillChannelMap()
{
    for (int c = 0; c < kRows; ++c) {
        // A channel type without a text gives null, and its cell is left blank.
        const TextPair* name = SpeakerTypeText(g_SpeakerMap.channelType[c]);
        m_pList->SetItemText(c, 1, name ? Text(*name) : QString());
    }
}

void CAdv_Seting::EnableMixerThreshold()
{
    const bool usable = g_DeviceSettings[kDevAltInputLook] != 0;
    Edit(IDC_MIX_THRESHOLD)->SetEnabled(usable);
    Edit(IDC_MIX_THRESHOLD)->setReadOnly(!usable);
}

void CAdv_Seting::HighlightsOff()
{
    Edit(IDC_LIM_THRESHOLD)->SetHighlight(false);
    Edit(IDC_LIM_LEVEL)->SetHighlight(false);
}

// Stores the spin position in the same byte that LoadValues reads, then marks the record as
// changed in the view. The attenuation and release handlers do likewise with bytes 6 and 7. The
// ranges set in OnInitDialog end at 120 at most, so each value fits its byte.
void CAdv_Seting::OnMixerThreshold()
{
    StoreSystemByte(g_InputSettings, 5, Spin(IDC_MIX_THRESHOLD)->GetPos());
    if (m_pView) m_pView->MarkInputSettingsChanged(1);
}

void CAdv_Seting::OnAttenuation()
{
    StoreSystemByte(g_InputSettings, 6, Spin(IDC_ATTENUATION)->GetPos());
    if (m_pView) m_pView->MarkInputSettingsChanged(1);
}

void CAdv_Seting::OnRelease()
{
    StoreSystemByte(g_InputSettings, 7, Spin(IDC_MIX_RELEASE)->GetPos());
    if (m_pView) m_pView->MarkInputSettingsChanged(1);
}

void CAdv_Seting::OnGroupDelay()
{
    StoreSystemByte(g_DeviceSettings, kDevGroupDelay, Spin(IDC_GROUP_DELAY)->GetPos());
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

void CAdv_Seting::OnNoiseThreshold()
{
    const int value = Spin(IDC_NOISE)->GetPos();
    // An unchanged value is dropped, so leaving the field does not mark the record as changed.
    if (value == g_DeviceSettings[kDevNoiseThreshold]) return;
    // Both bytes: with byte 7 at 0 the device takes byte 3 as OFF.
    StoreSystemByte(g_DeviceSettings, kDevNoiseThreshold, value);
    StoreSystemByte(g_DeviceSettings, kDevNoiseThresholdCopy, value);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

// Threshold and level edit the same model value, so each handler moves the other's spin too. The
// curve is refreshed last, when the model already holds the new number.
void CAdv_Seting::OnLimiterThreshold()
{
    if (!m_pOutput) return;
    const int value = Spin(IDC_LIM_THRESHOLD)->GetPos();
    m_pOutput->SetLimiterThreshold(value);
    Spin(IDC_LIM_LEVEL)->SetPos(value);
    Edit(IDC_LIM_LEVEL)->SetHighlight(false);
    m_pCurve->Refresh();
}

void CAdv_Seting::OnLimiterLevel()
{
    if (!m_pOutput) return;
    const int value = Spin(IDC_LIM_LEVEL)->GetPos();
    Spin(IDC_LIM_THRESHOLD)->SetPos(value);
    Edit(IDC_LIM_THRESHOLD)->SetHighlight(false);
    m_pOutput->SetLimiterThreshold(value);
    m_pCurve->Refresh();
}

void CAdv_Seting::OnLimiterAttack()
{
    if (!m_pOutput) return;
    m_pOutput->SetLimiterAttack(Spin(IDC_LIM_ATTACK)->GetPos());
    HighlightsOff();
}

void CAdv_Seting::OnLimiterRelease()
{
    if (!m_pOutput) return;
    m_pOutput->SetLimiterRelease(ReleaseCode(Spin(IDC_LIM_RELEASE)->GetPos()));
    HighlightsOff();
}

// The range is tested here as well, because SelectChannel would take a negative row as channel 0.
void CAdv_Seting::OnChannelListClick(int row)
{
    if (row < 0 || row >= kRows) return;
    SelectChannel(row);
    HighlightsOff();
}

void CAdv_Seting::OnAddressChanged()
{
    // Setting the device's own address from code ends here, so it does not enable Apply.
    if (m_pAddress->text().toStdString() == GetDeviceIp()) return;
    Button(IDC_APPLY)->setEnabled(true);
    HighlightsOff();
}

void CAdv_Seting::OnPortChange()
{
    const PortTyping typed = ReadTypedPort(m_pPort->text());
    // setText does not emit textEdited, so correcting the text does not call this method again.
    if (typed.rewrite) m_pPort->setText(*typed.rewrite);
    if (typed.value != m_nPort) Button(IDC_APPLY)->setEnabled(true);
}

// Returns false and keeps the old port number when the address or the port is refused. m_nPort
// changes only on success, since OnPortChange compares typing against it to tell whether there is
// something to apply.
bool CAdv_Seting::OnApply()
{
    // The port field commits (and clamps to 1..65535) before it is read.
    const int port = m_pPort->GetValue();
    if (!ApplyNetworkEndpoint(m_pAddress->text(), QString::number(port))) return false;
    m_nPort = port;
    if (m_pView) m_pView->OnNetworkEndpointApplied();
    return true;
}

void CAdv_Seting::OnWifiDefaults()
{
    if (m_pView) m_pView->SendSystemRecord(SYS_WIFI_DEFAULTS, 0);
}

void CAdv_Seting::OnEqCurveOption()
{
    // The new setting is the opposite of what the button shows, and the button is then set from
    // the global so that the two agree.
    g_LineSet = Button(IDC_EQ_OPTION)->GetCheck() ? 0 : 1;
    Button(IDC_EQ_OPTION)->SetCheck(g_LineSet != 0);
    if (m_pView) m_pView->WriteLineSetting();
}

// Moves focus by delta places around the ring and wraps at both ends. With ten entries, one step
// back from index 0 gives (0 - 1 + 10) % 10 = 9; adding the count matters because % of a negative
// number is negative in C++. An id outside the ring counts as index 0.
void CAdv_Seting::FocusRingField(int fromId, int delta)
{
    const auto* at = std::find(std::begin(kRing), std::end(kRing), fromId);
    const int count = static_cast<int>(std::size(kRing));
    const int index = at == std::end(kRing) ? 0 : static_cast<int>(at - std::begin(kRing));
    const int next = kRing[(index + delta + count) % count];
    if (QWidget* field = Control(next)) field->setFocus(Qt::TabFocusReason);
}

void CAdv_Seting::OnEditNavigate(int controlId, int virtualKey)
{
    if (virtualKey == VK_LEFT) FocusRingField(controlId, -1);
    if (virtualKey == VK_RIGHT) FocusRingField(controlId, 1);
}

void CAdv_Seting::OnCtrlHover(int controlId)
{
    // An id that is not in the ring, such as a button's, sends focus to the mixer threshold.
    const bool inRing = std::find(std::begin(kRing), std::end(kRing), controlId) != std::end(kRing);
    if (QWidget* field = Control(inRing ? controlId : kRing[0])) field->setFocus(Qt::OtherFocusReason);
}

// Takes the edit's navigation message, with the control id in wParam and the key in lParam. Other
// messages are ignored, and the result is 0 in either case.
intptr_t CAdv_Seting::OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_EDIT_NAVIGATE) OnEditNavigate(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

void CAdv_Seting::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // Escape takes focus out of the field and keeps the dialog open; passed to QDialog it
        // would close it.
        setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        QWidget* focus = focusWidget();
        // focusWidget() can name a child that had focus earlier, so hasFocus() checks that it
        // still has it.
        if (auto* edit = qobject_cast<CNumEdit*>(focus); edit && edit->hasFocus()) {
            // The address is a plain line edit and not in the ring, so it is fitted in by hand:
            // noise leads to the address, and the address leads on to the port.
            if (edit->ControlId() == IDC_NOISE)
                m_pAddress->setFocus(Qt::TabFocusReason);
            else
                FocusRingField(edit->ControlId(), 1);
        } else if (focus == m_pAddress && m_pAddress->hasFocus()) {
            FocusRingField(IDC_NOISE, 1);  // the port follows
        } else {
            Edit(IDC_MIX_THRESHOLD)->setFocus(Qt::TabFocusReason);
        }
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();  // consumed: neither key closes the dialog
}

void CAdv_Seting::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SkinColour::kPage);
    p.setFont(g_bChinese ? g_FontSong12 : g_FontArial14b);
    for (const Frame& frame : kFrames) {
        p.setPen(SkinColour::kBorder);
        p.setBrush(SkinColour::kPanel);
        p.drawRoundedRect(frame.rect.adjusted(0, 8, 0, 0), 3, 3);
        const QString caption = Text(frame.caption);
        const QRect title(frame.rect.left() + 8, frame.rect.top(), p.fontMetrics().horizontalAdvance(caption) + 8, 16);
        // Painted over the top border so that the line breaks behind the title; it must come after
        // the box and before the text.
        p.fillRect(title, SkinColour::kPanel);
        p.setPen(SkinColour::kAccent);
        p.drawText(title, Qt::AlignCenter, caption);
    }
    p.setPen(SkinColour::kTextGrey);
    for (const Label& label : kLabels) p.drawText(label.at, Text(label.text));
}
