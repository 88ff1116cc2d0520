/*
 * Builds the controls in the constructor, registers them by id in m_Controls, and wires their
 * signals to handlers. AttachModel must supply the model, and m_pView must be set, before the
 * handlers that use them run. LoadSelectedInput then fetches the object behind g_CurInput into
 * m_pInput, and the band code works on that object. Band edits pass to shared row commands, which
 * call back through the page's overrides. An input, mode or source choice is stored in the
 * settings first, then sent through m_pView, and the controls are redrawn from the stored state.
 */
#include "pages/InPutDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/VirtualKeys.h"
#include "controls/XPButton.h"
#include "link/LinkNotify.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/SystemRecords.h"
#include "pages/BandRowCommands.h"
#include "pages/rules/BandEditRules.h"
#include "pages/rules/BandLayout.h"
#include "res/InputPageFaces.h"
#include "res/MessageBoxCodes.h"
#include "res/OutputPageFaces.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"
#include "ui/MessageBox.h"
#include "ui/ViewActions.h"

// Set in InitControls and cleared by the destructor, so it is null whenever no page exists.
CInPutDlg* g_pInputPage = nullptr;

using namespace InputPageFaces;

namespace {

// One description serves all 31 rows. SetUpRow passes it with the row number, and the ids listed
// here are those of row 0.
const BandRowLook kRowLook{
    .ids = {IDC_BAND_LABEL, IDC_BAND_FREQ, IDC_BAND_Q, IDC_BAND_GAIN, IDC_BAND_SLIDER, IDC_BAND_BYPASS},
    .frequencySpin = IDC_BAND_FREQ_SPIN,
    .qSpin = IDC_BAND_Q_SPIN,
    .gainSpin = IDC_BAND_GAIN_SPIN,
    .labelColour = Qt::black,
    .labelFlags = 1,
    .fieldFont = &g_FontArial14,
    .fieldTextLimit = 5,
    .sliderChannel = kSliderChannelStart,
    .thumb = kThumb,
    .thumbActive = kThumbActive,
    .thumbDisabled = kThumbDisabled,
    .sliderMargin = {0, 1, 0, 1},
    .bypassTakesFocus = false};

// Both rectangles sit at the origin, so that translated() in the table below gives the final page
// position directly.
const QRect kWide(0, 0, 172, 26);
const QRect kSwitch(QPoint(0, 0), OutputPageFaces::kEqCommand);

// InitControls applies these rectangles once. Those of the six input buttons then serve as slots,
// among which LayoutInputButtons moves the buttons.
const ControlPlace kLayout[] = {
    {IDC_INPUT_0 + 0, kWide.translated(20, 34)},
    {IDC_INPUT_0 + 1, kWide.translated(20, 64)},
    {IDC_INPUT_0 + 2, kWide.translated(20, 94)},
    {IDC_INPUT_0 + 3, kWide.translated(20, 124)},
    {IDC_INPUT_0 + 4, kWide.translated(20, 154)},
    {IDC_INPUT_0 + 5, kWide.translated(20, 184)},
    {IDC_SOURCE, kWide.translated(20, 256)},
    {IDC_HIGH_LEVEL_0, kWide.translated(20, 330)},
    {IDC_HIGH_LEVEL_0 + 1, kWide.translated(20, 362)},
    {IDC_INPUT_MODE_0, kWide.translated(20, 436)},
    {IDC_INPUT_MODE_0 + 1, kWide.translated(20, 468)},
    {IDC_INPUT_MODE_0 + 2, kWide.translated(20, 500)},
    // Plot height (222 - 30) a multiple of 24, plot width (950 - 50) a multiple of 3.
    {IDC_INPUT_GRAPH, {212, 8, 950, 222}},
    {IDC_GAIN_AXIS, QRect(QPoint(212, 256), OutputPageFaces::kGeqPicture)},
    {IDC_BYPASS_ALL, kSwitch.translated(1060, 440)},
    {IDC_RESET_EQ, kSwitch.translated(1060, 470)},
    {IDC_EQ_MODE, kSwitch.translated(1060, 500)},
    {IDC_INPUT_NAME, QRect(QPoint(1044, 570), OutputPageFaces::kInputIndicator)},
};

// The index is the source number used across the page: in g_InputSources.allowed, in the image
// offsets of SkinSourceButton and in SelectSource. Reordering the texts alone would make the menu
// select something other than it shows.
const TextPair kSourceMenuTexts[kInputSourceCount] = {{"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                                      {"AUX1", "AUX1"},   {"AUX2", "AUX2"},       {"AUX3", "AUX3"},
                                                      {"OFF", "关闭"}};

// The band row of a field id of any kind.
int RowOfField(int id)
{
    // The three field ranges start 50 apart, so the remainder is the row whatever the kind: gain
    // field 3657 gives 107 % 50 = 7. It holds only for ids from IDC_BAND_FREQ up.
    return (id - IDC_BAND_FREQ) % (IDC_BAND_Q - IDC_BAND_FREQ);
}

bool ValidInput(intptr_t input)
{
    // Takes the wide type so that a message parameter can be checked before it is narrowed to int,
    // as OnDeviceInputChanged does.
    return input >= 0 && input < kChannelCount;
}

QString Text(const TextPair& text)
{
    return QString::fromUtf8(text.Text());
}

}  // namespace

CInPutDlg::CInPutDlg() : m_Selector(this)
{
    setFocusPolicy(Qt::NoFocus);
    InitControls();
}

CInPutDlg::~CInPutDlg()
{
    // Cleared only if it still points here, since a page built later would have put its own
    // address in it.
    if (g_pInputPage == this) g_pInputPage = nullptr;
    // The controls close after this part of the page is gone: a field that commits as it loses
    // the focus then must not reach the page's handlers.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

std::span<const ControlPlace> CInPutDlg::Layout()
{
    return kLayout;
}

// The order matters. The controls must exist before the layout table is applied, the button slots
// are read after that, and LayoutInputButtons, ApplyLanguage and SetEqLayout at the end look up
// controls and slots made above.
void CInPutDlg::InitControls()
{
    g_pInputPage = this;
    m_nLabel = -1;
    m_pHighEdit = nullptr;
    // Room for all rows at once, so that growing the vector does not move rows that are already
    // built and connected.
    m_Rows.reserve(kRowCount);
    for (int row = 0; row < kRowCount; ++row) SetUpRow(row);

    const auto addButton = [this](int id) {
        auto* button = Add(new CBitButton(id, this));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    for (int k = 0; k < 6; ++k) {
        m_pInputButton[k] = addButton(IDC_INPUT_0 + k);
        connect(m_pInputButton[k], &QAbstractButton::clicked, this, [this, k] { OnInputButton(k); });
    }
    for (int m = 0; m < 3; ++m)
        connect(addButton(IDC_INPUT_MODE_0 + m), &QAbstractButton::clicked, this, [this, m] { SetInputMode(m); });
    for (int m = 0; m < 2; ++m)
        connect(addButton(IDC_HIGH_LEVEL_0 + m), &QAbstractButton::clicked, this, [this, m] { OnHighLevelMode(m); });
    connect(addButton(IDC_SOURCE), &QAbstractButton::clicked, this, [this] { OnSourceButton(); });
    connect(addButton(IDC_BYPASS_ALL), &QAbstractButton::clicked, this, [this] { OnBypassAll(); });
    connect(addButton(IDC_RESET_EQ), &QAbstractButton::clicked, this, [this] { OnResetEq(); });
    connect(addButton(IDC_EQ_MODE), &QAbstractButton::clicked, this, [this] { OnEqMode(); });
    // The name plate and the gain axis are buttons used as pictures. They stay disabled, which is
    // why only their disabled bitmaps are ever set.
    addButton(IDC_INPUT_NAME)->setEnabled(false);
    addButton(IDC_GAIN_AXIS)->setEnabled(false);
    m_pGraph = Add(new CFStatic(IDC_INPUT_GRAPH, this));

    Button(IDC_SOURCE)
        ->SetFonts(&g_FontArial16b, &g_FontArial16b, &g_FontArial16b, &g_FontArial16b, &g_FontArial16b, true);
    Button(IDC_GAIN_AXIS)->SetDisabledBitmaps(kGainAxisEn, kGainAxisCn);
    Button(IDC_SOURCE)->SetBitmaps(kSourceButtonStart, kSourceButtonStartHover, kSourceButtonStartHover);
    Button(IDC_INPUT_NAME)->SetDisabledBitmaps(kNamePlateEn, kNamePlateEn);
    for (int k = 0; k < 6; ++k) {
        const unsigned pressed = kInputPressedEn + k;
        m_pInputButton[k]->SetBitmaps(kInputNormalEn + k, kInputHoverEn + k, pressed, pressed, pressed, pressed);
    }
    for (const ControlPlace& place : kLayout)
        if (QWidget* control = Control(place.id)) control->setGeometry(place.rect);
    // Remembers the table positions as slots before any button is moved. From here on m_rcInput[k]
    // is the k-th place in the column, not the place of button k.
    for (int k = 0; k < 6; ++k) m_rcInput[k] = m_pInputButton[k]->geometry();

    // The English texts are only a start: OnSourceButton sets the text and the enabled state again
    // each time the menu opens.
    for (int s = 0; s < kInputSourceCount; ++s) {
        QAction* item = m_SourceMenu.addAction(QString::fromUtf8(kSourceMenuTexts[s].en));
        connect(item, &QAction::triggered, this, [this, s] { SelectSource(s); });
    }

    // Comes before LayoutInputButtons and ApplyLanguage, because both call into the selector.
    m_Selector.OnInitDialog();
    m_Selector.SetNotifyWindow(Port());
    m_Selector.move(kSelectorPlace);
    m_Selector.show();
    LayoutInputButtons();
    ApplyLanguage();
    SetEqLayout(false);
}

void CInPutDlg::SetUpRow(int row)
{
    const CBandRow& bandRow = m_Rows.emplace_back(this, kRowLook, row);
    // Each part of the row is entered under its own id, so SetEqLayout and the focus code can find
    // it through Control and Edit.
    for (const auto& [id, control] : bandRow.Controls()) m_Controls[id] = control;
    // The index is the field number that Connect passes back, so the order has to stay frequency,
    // Q, gain. The lambda copies the array, which lets it outlive this call.
    void (CInPutDlg::*const fieldHandlers[3])(int) = {&CInPutDlg::OnBandFrequency, &CInPutDlg::OnBandQ,
                                                      &CInPutDlg::OnBandGain};
    bandRow.Connect(
        this, [this, row, fieldHandlers](int field) { (this->*fieldHandlers[field])(row); },
        [this, row](bool released) { OnBandSlider(row, released); }, [this, row] { OnBandBypass(row); });
}

QWidget* CInPutDlg::Control(int id) const
{
    // An unknown id gives null, and the casting helpers below pass that null on.
    auto it = m_Controls.find(id);
    return it == m_Controls.end() ? nullptr : it->second;
}

template <typename T>
T* CInPutDlg::Add(T* control)
{
    // A second control with the same id would replace the first in the map. The ranges are tight:
    // the sliders of rows 0..30 take 3850..3880, and the gain axis follows at 3881.
    m_Controls[control->ControlId()] = control;
    return control;
}

CBitButton* CInPutDlg::Button(int id) const
{
    // Null for an unknown id and for a control of another type. Most callers here use the result
    // without a test, so pass only ids that InitControls has created as buttons.
    return dynamic_cast<CBitButton*>(Control(id));
}

CNumEdit* CInPutDlg::Edit(int id) const
{
    return dynamic_cast<CNumEdit*>(Control(id));
}

CNumSpin* CInPutDlg::Spin(int id) const
{
    return dynamic_cast<CNumSpin*>(Control(id));
}

// The graph starts on input 0 and moves to the selected one when LoadSelectedInput runs. That
// method does nothing until m_pData is set here.
void CInPutDlg::AttachModel(CKTV_Data* data)
{
    m_pData = data;
    m_pGraph->SetOwnerWnd(Port());
    m_pGraph->Attach(data, CFStatic::kAttachMusic);
    m_pGraph->SelectMusicInput(0);
    m_pGraph->SetGraphMode(GRAPH_MUSIC);
}

// ---- Layouts -------------------------------------------------------------------------------

void CInPutDlg::LayoutInputButtons()
{
    // Bit 0 of the mask shows button 2 and bit 1 shows button 0. A button keeps its input number
    // wherever it sits: with mask 0, button 1 takes the top slot and still selects input 1.
    const int mask = g_InputSettings[kInputLayout];
    CBitButton* const* b = m_pInputButton.data();
    const QRect* r = m_rcInput.data();
    switch (mask) {
    case 0:
        b[0]->hide();
        b[2]->hide();
        b[1]->setGeometry(r[0]);
        b[3]->setGeometry(r[1]);
        b[4]->setGeometry(r[2]);
        b[5]->setGeometry(r[3]);
        break;
    case 1:
        b[0]->hide();
        b[2]->show();
        b[1]->setGeometry(r[0]);
        b[2]->setGeometry(r[1]);
        b[3]->setGeometry(r[2]);
        b[4]->setGeometry(r[3]);
        b[5]->setGeometry(r[4]);
        break;
    case 2:
        b[0]->show();
        b[2]->hide();
        b[3]->setGeometry(r[2]);
        b[4]->setGeometry(r[3]);
        b[5]->setGeometry(r[4]);
        break;
    case 3:
        b[0]->show();
        b[2]->show();
        break;
    // Any other value leaves the buttons and the selector as they were.
    default: return;
    }
    // The selector follows the same two bits, so both sets of buttons offer the same inputs: mask
    // 1 shows input 2 and hides input 0 in each.
    m_Selector.ShowInput2Button(mask & 1);
    m_Selector.ShowInput0Button(mask & 2);
}

// Places the row controls for the graphic or the parametric equaliser. The positions and the
// visibility come from LayoutBandControls; this method only applies them, and it changes neither
// m_bGeq nor the model.
void CInPutDlg::SetEqLayout(bool geq)
{
    BandLayoutState state;
    state.bandCount = kShownRows;
    state.graphicEq = geq;
    for (const BandControlPlace& place : LayoutBandControls(InputBandGrid(), state)) {
        QWidget* control = Control(place.id);
        // A place whose id has no control on this page is skipped.
        if (!control) continue;
        if (auto* slider = dynamic_cast<CBitmapSlider*>(control)) {
            slider->SetBitmapChannel(place.channelImage, 0, false, 0, 0, 0);
            slider->SetBitmapThumb(kThumb, kThumbActive, true, CBitmapSlider::kKeyFromPixel, 0, 0);
        }
        control->setGeometry(place.rect);
        if (auto* edit = dynamic_cast<CNumEdit*>(control))
            edit->ShowWindow(place.shown ? CNumEdit::SW_SHOW : CNumEdit::SW_HIDE);
        else
            control->setVisible(place.shown);
    }
    Button(IDC_GAIN_AXIS)->setVisible(geq);
}

void CInPutDlg::ShowInputName()
{
    if (!ValidInput(g_CurInput)) return;
    // The plates lie in input order from the base of each language, so the index must be checked
    // first: the plate of input 3 is the base plus 3.
    const unsigned id = (g_bChinese ? kNamePlateCn : kNamePlateEn) + g_CurInput;
    Button(IDC_INPUT_NAME)->SetDisabledBitmaps(id, id);
}

// Sets every language-dependent face again from g_bChinese, so it can be called at any time after
// the controls exist. The source menu is not touched here, as its texts are set when it opens.
void CInPutDlg::ApplyLanguage()
{
    const bool cn = g_bChinese != 0;
    const auto skin = [this, cn](int id, const LanguageSwitch& faces) {
        const SwitchFaces& f = cn ? faces.cn : faces.en;
        Button(id)->SetBitmaps(f.faces[0], f.faces[1], f.faces[2], f.faces[3], f.faces[4], f.faces[5]);
        Button(id)->SetDisabledBitmaps(f.disabled[0], f.disabled[1]);
    };
    skin(IDC_RESET_EQ, kReset);
    skin(IDC_BYPASS_ALL, kBypassAll);
    skin(IDC_EQ_MODE, kEqMode);
    for (int m = 0; m < 3; ++m) {
        const unsigned* f = cn ? kInputModeFaces[m].cn : kInputModeFaces[m].en;
        Button(IDC_INPUT_MODE_0 + m)->SetBitmaps(f[0], f[1], f[2], f[2], f[2], f[2]);
    }
    for (int m = 0; m < 2; ++m) {
        const unsigned* f = cn ? kHighLevelMode[m].cn : kHighLevelMode[m].en;
        Button(IDC_HIGH_LEVEL_0 + m)->SetBitmaps(f[0], f[1], f[2], f[2], f[2], f[2]);
    }
    SkinInputButtons();
    SkinSourceButton(g_InputSources.current);
    // Both axis pictures were handed over in InitControls, so the check state alone follows the
    // language.
    Button(IDC_GAIN_AXIS)->SetCheck(cn);
    ShowInputName();
    m_Selector.RedrawButtons();
    update();
}

void CInPutDlg::SkinInputButtons()
{
    const bool cn = g_bChinese != 0, flag = g_DeviceSettings[kDevAltInputLook] != 0;
    for (unsigned k = 0; k < 6; ++k) {
        const unsigned normal = (cn ? kInputNormalCn : kInputNormalEn) + k;
        const unsigned hover = (cn ? kInputHoverCn : kInputHoverEn) + k;
        const unsigned pressed = (cn ? kInputPressedCn : kInputPressedEn) + k;
        // With the flag set, a checked button gets a face of its own; otherwise it looks the same
        // as a pressed one. Changing the flag therefore needs a new call, which ApplyDeviceFlag
        // makes.
        const unsigned checked = flag ? (cn ? kInputFlagCn : kInputFlagEn) + k : pressed;
        m_pInputButton[k]->SetBitmaps(normal, hover, pressed, checked, checked, checked);
    }
}

void CInPutDlg::SkinSourceButton(int source)
{
    // The image ids are formed by addition, so a source outside the table would pick an unrelated
    // picture. The button keeps its last face instead.
    if (source < 0 || source >= kInputSourceCount) return;
    const bool cn = g_bChinese != 0;
    const unsigned normal = (cn ? kSourceNormalCn : kSourceNormalEn) + source;
    const unsigned hover = (cn ? kSourceHoverCn : kSourceHoverEn) + source;
    Button(IDC_SOURCE)->SetBitmaps(normal, hover, hover);
}

// ---- Loading -------------------------------------------------------------------------------

void CInPutDlg::LoadSelectedInput()
{
    // Without a model or a valid input the page keeps what it shows, and m_pInput is not changed.
    if (!m_pData || !ValidInput(g_CurInput)) return;
    // Band returns null as long as this pointer is unset, and it must be fetched again whenever
    // g_CurInput changes, or edits and display would belong to different inputs.
    m_pInput = m_pData->GetMusic(g_CurInput);
    m_bAllBypassed = m_pInput->UpdateAllBypassed();
    Button(IDC_BYPASS_ALL)->SetCheck(m_bAllBypassed);
    m_bGeq = m_pInput->GetGeqMode() != 0;
    Button(IDC_EQ_MODE)->SetCheck(m_bGeq);
    SetEqLayout(m_bGeq);
    // Loads the 15 shown rows only; the remaining 16 keep their old contents.
    for (int row = 0; row < kShownRows; ++row) m_Rows[row].Load(*m_pInput->GetBand(row), true);
    HighlightBandLabel(-1, false);
    HighlightEdit(-1, kBandGain, false);
    ShowInputName();
    UpdateSourceButton();
    m_pGraph->SelectMusicInput(g_CurInput);
    m_pGraph->SetGraphMode(GRAPH_MUSIC);
}

// Redraws the page from g_CurInput and g_InputMode, so both must be stored before the call. It
// only hides the buttons that the mode excludes; showing them again when the mode changes is up to
// the caller.
void CInPutDlg::ShowSelectedInput(int)
{
    ShowInputName();
    for (int m = 0; m < 3; ++m) Button(IDC_INPUT_MODE_0 + m)->SetCheck(false);
    m_Selector.ShowLayout();
    switch (g_InputMode) {
    case 0: Button(IDC_INPUT_MODE_0)->SetCheck(true); break;
    case 1:
        m_pInputButton[5]->hide();
        Button(IDC_INPUT_MODE_0 + 1)->SetCheck(true);
        break;
    case 2:
        m_pInputButton[4]->hide();
        m_pInputButton[5]->hide();
        Button(IDC_INPUT_MODE_0 + 2)->SetCheck(true);
        break;
    default: break;
    }
    m_Selector.CheckCurrentInput();
    // Only the selected input's button: a read or a file may have changed the input meanwhile.
    for (int k = 0; k < 6; ++k) m_pInputButton[k]->SetCheck(k == g_CurInput);
    LoadSelectedInput();
}

void CInPutDlg::UpdateSourceButton()
{
    SkinSourceButton(g_InputSources.current);
    const int way = g_InputSettings[kInputWay];
    // Only sets a check and clears none, which is why RefreshSystemControls clears both buttons
    // first. Any other stored value checks neither.
    if (way == 0 || way == 1) Button(IDC_HIGH_LEVEL_0 + way)->SetCheck(true);
}

void CInPutDlg::RefreshSystemControls()
{
    SkinSourceButton(g_InputSources.current);
    for (int m = 0; m < 2; ++m) Button(IDC_HIGH_LEVEL_0 + m)->SetCheck(false);
    const int way = g_InputSettings[kInputWay];
    if (way == 0 || way == 1) Button(IDC_HIGH_LEVEL_0 + way)->SetCheck(true);
    LayoutInputButtons();
    // Buttons 4 and 5 are brought back and the current input's check is cleared. Hiding them for
    // the mode and checking the input again is the work of ShowSelectedInput.
    if (g_InputMode == 1 || g_InputMode == 2) m_pInputButton[5]->show();
    if (g_InputMode == 2) m_pInputButton[4]->show();
    CheckInputButton(g_CurInput, false);
    UpdateSourceButton();
}

void CInPutDlg::CheckInputButton(int input, bool checked)
{
    if (ValidInput(input)) m_pInputButton[input]->SetCheck(checked);
}

// ---- Band editing --------------------------------------------------------------------------

CFilter* CInPutDlg::Band(int row) const
{
    // Null until an input has been loaded, and for rows outside 0..30, so callers must test the
    // result.
    return m_pInput && row >= 0 && row < kRowCount ? m_pInput->GetBand(row) : nullptr;
}

CNumEdit* CInPutDlg::EditOfKind(int row, int kind) const
{
    if (row < 0 || row >= kRowCount) return nullptr;
    return m_Rows[row].Field(kind);
}

// Marks the edited band in all three places: the graph, the label and the field. The two highlight
// calls switch off the earlier marks themselves.
void CInPutDlg::ShowBandEdited(int row, int kind)
{
    m_pGraph->Redraw(row);
    HighlightBandLabel(row, true);
    HighlightEdit(row, kind, true);
}

void CInPutDlg::FocusLitField()
{
    // Relies on HighlightEdit having run before; with no lit field the focus stays where it is.
    if (m_pHighEdit) m_pHighEdit->setFocus();
}

// Writes to input g_CurInput of the model, so m_pData must be set. Any field number other than
// frequency or Q is taken as gain.
bool CInPutDlg::CommitBandValue(int row, int field, int value)
{
    switch (field) {
    case kBandFrequency: return CommitInputBandFrequency(*m_pData, g_CurInput, row, value);
    case kBandQ: return CommitInputBandQ(*m_pData, g_CurInput, row, value);
    default: return CommitInputBandGain(*m_pData, g_CurInput, row, value);
    }
}

bool CInPutDlg::PressBandBypass(int row, bool buttonOn)
{
    return ToggleInputBandBypass(*m_pData, g_CurInput, row, buttonOn);
}

void CInPutDlg::OnBandFrequency(int row)
{
    // The page passes itself as an IBandRowPage; the shared command reaches the selected input and
    // the display through the overrides, such as CommitBandValue and ShowBandEdited.
    CommitBandRowField(*this, row, kBandFrequency);
}

void CInPutDlg::OnBandQ(int row)
{
    CommitBandRowField(*this, row, kBandQ);
}

void CInPutDlg::OnBandGain(int row)
{
    CommitBandRowField(*this, row, kBandGain);
}

void CInPutDlg::OnBandBypass(int row)
{
    PressBandRowBypass(*this, row);
}

void CInPutDlg::OnBandSlider(int row, bool released)
{
    CommitBandRowSlider(*this, row, released);
}

void CInPutDlg::ShowBandBypass(bool bypassed, int row)
{
    if (row < 0 || row >= kRowCount) return;
    m_Rows[row].ShowBypass(bypassed);
}

void CInPutDlg::UpdateBypassAllButton()
{
    if (!m_pInput) return;
    // Worked out again from the bands, because a change to one band can make or break the
    // all-bypassed state.
    m_bAllBypassed = m_pInput->UpdateAllBypassed();
    Button(IDC_BYPASS_ALL)->SetCheck(m_bAllBypassed);
}

// At most one label is lit, and m_nLabel holds its row or -1. The old one goes out first whatever
// the arguments: with row 3 lit, (7, true) leaves only 7 lit, and (-1, false) leaves none.
void CInPutDlg::HighlightBandLabel(int row, bool on)
{
    if (m_nLabel >= 0) m_Rows[m_nLabel].ShowLabelLit(false);
    m_nLabel = -1;
    if (!on || row < 0 || row >= kRowCount) return;
    m_Rows[row].ShowLabelLit(true);
    m_nLabel = row;
}

void CInPutDlg::SelectBandLabel(int row)
{
    HighlightBandLabel(row, true);
    m_pGraph->Redraw(row);
}

void CInPutDlg::HighlightEdit(int row, int kind, bool on)
{
    // The same rule as for labels: the lit field goes out first. The kind is not read when on is
    // false, so callers that only clear may pass any.
    if (m_pHighEdit) m_pHighEdit->SetHighlight(false);
    m_pHighEdit = nullptr;
    if (!on) return;
    m_pHighEdit = EditOfKind(row, kind);
    if (m_pHighEdit) m_pHighEdit->SetHighlight(true);
}

// Answers a change made in the graph: the row is loaded again from the model and its gain field is
// lit.
void CInPutDlg::LoadBand(int row)
{
    CFilter* band = Band(row);
    if (!band) return;
    m_Rows[row].Load(*band, true);
    UpdateBypassAllButton();
    HighlightBandLabel(row, true);
    HighlightEdit(row, kBandGain, true);
    // A one-time request from the graph, cleared as it is served. The field has to be lit before
    // this point, since FocusLitField goes to the lit one.
    if (m_pGraph->m_bPostAfterRelease) {
        m_pGraph->m_bPostAfterRelease = false;
        FocusLitField();
    }
}

int CInPutDlg::AskYesNoBox(const TextPair& text)
{
    return ShowMessageBox(this, Text(text), Text(kEqQuestionCaption), MB_YESNO, g_bChinese,
                          g_bChinese ? kCodePromptCn : kCodePromptEn);
}

void CInPutDlg::OnBypassAll()
{
    if (!m_pInput) return;
    // The marks are removed before the question appears, so they are gone even if the user then
    // declines.
    HighlightBandLabel(-1, false);
    HighlightEdit(-1, kBandGain, false);
    m_pGraph->Redraw(-1);
    const AllBypassResult result =
        RunInputAllBypass(*m_pData, g_CurInput, Button(IDC_BYPASS_ALL)->GetCheck(),
                          [](const TextPair& question) { return AfxMessageBox(Text(question), MB_YESNO) == IDYES; });
    // Set before the test for a change, so that after a refusal the button still shows the state
    // the command reports.
    Button(IDC_BYPASS_ALL)->SetCheck(result.buttonOn);
    if (!result.changed) return;
    // Goes over all 31 rows, hidden ones included. The gains are written again only when the
    // bypass has been lifted.
    for (int row = 0; row < kRowCount; ++row) {
        CFilter* band = m_pInput->GetBand(row);
        if (!result.buttonOn) m_Rows[row].ShowGain(band->GetGainCode());
        m_Rows[row].ShowBypass(band->IsBypassed());
    }
    m_pView->ResendInputChannel(g_CurInput);
    m_bAllBypassed = result.buttonOn;
    m_pGraph->Redraw(-1);
}

void CInPutDlg::OnResetEq()
{
    if (AskResetEq([this](const TextPair& question) { return AskYesNoBox(question) == IDYES; }))
        m_pView->ResetInputEq(g_CurInput);
}

void CInPutDlg::OnEqMode()
{
    // The check state is the mode before the switch, hence the negation below. If the switch is
    // refused, the button, the layout and m_bGeq all stay as they are.
    const bool geq = Button(IDC_EQ_MODE)->GetCheck();
    if (!RunInputEqModeSwitch(*m_pData, g_CurInput, geq,
                              [this](const TextPair& question) { return AskYesNoBox(question) == IDYES; }))
        return;
    Button(IDC_EQ_MODE)->SetCheck(!geq);
    m_bGeq = !geq;
    SetEqLayout(m_bGeq);
    m_pView->ResetInputEq(g_CurInput);
    m_pGraph->Redraw(-1);
}

// ---- Keyboard and the field ring -----------------------------------------------------------

void CInPutDlg::keyPressEvent(QKeyEvent* event)
{
    auto* field = qobject_cast<CNumEdit*>(QApplication::focusWidget());
    // Zero stands for no numeric field in focus. Enter and Tab then do nothing, though the key
    // still counts as handled.
    const uintptr_t id = field ? static_cast<uintptr_t>(field->ControlId()) : 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Posted rather than called, so the focus moves after this key event is finished. In
        // graphic mode Enter steps along the gains like Tab; in parametric mode it goes to
        // OnEditEnter, which walks through one band at a time.
        if (field) PostMessage(Port(), m_bGeq ? WM_EDIT_NAVIGATE : WM_EDIT_ENTER, id, m_bGeq ? VK_RIGHT : 0);
        break;
    // Tab arrives as an ordinary key because focusNextPrevChild returns false, which turns off
    // Qt's own tab chain.
    case Qt::Key_Tab:
        if (field) PostMessage(Port(), WM_EDIT_NAVIGATE, id, VK_RIGHT);
        break;
    // Moves the focus from the field to the page. setFocus works in spite of the NoFocus policy,
    // which only governs clicks and tabbing.
    case Qt::Key_Escape: setFocus(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CInPutDlg::OnEditNavigate(int id, int key)
{
    // The mouse pointer stays where the user left it, over the graph too.
    if (key == VK_LEFT) FocusPrevField(id);
    if (key == VK_RIGHT) FocusNextField(id);
}

namespace {

// The ring of fields over rows 0..14: the gains in GEQ mode; frequencies, Qs, gains in PEQ mode.
int RingStep(int id, int step, bool geq)
{
    // With 15 rows the parametric ring has 45 places. From the last frequency field, 3564, place
    // 14 becomes 15, which is 3600, the first Q. A step back from 3550 gives place 44, which is
    // gain field 3664. In graphic mode the ring is the 15 gains, so 3664 is followed by 3650.
    constexpr int n = CInPutDlg::kShownRows;
    const int bases[] = {IDC_BAND_FREQ, IDC_BAND_Q, IDC_BAND_GAIN};
    const int first = geq ? 2 : 0;
    const int kinds = geq ? 1 : 3;
    for (int k = first; k < 3; ++k) {
        if (id < bases[k] || id >= bases[k] + n) continue;
        const int at = (k - first) * n + (id - bases[k]);
        // The remainder of a negative number is negative in C++, so the ring length is added and
        // the remainder taken again: -1 becomes 44 in a ring of 45.
        const int next = ((at + step) % (kinds * n) + kinds * n) % (kinds * n);
        return bases[first + next / n] + next % n;
    }
    // Zero means that the id is not in the ring, for example a frequency field in graphic mode. No
    // control has that id.
    return 0;
}

}  // namespace

void CInPutDlg::FocusNextField(int id)
{
    if (const int next = RingStep(id, +1, m_bGeq)) {
        // A field may commit as it loses the focus, and that commit can light its own row. The new
        // row is therefore selected after the focus has moved.
        Edit(next)->setFocus();
        SelectBandLabel(RowOfField(next));
    }
}

void CInPutDlg::FocusPrevField(int id)
{
    if (const int prev = RingStep(id, -1, m_bGeq)) {
        Edit(prev)->setFocus();
        SelectBandLabel(RowOfField(prev));
    }
}

void CInPutDlg::OnEditEnter(int id)
{
    // Goes across a band and then down: 3552 leads to 3602, then 3652, then 3553. The last gain,
    // 3664, wraps to 3550. An id outside the 15 shown rows leaves next at 0 and moves nothing.
    int next = 0;
    if (id >= IDC_BAND_FREQ && id < IDC_BAND_FREQ + kShownRows) next = id - IDC_BAND_FREQ + IDC_BAND_Q;
    if (id >= IDC_BAND_Q && id < IDC_BAND_Q + kShownRows) next = id - IDC_BAND_Q + IDC_BAND_GAIN;
    if (id >= IDC_BAND_GAIN && id < IDC_BAND_GAIN + kShownRows)
        next = IDC_BAND_FREQ + (id - IDC_BAND_GAIN + 1) % kShownRows;
    if (!next) return;
    Edit(next)->setFocus();
    SelectBandLabel(RowOfField(next));
}

void CInPutDlg::FocusFirstField()
{
    if (!qobject_cast<CNumEdit*>(QApplication::focusWidget()))
        PostMessage(Port(), WM_EDIT_NAVIGATE, m_bGeq ? IDC_BAND_GAIN - 1 : IDC_BAND_FREQ - 1, VK_RIGHT);
    HighlightEdit(-1, kBandGain, false);
    SelectBandLabel(0);
}

// ---- Input, mode and source ----------------------------------------------------------------

void CInPutDlg::SetCurrentInput(int input)
{
    StoreSelectedInput(input);
}

void CInPutDlg::SendInputSettings()
{
    m_pView->SendSystemRecord(SYS_INPUT_SETTINGS, 0);
}

void CInPutDlg::NotifyLevelPage()
{
    // Read before ClearAltInputLook can change it. The handlers call this method before storing a
    // new input, so g_CurInput here is still the one being left.
    const int flag = g_DeviceSettings[kDevAltInputLook];
    m_pView->PostInputSelectedToLevelPage(flag, g_CurInput);
    // The device record is sent and the controls are updated only when the call reports true.
    if (!ClearAltInputLook()) return;
    m_pView->SendSystemRecord(SYS_DEVICE_SETTINGS, 0);
    ApplyDeviceFlag();
}

void CInPutDlg::OnInputButton(int input)
{
    // Comes before the early return, so even a click on the current input can end the alternative
    // look.
    NotifyLevelPage();
    if (input == g_CurInput || !ValidInput(input)) return;
    // Needs the old g_CurInput, so it has to precede SetCurrentInput. ShowSelectedInput checks the
    // new button afterwards.
    CheckInputButton(g_CurInput, false);
    SetCurrentInput(input);
    // Must run before the settings are sent, as it may change the source byte in that record.
    ValidateInputSource(input, g_InputMode);
    SendInputSettings();
    ShowSelectedInput();
    DrainViewMessages();
}

// Unlike OnInputButton, choosing the current input again is carried through: it is stored, sent
// and loaded once more.
void CInPutDlg::OnSelectInput(int input)
{
    if (!ValidInput(input)) return;
    NotifyLevelPage();
    if (input != g_CurInput) CheckInputButton(g_CurInput, false);
    SetCurrentInput(input);
    ValidateInputSource(input, g_InputMode);
    SendInputSettings();
    ShowSelectedInput();
    DrainViewMessages();
}

void CInPutDlg::SetInputMode(int mode)
{
    NotifyLevelPage();
    if (mode == g_InputMode || mode < 0 || mode > 2) return;
    // Undoes the hiding of the old mode; ShowSelectedInput then hides what the new one excludes.
    if (g_InputMode == 1 || g_InputMode == 2) m_pInputButton[5]->show();
    if (g_InputMode == 2) m_pInputButton[4]->show();
    for (int m = 0; m < 3; ++m) Button(IDC_INPUT_MODE_0 + m)->SetCheck(false);
    int input = g_CurInput;
    // An input whose button is about to disappear is replaced by input 3. Input 4 stays selected
    // in mode 1 but moves to 3 in mode 2.
    if (mode == 1 && input == 5) input = 3;
    if (mode == 2 && (input == 4 || input == 5)) input = 3;
    CheckInputButton(g_CurInput, false);
    StoreInputMode(mode);
    SetCurrentInput(input);
    ValidateInputSource(input, mode);
    SendInputSettings();
    ShowSelectedInput();
    DrainViewMessages();
}

// Takes the pair as given: it neither adjusts the input to the mode nor checks the source, and it
// does not notify the level page. A value out of range leaves everything unchanged.
void CInPutDlg::SetInputAndMode(int mode, int input)
{
    if (!ValidInput(input) || mode < 0 || mode > 2) return;
    if (g_InputMode == 2 && mode != 2) m_pInputButton[5]->show();
    CheckInputButton(g_CurInput, false);
    StoreInputMode(mode);
    SetCurrentInput(input);
    SendInputSettings();
    ShowSelectedInput();
}

void CInPutDlg::OnHighLevelMode(int mode)
{
    if (g_InputSettings[kInputWay] == mode) return;
    Button(IDC_HIGH_LEVEL_0 + mode)->SetCheck(true);
    // The two buttons exclude each other, and 1 - mode is the other one: mode 0 clears 3981 and
    // mode 1 clears 3980.
    Button(IDC_HIGH_LEVEL_0 + 1 - mode)->SetCheck(false);
    StoreSystemByte(g_InputSettings, kInputWay, mode);
    SendInputSettings();
}

void CInPutDlg::OnSourceButton()
{
    // Language and permitted sources can both change between openings, so each entry is brought up
    // to date here. popup returns at once; the choice arrives later through the triggered signal
    // in SelectSource.
    const QList<QAction*> items = m_SourceMenu.actions();
    for (int s = 0; s < kInputSourceCount && s < items.size(); ++s) {
        items[s]->setText(Text(kSourceMenuTexts[s]));
        items[s]->setEnabled(g_InputSources.allowed[s] != 0);
    }
    CBitButton* button = Button(IDC_SOURCE);
    m_SourceMenu.popup(button->mapToGlobal(QPoint(0, button->height() + 2)));
}

void CInPutDlg::SelectSource(int source)
{
    if (source < 0 || source >= kInputSourceCount || source == g_InputSources.current) return;
    g_InputSources.current = source;
    // The off entry is stored as 255, while g_InputSources.current keeps the table index that the
    // button face needs.
    StoreSystemByte(g_InputSettings, kInputSource, source < kInputSourceOff ? source : 255);
    UpdateSourceButton();
    SendInputSettings();
}

// The parameters are unused: the check reads g_CurInput and g_InputMode, so both must be stored
// before the call. If no source can be selected, the button and the stored byte go to off; sending
// the record is left to the caller.
void CInPutDlg::ValidateInputSource(int, int)
{
    if (g_InputSources.SelectRow(g_CurInput, g_InputMode)) return;
    SkinSourceButton(kInputSourceOff);
    StoreSystemByte(g_InputSettings, kInputSource, 255);
}

// ---- Messages ------------------------------------------------------------------------------

void CInPutDlg::OnInputSelected(uintptr_t flag, intptr_t input)
{
    // The input in the message is the one that was left, and g_CurInput already holds the new one.
    // If the two are equal there is nothing to switch; otherwise the old button is cleared and the
    // page is drawn from the globals.
    if (flag) ApplyDeviceFlag();
    if (input == g_CurInput) return;
    CheckInputButton(static_cast<int>(input), false);
    ShowSelectedInput();
}

void CInPutDlg::OnDeviceInputChanged(uintptr_t, intptr_t input)
{
    // The device's byte is unchecked: a seventh input does not exist.
    if (!ValidInput(input) || input == g_CurInput) return;
    // The change came from the device, so it is stored and shown but not sent back.
    CheckInputButton(g_CurInput, false);
    SetCurrentInput(static_cast<int>(input));
    ShowSelectedInput();
}

// Locks or frees the equaliser controls according to the flag. The input buttons stay usable, and
// a click on one can lift the lock through NotifyLevelPage.
void CInPutDlg::ApplyDeviceFlag()
{
    if (!m_pData || !ValidInput(g_CurInput)) return;
    m_pInput = m_pData->GetMusic(g_CurInput);
    m_bGeq = m_pInput->GetGeqMode() != 0;
    const bool locked = g_DeviceSettings[kDevAltInputLook] != 0;
    for (int id : {IDC_BYPASS_ALL, IDC_EQ_MODE, IDC_RESET_EQ}) Button(id)->setEnabled(!locked);
    for (int row = 0; row < kRowCount; ++row) {
        const CBandRow& bandRow = m_Rows[row];
        for (int field : {kBandFrequency, kBandQ, kBandGain}) bandRow.Field(field)->SetReadOnly(locked);
        bandRow.Slider()->Enable(!locked);
        bandRow.Bypass()->setEnabled(!locked);
    }
    SkinInputButtons();
    // A locked page takes no edits, so no band or field stays marked as the one being edited.
    if (locked) {
        HighlightBandLabel(-1, false);
        HighlightEdit(-1, kBandGain, false);
    }
    m_pGraph->EnableGraph(!locked);
}

void CInPutDlg::DrainViewMessages()
{
    // A status read before the new selection reached the device would switch the page back;
    // the worker posts the next one once the flag is clear.
    if (WithdrawMessages(m_ViewPort, WM_DEVICE_STATUS) > 0) g_bDeviceStatusQueued = 0;
}

intptr_t CInPutDlg::OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_SELECT_INPUT: OnSelectInput(static_cast<int>(lParam)); return 0;
    case WM_INPUT_SELECTED: OnInputSelected(wParam, lParam); return 0;
    case WM_DEVICE_INPUT_CHANGED: OnDeviceInputChanged(wParam, lParam); return 0;
    case WM_GRAPH_CHANGED:
        // wParam is the band and lParam the input. A message queued for an input that is no longer
        // selected is dropped, or its band number would be applied to the wrong input.
        if (lParam == g_CurInput) LoadBand(static_cast<int>(wParam));
        return 0;
    case WM_EDIT_NAVIGATE: OnEditNavigate(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case WM_EDIT_ENTER: OnEditEnter(static_cast<int>(wParam)); return 0;
    default: return 0;
    }
}

void CInPutDlg::paintEvent(QPaintEvent* event)
{
    // Draws only the exposed region of the background. The image depends on the language, which is
    // why ApplyLanguage ends with update().
    QPainter p(this);
    DrawExposed(p, event->region(), SkinStore::Instance().Image(g_bChinese ? kBackgroundCn : kBackgroundEn));
}
