/*
 * Runs the control strip of one output: on, polarity, level, channel select, link, and the mono or
 * stereo share of the inputs. The handlers fetch the output through Output() and write level, on,
 * polarity and shares straight to it, while selection, link, type and paste are posted to the
 * page, which has to act on them. The Load, Refresh and Set methods work the other way and bring
 * the controls in line with the model or the page. OnInitDialog must run before them, as they use
 * the control pointers unchecked, and m_nIndex selects the output throughout.
 */
#include "pages/OutRoute_Dlg.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <functional>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelLock.h"
#include "model/ProgramResources.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageTexts.h"
#include "res/ChannelTypeMenu.h"
#include "res/ControlLayout.h"
#include "res/OutputPageFaces.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"
#include "ui/MessageBox.h"

using namespace OutputPageFaces;

namespace {

// The ids key both kStripLayout and the click switch in OnInitDialog, so a new button needs an
// entry in each.
enum StripControl {
    IDC_STEREO = 2863,
    IDC_MONO = 2862,
    IDC_RIGHT_SPIN = 2861,
    IDC_LEFT_SPIN = 2860,
    IDC_RIGHT_SHARE = 2859,
    IDC_LEFT_SHARE = 2858,
    IDC_LEVEL_SLIDER = 4005,
    IDC_LEVEL = 4002,
    IDC_LEVEL_SPIN = 4003,
    IDC_CHANNEL = 2815,
    IDC_POLARITY = 4001,
    IDC_TYPE = 2636,
    IDC_ON = 1001,
    IDC_LEVEL_UP = 2843,
    IDC_LEVEL_DOWN = 2844,
    IDC_LINK = 2845,
};

void SetFaces(CBitButton* button, const CheckFaces& f)
{
    button->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// The strip's controls, in its 136 x 96 window. The level field runs to the strip's edge, so that
// "-59.9dB" shows whole. The share fields and spins and the type button lie below the part the
// window shows, as nothing shows them.
const ControlPlace kStripLayout[] = {
    {IDC_CHANNEL, {6, 6, 78, 20}},        {IDC_LINK, {108, 8, 22, 16}},         {IDC_POLARITY, {5, 32, 34, 18}},
    {IDC_ON, {42, 32, 44, 18}},           {IDC_LEVEL, {88, 33, 48, 16}},        {IDC_LEVEL_DOWN, {4, 55, 16, 16}},
    {IDC_LEVEL_SLIDER, {24, 54, 88, 18}}, {IDC_LEVEL_UP, {115, 55, 16, 16}},    {IDC_MONO, {6, 76, 58, 16}},
    {IDC_STEREO, {72, 76, 58, 16}},       {IDC_LEFT_SHARE, {6, 104, 40, 16}},   {IDC_LEFT_SPIN, {46, 104, 16, 16}},
    {IDC_RIGHT_SHARE, {72, 104, 40, 16}}, {IDC_RIGHT_SPIN, {112, 104, 16, 16}}, {IDC_LEVEL_SPIN, {116, 124, 16, 16}},
    {IDC_TYPE, {6, 124, 90, 16}},
};

const QColor kTypeText{0xDC, 0xDC, 0xDC};
// COLORREF keeps red in its lowest byte while QColor takes red first, so 0x0066FF is read
// backwards: FF, 66, 00.
const QColor kTypeOrange{0xFF, 0x66, 0x00};  // COLORREF 0x0066FF
const QColor kTypeGreen{0x00, 0xC8, 0x3F};  // COLORREF 0x3FC800

// The spin works in whole positions and the step and offset turn them into the shown value. For
// the level, step 0.1 and offset 60 make position 1 read -59.9 dB and position 600 read 0 dB.
void SetUpField(CNumEdit* edit, CNumSpin* spin, NumEditMode mode, double step, double offset, int min, int max)
{
    spin->SetUpBuddy(edit, mode, min, max);
    edit->SetStep(step);
    edit->SetOffset(offset);
    edit->LimitText(6);
    edit->setFont(g_FontArial13);
    edit->setAlignment(Qt::AlignCenter);
}

// The menu action of an item id, searched through the popups.
QAction* FindItem(QMenu* menu, int id)
{
    // Searches depth first. An action that opens a popup is never returned itself, even if its
    // data equals the id. An action without data reads as 0, so look up nonzero ids only.
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == id && !action->menu()) return action;
        if (action->menu())
            if (QAction* found = FindItem(action->menu(), id)) return found;
    }
    return nullptr;
}

}  // namespace

COutRoute_Dlg::COutRoute_Dlg(QWidget* parent) : QWidget(parent) {}

COutRoute_Dlg::~COutRoute_Dlg() = default;

void COutRoute_Dlg::OnInitDialog()
{
    const auto button = [this](int id) {
        auto* b = PlaceControl(new CBitButton(id, this), kStripLayout, id);
        // The id is captured by value because the handler outlives this call of the helper. The
        // strip is the parent of each control and so deletes it.
        connect(b, &QAbstractButton::clicked, this, [this, id] {
            switch (id) {
            case IDC_ON: OnOnOff(); break;
            case IDC_POLARITY: OnPolarity(); break;
            case IDC_CHANNEL: OnChannel(); break;
            case IDC_TYPE: OnTypeButton(); break;
            case IDC_LEVEL_UP: OnLevelStep(+1); break;
            case IDC_LEVEL_DOWN: OnLevelStep(-1); break;
            case IDC_LINK: OnLink(); break;
            case IDC_MONO: OnMono(); break;
            case IDC_STEREO: OnStereo(); break;
            }
        });
        // The filter lets a right click or Ctrl+C and Ctrl+V on a child act on the whole strip.
        b->installEventFilter(this);
        return b;
    };
    m_btnChannel = button(IDC_CHANNEL);
    m_btnLink = button(IDC_LINK);
    m_btnPolarity = button(IDC_POLARITY);
    m_btnOn = button(IDC_ON);
    m_btnLevelDown = button(IDC_LEVEL_DOWN);
    m_btnLevelUp = button(IDC_LEVEL_UP);
    m_btnMono = button(IDC_MONO);
    m_btnStereo = button(IDC_STEREO);
    m_btnType = button(IDC_TYPE);

    m_editLevel = PlaceControl(new CNumEdit(IDC_LEVEL, this), kStripLayout, IDC_LEVEL);
    m_spinLevel = PlaceControl(new CNumSpin(IDC_LEVEL_SPIN, this), kStripLayout, IDC_LEVEL_SPIN);
    m_editLeftShare = PlaceControl(new CNumEdit(IDC_LEFT_SHARE, this), kStripLayout, IDC_LEFT_SHARE);
    m_spinLeftShare = PlaceControl(new CNumSpin(IDC_LEFT_SPIN, this), kStripLayout, IDC_LEFT_SPIN);
    m_editRightShare = PlaceControl(new CNumEdit(IDC_RIGHT_SHARE, this), kStripLayout, IDC_RIGHT_SHARE);
    m_spinRightShare = PlaceControl(new CNumSpin(IDC_RIGHT_SPIN, this), kStripLayout, IDC_RIGHT_SPIN);
    SetUpField(m_editLevel, m_spinLevel, NEM_DB_OFF_AT_ZERO, 0.1, 60.0, 0, 600);
    SetUpField(m_editLeftShare, m_spinLeftShare, NEM_PERCENT, 1.0, 0, 0, 100);
    SetUpField(m_editRightShare, m_spinRightShare, NEM_PERCENT, 1.0, 0, 0, 100);
    for (CNumEdit* edit : {m_editLevel, m_editLeftShare, m_editRightShare}) edit->installEventFilter(this);
    // Field and spin share one handler, which reads the spin's position whichever of the two
    // reported.
    connect(m_editLevel, &CNumEdit::Command, this, [this](int) { OnLevelCommit(); });
    connect(m_spinLevel, &CNumSpin::Command, this, [this](int) { OnLevelCommit(); });
    connect(m_editLeftShare, &CNumEdit::Command, this, [this](int) { OnShareCommit(true); });
    connect(m_spinLeftShare, &CNumSpin::Command, this, [this](int) { OnShareCommit(true); });
    connect(m_editRightShare, &CNumEdit::Command, this, [this](int) { OnShareCommit(false); });
    connect(m_spinRightShare, &CNumSpin::Command, this, [this](int) { OnShareCommit(false); });
    // Nothing shows the share fields or the type button in this layout.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_editLeftShare, m_editRightShare, m_btnType})
        hidden->hide();
    // EnableStrip may enable the type button again later, but it stays hidden. The share fields
    // still follow the model through RefreshShares and SetShares.
    m_editLeftShare->SetEnabled(false);
    m_editRightShare->SetEnabled(false);
    m_btnType->setEnabled(false);

    m_sliderLevel = PlaceControl(new CBitmapSlider(IDC_LEVEL_SLIDER, this), kStripLayout, IDC_LEVEL_SLIDER);
    m_sliderLevel->SetBitmapChannel(kLevelChannelFace, 0, false, 0, 0, 0);
    m_sliderLevel->SetBitmapThumb(kLevelThumbFace, 282, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    m_sliderLevel->SetBitmapThumbDisabled(kLevelThumbDisabled);
    m_sliderLevel->SetVertical(false);
    // The same 0..600 range as the level spin, so positions pass between slider, spin and model
    // without conversion.
    m_sliderLevel->SetRange(0, 600, false);
    m_sliderLevel->SetMargin(2, 2, 0, 2);
    m_sliderLevel->SetBuddyEdit(m_editLevel);
    m_sliderLevel->EnableHoverReport(true);
    m_sliderLevel->installEventFilter(this);
    connect(m_editLevel, &CNumEdit::FocusStateChanged, m_sliderLevel, &CBitmapSlider::SetFocusState);
    // Both signals apply the level. The final one also hands the focus to the level field.
    connect(m_sliderLevel, &CBitmapSlider::SliderMoving, this, [this](int id, int) { OnLevelSlider(id, false); });
    connect(m_sliderLevel, &CBitmapSlider::SliderMoved, this, [this](int id, int) { OnLevelSlider(id, true); });

    SetFaces(m_btnOn, kOnFaces);
    m_btnOn->SetDisabledBitmaps(kOnDisabled[0], kOnDisabled[1]);
    m_btnLevelUp->SetBitmaps(kPlusKey, kPlusKeyHover, kPlusKeyHover);
    m_btnLevelDown->SetBitmaps(kMinusKey, kMinusKeyHover, kMinusKeyHover);
    m_btnLink->SetBitmaps(kLinkFace, kLinkFaceHover, kLinkFaceChecked, kLinkFaceChecked, kLinkFaceHover, kLinkFace);
    SetTypeButtonLook(false);
    m_btnType->SetDisabledBitmaps(kTypeDisabled, kTypeDisabled);
    m_btnType->m_bDropArrow = true;
    m_btnType->SetDisabledTextColor(QColor(0xD2, 0xD2, 0xD2));
    m_btnType->SetFonts(&g_FontArial13, &g_FontArial13, &g_FontArial13, &g_FontArial13, &g_FontArial13, true);
    // Used for outputs 0 to 3. The other background comes from SetBackgroundBitmaps.
    m_nBackNarrow = kStripBackNarrow;
    // Comes after the controls exist, since it sets the faces of the polarity, mono and stereo
    // buttons and touches the level field.
    ApplyLanguage();
}

// The recorded size is that of the sizeRef image, not of the background itself. The two unnamed
// arguments are ignored, and nothing is repainted here.
void COutRoute_Dlg::SetBackgroundBitmaps(int back, int, int, int sizeRef)
{
    m_nBack = back;
    m_nSizeRef = sizeRef;
    const QSize size = SkinStore::Instance().Image(sizeRef).size();
    m_nBackHeight = size.height();
    m_nBackWidth = size.width();
}

void COutRoute_Dlg::SetSpareBitmaps(int first, int second)
{
    m_Spare[0] = first;
    m_Spare[1] = second;
}

void COutRoute_Dlg::SetSpareBitmap(int id)
{
    m_Spare[2] = id;
}

// Looked up on every call, not cached, so a change of page, model or index takes effect at once.
// The result is null while the page or its model is not set, and callers must check for that.
CKTV_OutData* COutRoute_Dlg::Output() const
{
    return m_pPage && m_pPage->m_pModel ? m_pPage->m_pModel->GetOutput(m_nIndex) : nullptr;
}

// Without a page the message is dropped silently.
void COutRoute_Dlg::PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) const
{
    if (m_pPage) PostMessage(m_pPage->Port(), message, wParam, lParam);
}

// Finds buttons only, among direct children. The id of a field, spin or slider gives null.
CBitButton* COutRoute_Dlg::Button(int controlId) const
{
    for (CBitButton* b : findChildren<CBitButton*>(Qt::FindDirectChildrenOnly))
        if (b->ControlId() == controlId) return b;
    return nullptr;
}

// Copies the output's state into the controls. With no output the controls keep what they showed.
void COutRoute_Dlg::LoadChannel()
{
    CKTV_OutData* out = Output();
    if (!out) return;
    m_btnOn->SetCheck(out->GetOn());
    m_btnPolarity->SetCheck(out->GetPolarity());
    m_spinLevel->SetPos(out->GetLevel());
    m_sliderLevel->SetPos(out->GetLevel());
    RefreshShares();
    // Outputs 5 and 6: Mono sets the share of the other side to 0.
    const int other = m_nIndex == 4 ? out->GetRightRatio() : m_nIndex == 5 ? out->GetLeftRatio() : -1;
    // The value -1 marks a strip other than index 4 or 5, whose mono and stereo checks are left
    // alone.
    if (other < 0) return;
    // At index 4, shares of 100 and 0 give other = 0 and check Mono. Shares of 50 and 50 give 50
    // and check Stereo, as would any nonzero right share.
    m_btnStereo->SetCheck(other != 0);
    m_btnMono->SetCheck(other == 0);
}

void COutRoute_Dlg::RefreshShares()
{
    CKTV_OutData* out = Output();
    if (!out) return;
    m_editLeftShare->SetValue(out->GetLeftRatio());
    m_spinLeftShare->SetPos(out->GetLeftRatio());
    m_editRightShare->SetValue(out->GetRightRatio());
    m_spinRightShare->SetPos(out->GetRightRatio());
}

// Reads g_bChinese, so that must be set before the call. The type caption is not renewed here;
// ShowTypeText does that.
void COutRoute_Dlg::ApplyLanguage()
{
    const bool cn = g_bChinese != 0;
    SetFaces(m_btnPolarity, cn ? kStripPolarityCn : kStripPolarityEn);
    // Both tables need the same length. Otherwise the conditional would yield a pointer and the
    // array reference could not bind.
    const int(&disabled)[2] = cn ? kStripPolarityDisabledCn : kStripPolarityDisabledEn;
    m_btnPolarity->SetDisabledBitmaps(disabled[0], disabled[1]);
    SetFaces(m_btnMono, cn ? kMonoCn : kMonoEn);
    SetFaces(m_btnStereo, cn ? kStereoCn : kStereoEn);
    m_editLevel->RelabelOff();
    update();
}

// Three faces fill six slots, the third one serving slots three to six. Selection also turns the
// resting text green and the text of the other states orange.
void COutRoute_Dlg::SetTypeButtonLook(bool selected)
{
    const int(&f)[3] = selected ? kTypeFacesSelected : kTypeFaces;
    m_btnType->SetBitmaps(f[0], f[1], f[2], f[2], f[2], f[2]);
    if (selected) {
        m_btnType->SetTextColors(kTypeGreen, kTypeOrange, kTypeOrange, kTypeOrange, kTypeOrange, kTypeOrange);
    } else {
        m_btnType->SetTextColors(kTypeText, kTypeOrange, kTypeOrange, kTypeText, kTypeText, kTypeText);
    }
}

// Any nonzero argument counts as selected and is stored as 1. g_CurOutput is not touched, so the
// caller keeps the two in step.
void COutRoute_Dlg::SetSelected(int selected)
{
    m_bSelected = selected ? 1 : 0;
    m_btnChannel->SetCheck(m_bSelected);
    SetTypeButtonLook(m_bSelected);
    update();
}

// Also presets the link toggle, so that the next click on the link button posts the opposite:
// after a call with 1 it posts 0. The channel button's check is left as it is.
void COutRoute_Dlg::SetSelectedAndLinked(int selected)
{
    m_bSelected = m_bLinkToggle = selected ? 1 : 0;
    SetTypeButtonLook(m_bSelected);
}

// The range test guards the caption table; a type beyond it gives an empty text.
QString COutRoute_Dlg::TypeText() const
{
    const int type = g_SpeakerMap.channelType[m_nIndex];
    return type < kSpeakerTypeCount ? QString::fromUtf8(OutputPageTexts::kTypeCaptions[type].Text()) : QString();
}

void COutRoute_Dlg::ShowTypeText()
{
    m_btnType->setText(TypeText());
}

// The mark is made by swapping faces, not by checking the button: when lit, the checked face takes
// slots one and four and the plain face slots three and six. m_bLinkToggle stays as it was.
void COutRoute_Dlg::SetLinkMark(int lit)
{
    if (lit)
        m_btnLink->SetBitmaps(kLinkFaceChecked, kLinkFaceHover, kLinkFace, kLinkFaceChecked, kLinkFaceHover, kLinkFace);
    else
        m_btnLink->SetBitmaps(kLinkFace, kLinkFaceHover, kLinkFaceChecked, kLinkFace, kLinkFaceHover, kLinkFaceChecked);
}

// For a level changed outside this strip. Spin and slider do not drive each other here, so both
// are set.
void COutRoute_Dlg::RefreshLevel()
{
    if (CKTV_OutData* out = Output()) {
        m_spinLevel->SetPos(out->GetLevel());
        m_sliderLevel->SetPos(out->GetLevel());
    }
}

void COutRoute_Dlg::RefreshPolarity()
{
    if (CKTV_OutData* out = Output()) m_btnPolarity->SetCheck(out->GetPolarity());
}

void COutRoute_Dlg::RefreshOn()
{
    if (CKTV_OutData* out = Output()) m_btnOn->SetCheck(out->GetOn());
}

void COutRoute_Dlg::EnableStrip(int enable)
{
    const bool b = enable != 0;
    // An output without a speaker type is switched as a whole, the strip widget included.
    if (g_SpeakerMap.channelType[m_nIndex] == SPK_NONE) {
        m_btnType->SetCheck(!b);
        m_btnType->setEnabled(b);
        m_btnOn->setEnabled(b);
        m_btnPolarity->setEnabled(b);
        m_editLevel->SetEnabled(b);
        m_sliderLevel->Enable(b);
        m_btnChannel->setEnabled(b);
        update();
        setEnabled(b);
        return;
    }
    // An output that has a type stays usable when disabled: only its type button goes off.
    if (!b) {
        m_btnType->setEnabled(false);
        return;
    }
    // The On button stands for the whole group, since the branch for untyped outputs switches
    // these controls together.
    if (!m_btnOn->isEnabled()) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnOn, m_btnPolarity, m_btnChannel}) w->setEnabled(true);
        m_editLevel->SetEnabled(true);
        m_sliderLevel->Enable(true);
    }
    // Read before the button is enabled, or the change could go unnoticed. The strip widget may
    // have been disabled while the output had no type, and Qt keeps children disabled until their
    // parent is enabled, hence the setEnabled on the strip below.
    const bool typeWasDisabled = !m_btnType->isEnabled();
    m_btnType->setEnabled(true);
    if (typeWasDisabled) {
        update();
        setEnabled(true);
    }
}

void COutRoute_Dlg::OnLevelCommit()
{
    CKTV_OutData* out = Output();
    if (!out) return;
    const int level = m_spinLevel->GetPos();
    // An unchanged level ends here, so a report that merely echoes a SetPos neither writes the
    // model nor refreshes the linked strips.
    if (level == out->GetLevel()) return;
    // A true result means the output was switched on along with the level, so the On button has to
    // follow.
    if (out->SetLevelSwitchingOn(level)) m_btnOn->SetCheck(true);
    m_sliderLevel->SetPos(level);
    if (m_pPage) m_pPage->RefreshLinkedLevels(m_nIndex);
}

// The counterpart of OnLevelCommit: there the slider follows the spin, here the spin follows the
// slider. Repeated reports of the same level while dragging change nothing.
void COutRoute_Dlg::OnLevelSlider(int sliderId, bool moved)
{
    CKTV_OutData* out = Output();
    if (sliderId != IDC_LEVEL_SLIDER || !out) return;
    const int level = m_sliderLevel->GetPos();
    if (level != out->GetLevel()) {
        if (out->SetLevelSwitchingOn(level)) m_btnOn->SetCheck(true);
        m_spinLevel->SetPos(level);
        if (m_pPage) m_pPage->RefreshLinkedLevels(m_nIndex);
    }
    // Done even if the level did not change, so that after a drag the keys go to the level field.
    if (moved) m_editLevel->setFocus(Qt::OtherFocusReason);
}

void COutRoute_Dlg::OnLevelStep(int delta)
{
    const int p = m_sliderLevel->GetPos();
    // Keeps the result within 0..600: a step down from 1 reaches 0 and a step up from 599 reaches
    // 600, while further steps do nothing.
    if ((delta < 0 && p < 1) || (delta > 0 && p > 599)) return;
    // The spin has to be set before OnLevelCommit, which takes the level from it. The model is
    // compared and written there.
    m_spinLevel->SetPos(p + delta);
    m_sliderLevel->SetPos(p + delta);
    OnLevelCommit();
}

void COutRoute_Dlg::OnOnOff()
{
    CKTV_OutData* out = Output();
    if (!out) return;
    // The new state comes from the model, not from the button, and the button is then set to it,
    // whatever the click did to its check.
    const int on = !out->GetOn();
    out->SetOn(on);
    m_btnOn->SetCheck(on);
}

void COutRoute_Dlg::OnPolarity()
{
    CKTV_OutData* out = Output();
    if (!out) return;
    // Polarity stays with this output; its link partners keep theirs.
    const int polarity = !out->GetPolarity();
    out->SetPolarity(polarity);
    m_btnPolarity->SetCheck(polarity);
}

void COutRoute_Dlg::SelectUnlessCurrent()
{
    // Both tests are needed: a strip can carry the selected flag without being the current output,
    // and then the request still goes out. The strip does not mark itself; that is left to
    // SetSelected.
    if (!(m_bSelected && m_nIndex == g_CurOutput)) PostToPage(WM_SELECT_OUTPUT, static_cast<uintptr_t>(m_nIndex), 0);
}

void COutRoute_Dlg::OnChannel()
{
    SelectUnlessCurrent();
}

void COutRoute_Dlg::OnLink()
{
    // Flips the strip's own flag and posts the new value, so the flag must agree with the link
    // state for a click to mean what the user sees. The button's faces change only through
    // SetLinkMark.
    m_bLinkToggle = !m_bLinkToggle;
    PostToPage(WM_TOGGLE_LR_LINK, static_cast<uintptr_t>(m_nIndex), m_bLinkToggle);
}

// Index 4 keeps only the left share and index 5 only the right. LoadChannel recognises Mono by
// that zero on the other side.
void COutRoute_Dlg::OnMono()
{
    m_btnMono->SetCheck(true);
    m_btnStereo->SetCheck(false);
    if (m_nIndex == 4) SetShares(100, 0);
    if (m_nIndex == 5) SetShares(0, 100);
}

void COutRoute_Dlg::OnStereo()
{
    m_btnStereo->SetCheck(true);
    m_btnMono->SetCheck(false);
    SetShares(50, 50);
}

// The shares live in three places, which are updated together: the fields and spins, the live
// scene image, and the output object.
void COutRoute_Dlg::SetShares(int left, int right)
{
    CKTV_OutData* out = Output();
    if (!out) return;
    m_editLeftShare->SetValue(left);
    m_spinLeftShare->SetPos(left);
    m_editRightShare->SetValue(right);
    m_spinRightShare->SetPos(right);
    // The mix record is found by its number times the record size from the start of the output's
    // block. Its byte 2 is the left share and byte 3 the right; OnShareCommit uses the same
    // positions.
    const size_t mix = OutputBlockOffset(m_nIndex) + CKTV_OutData::kMixRecord * kRecordSize;
    {
        // The link worker reads the scene image under the lock.
        ModelLock lock;
        g_LiveScene[mix + 2] = static_cast<uint8_t>(left);
        g_LiveScene[mix + 3] = static_cast<uint8_t>(right);
    }
    // The lock's block has ended by now, so it covers only the two byte writes.
    out->SetLeftRatio(left);
    out->SetRightRatio(right);
}

// Writes one side only and leaves the other as it was, so the two shares need not add up to 100.
void COutRoute_Dlg::OnShareCommit(bool left)
{
    CKTV_OutData* out = Output();
    if (!out) return;
    const int value = (left ? m_spinLeftShare : m_spinRightShare)->GetPos();
    if (value == (left ? out->GetLeftRatio() : out->GetRightRatio())) return;
    const size_t at = OutputBlockOffset(m_nIndex) + CKTV_OutData::kMixRecord * kRecordSize + (left ? 2 : 3);
    {
        ModelLock lock;
        g_LiveScene[at] = static_cast<uint8_t>(value);
    }
    if (left)
        out->SetLeftRatio(value);
    else
        out->SetRightRatio(value);
}

// Works out which types this output could take by briefly removing its own type from the shared
// g_SpeakerMap. The map must be back in its former state before anything else reads it, so no
// early return may be put between the two halves.
QMenu* COutRoute_Dlg::PrepareTypeMenu()
{
    // Loaded on first use and then reused, in the language that was set at that moment.
    if (!g_ChannelTypeMenu) LoadChannelTypeMenu(g_bChinese != 0);
    const int old = g_SpeakerMap.channelType[m_nIndex];
    // The map as it would be without this channel's type, then the map as it was.
    DeselectSpeakerType(old, m_nIndex);
    g_SpeakerMap.channelType[m_nIndex] = SPK_NONE;
    SelectSpeakerType(SPK_NONE, 0);
    m_SpeakerSnapshot = g_SpeakerMap;
    // Undoes the steps above in mirrored order, giving the output its old type back.
    DeselectSpeakerType(SPK_NONE, m_nIndex);
    g_SpeakerMap.channelType[m_nIndex] = static_cast<uint8_t>(old);
    SelectSpeakerType(old, 0);
    // The snapshot gets the old type back for this channel, but its state table still describes
    // the map without it.
    m_SpeakerSnapshot.channelType[m_nIndex] = static_cast<uint8_t>(old);

    QMenu* menu = g_ChannelTypeMenu.get();
    for (int t = 0; t < kSpeakerTypeCount; ++t) {
        QAction* item = FindItem(menu, ID_SPEAKER_TYPE_BASE + t);
        if (!item) continue;
        item->setCheckable(true);
        if (t == 0) {
            item->setEnabled(true);
        } else if (t == old) {
            // The output's own type is handled before the state table, so it always shows checked
            // and can be chosen.
            item->setChecked(true);
            item->setEnabled(true);
        } else {
            switch (m_SpeakerSnapshot.state[t]) {
            case SPK_STATE_BLOCKED: item->setChecked(false), item->setEnabled(false); break;
            // Checked but greyed: the type is still in use with this output's own type taken out.
            case SPK_STATE_USED: item->setChecked(true), item->setEnabled(false); break;
            case SPK_STATE_FREE: item->setChecked(false), item->setEnabled(true); break;
            default: break;
            }
        }
    }
    // g_ChannelTypeMenu keeps ownership, so the caller must not delete the menu.
    return menu;
}

void COutRoute_Dlg::OnTypeButton()
{
    QMenu* menu = PrepareTypeMenu();
    const QPoint at = m_btnType->mapToGlobal(QPoint(0, m_btnType->height() + 2));
    // exec returns null when the menu is dismissed. The range test then lets only speaker type
    // items through.
    if (QAction* chosen = menu->exec(at)) {
        const int id = chosen->data().toInt();
        if (id >= ID_SPEAKER_TYPE_BASE && id < ID_SPEAKER_TYPE_BASE + kSpeakerTypeCount)
            OnTypeItem(id - ID_SPEAKER_TYPE_BASE);
    }
}

void COutRoute_Dlg::OnTypeItem(int type)
{
    // Choosing the present type posts nothing. The map is not changed here; the page gets the
    // output in wParam and the type in lParam.
    if (g_SpeakerMap.channelType[m_nIndex] == type) return;
    PostToPage(WM_SET_OUTPUT_TYPE, static_cast<uintptr_t>(m_nIndex), type);
}

std::unique_ptr<QMenu> COutRoute_Dlg::BuildCopyPasteMenu() const
{
    // Built afresh for each use, so the captions and the state of Paste are current. It has no
    // parent, so the unique_ptr alone owns it. A negative clipboard source means nothing has been
    // copied, and Paste is greyed.
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QString::fromUtf8(OutputPageTexts::kCopy.Text()))->setData(kCopyItem);
    QAction* paste = menu->addAction(QString::fromUtf8(OutputPageTexts::kPaste.Text()));
    paste->setData(kPasteItem);
    paste->setEnabled(g_ChannelClipboard.source >= 0);
    return menu;
}

void COutRoute_Dlg::OnMenuItem(int itemId)
{
    if (itemId == kCopyItem) OnCopy();
    if (itemId == kPasteItem) OnPaste(true);
}

void COutRoute_Dlg::OnCopy()
{
    g_ChannelClipboard.Select(m_nIndex);
}

bool COutRoute_Dlg::ConfirmCopy(int source) const
{
    // The two names are passed in one arg call, so a percent sign in the first name is not taken
    // for a placeholder.
    const QString text =
        QString::fromUtf8(OutputPageTexts::kConfirmCopy.Text())
            .arg(QString::fromUtf8(g_ChannelNames[source]), QString::fromUtf8(g_ChannelNames[m_nIndex]));
    return AfxMessageBox(text, MB_YESNO, g_bChinese ? kCodePromptCn : kCodePromptEn) == IDYES;
}

void COutRoute_Dlg::OnPaste(bool selectAfter)
{
    // A linked output refuses the paste before the clipboard is looked at, so the message appears
    // even with nothing copied.
    if (HasLinkPartner(m_nIndex)) {
        AfxMessageBox(TypeText() + QString::fromUtf8(OutputPageTexts::kLinkedNoCopy.Text()), MB_OK);
        return;
    }
    const int source = g_ChannelClipboard.source;
    // The range check must precede ConfirmCopy, which indexes g_ChannelNames with the source.
    // Pasting an output onto itself is ignored.
    if (source < 0 || source >= kChannelCount || source == m_nIndex) return;
    if (!ConfirmCopy(source)) return;
    // The paste is posted ahead of the selection request, source in wParam and target in lParam.
    PostToPage(WM_PASTE_OUTPUT, static_cast<uintptr_t>(source), m_nIndex);
    if (selectAfter) SelectUnlessCurrent();
}

// WM_PASTE_OUTPUT has two meanings: received here it says "paste into this strip" and its
// parameters are ignored, while the one OnPaste posts to the page names source and target. A paste
// by key does not select the strip, one from the menu does.
intptr_t COutRoute_Dlg::OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_COPY_OUTPUT: OnCopy(); break;
    case WM_PASTE_OUTPUT: OnPaste(false); break;
    case WM_EDIT_NAVIGATE: PostToPage(message, wParam, lParam); break;
    default: break;
    }
    return 0;
}

void COutRoute_Dlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Indexes 4 and up use the background set by the caller, the others the narrow one. An id of 0
    // draws nothing.
    const int back = m_nIndex >= 4 ? m_nBack : m_nBackNarrow;
    if (back) p.drawPixmap(0, 0, SkinStore::Instance().Image(back));
}

void COutRoute_Dlg::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::RightButton) return QWidget::mousePressEvent(event);
    std::unique_ptr<QMenu> menu = BuildCopyPasteMenu();
    // The global position is used because eventFilter passes on events of child controls, whose
    // local coordinates are not the strip's.
    if (QAction* chosen = menu->exec(event->globalPosition().toPoint())) OnMenuItem(chosen->data().toInt());
}

bool COutRoute_Dlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The child never sees the right click, so a field's own context menu does not open
        // through it.
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            // The strip posts to itself, and the key comes back through OnMessage.
            if (key->key() == Qt::Key_C) PostMessage(Port(), WM_COPY_OUTPUT, 0, 0);
            if (key->key() == Qt::Key_V) PostMessage(Port(), WM_PASTE_OUTPUT, 0, 0);
            // Neither key copies or pastes text in a field of the strip.
            if (key->key() == Qt::Key_C || key->key() == Qt::Key_V) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void COutRoute_Dlg::keyPressEvent(QKeyEvent* event)
{
    auto* field = qobject_cast<CNumEdit*>(focusWidget());
    // focusWidget() can name a child that had the focus earlier, so hasFocus confirms that the
    // field has it now.
    const bool inField = field && field->parentWidget() == this && field->hasFocus();
    switch (event->key()) {
    case Qt::Key_C:
    case Qt::Key_V:
        if (event->modifiers() & Qt::ControlModifier) {
            // Sends the strip's own Ctrl+C and Ctrl+V down the same path as those of its children.
            // The result is not needed, as the event is accepted below.
            eventFilter(this, event);
            break;
        }
        return QWidget::keyPressEvent(event);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Outside a field, Enter and Tab do nothing but are still accepted, so they do not travel
        // on to the parent.
        if (inField) PostToPage(WM_EDIT_ENTER, static_cast<uintptr_t>(field->ControlId()), 0);
        break;
    case Qt::Key_Tab:
        if (inField) PostToPage(WM_EDIT_NAVIGATE, static_cast<uintptr_t>(field->ControlId()), 0x27);
        break;
    // Takes the focus out of a field and gives it to the strip.
    case Qt::Key_Escape: setFocus(Qt::OtherFocusReason); break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}
