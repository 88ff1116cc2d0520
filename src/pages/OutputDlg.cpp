/*
 * Builds and runs the output page: the master level, the crossover, the equaliser bands, the
 * speaker map with its delays, one strip per output and the graph. The constructor creates all
 * controls once and connects them last; values appear only after AttachModel has supplied the
 * model and RefreshPage or RefreshAllChannels has run. Most of the page shows the one output named
 * by the global g_CurOutput, whose model object is kept in m_pOutput for the handlers. Strips and
 * key presses post messages that OnMessage hands out, so a change of output arrives there and goes
 * through SelectChannel to RefreshPage. The master volume belongs to no output: it is read from
 * and compared with g_DeviceSettings, and the view is told of each change.
 */
#include "pages/OutputDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <tuple>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "controls/VirtualKeys.h"
#include "controls/XPButton.h"
#include "controls/rules/NumSpinSteps.h"
#include "dialogs/PresetSlotCommands.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "model/SystemRecords.h"
#include "pages/OutputPageArt.h"
#include "pages/OutputPageLayout.h"
#include "pages/OutputPageTexts.h"
#include "pages/rules/BandLayout.h"
#include "pages/rules/DelayLinks.h"
#include "res/BandFaces.h"
#include "res/ChannelTypeMenu.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/OutputPageFaces.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"
#include "ui/ViewActions.h"

using namespace OutputPageFaces;
using namespace OutputPageIds;

namespace {

// The faces of each speaker type's position button 1..24 (normal; hover and pressed follow); the
// button itself is the type's place on the car (SpeakerPlaceOfType).
const int kPositionFaces[24] = {kLeftTweeterFaces,  kLeftMidFaces,     kLeftWooferFaces,    kLeftMidFaces,
                                kLeftMidFaces,      kLeftMidFaces,     kRightTweeterFaces,  kRightMidFaces,
                                kRightWooferFaces,  kRightMidFaces,    kRightMidFaces,      kRightMidFaces,
                                kLeftTweeterFaces,  kLeftWooferFaces,  kLeftWooferFaces,    kRightTweeterFaces,
                                kRightWooferFaces,  kRightWooferFaces, kCentreTweeterFaces, kCentreWooferFaces,
                                kCentreWooferFaces, kSubLeftFaces,     kSubRightFaces,      kSubFaces};

// Indexed by slope number, 0 for 6 dB/oct up to 3 for 24 dB/oct, the same order as
// kLpfSlopeButtons, kSlopeItems and kSlopeFaces; the four tables must stay in step.
const int kHpfSlopeButtons[4] = {IDC_HPF_SLOPE_6, IDC_HPF_SLOPE_12, IDC_HPF_SLOPE_18, IDC_HPF_SLOPE_24};
const int kLpfSlopeButtons[4] = {IDC_LPF_SLOPE_6, IDC_LPF_SLOPE_12, IDC_LPF_SLOPE_18, IDC_LPF_SLOPE_24};

// The list position is the slope number itself: ApplyLanguage passes GetCurSel straight to the
// slope display, and EnableFamilyList takes 0 as 6 dB/oct. Reordering these texts would change
// what a selection means.
const QString kSlopeItems[4] = {QStringLiteral("6dB/Oct"), QStringLiteral("12dB/Oct"), QStringLiteral("18dB/Oct"),
                                QStringLiteral("24dB/Oct")};
// LoadBand selects a row here with the band's stored slope, so entry 1 must remain the text for
// slope 1, "12dB".
const QString kShelfItems[4] = {QStringLiteral("6dB"), QStringLiteral("12dB"), QStringLiteral("18dB"),
                                QStringLiteral("24dB")};

// The look is a function-local static, built on the first call and then shared by reference by
// every band row. It keeps the address of g_FontArial13, not a copy of the font.
const BandRowLook& OutputBandRowLook()
{
    static const BandRowLook look{.ids = OutputBandGrid().ids,
                                  .frequencySpin = 5240,
                                  .qSpin = 4540,
                                  .gainSpin = 5040,
                                  .labelColour = QColor(0xFF, 0xFF, 0xFF),
                                  .labelFlags = CFontStatic::kStyleCentre,
                                  .fieldFont = &g_FontArial13,
                                  .centredFields = true,
                                  .sliderChannel = kBandChannel,
                                  .thumb = kBandThumb,
                                  .thumbActive = kBandThumbActive,
                                  .sliderMargin = {4, 1, 1, 1}};
    return look;
}

// A CheckFaces table holds the three unchecked faces first and the three checked ones after them,
// which is the order a CBitButton takes as is.
void SetFaces(CBitButton* button, const CheckFaces& f)
{
    button->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// An XP button takes its on (checked) faces first.
void SetFaces(CXPButton* button, const CheckFaces& f)
{
    button->SetBitmaps(f[3], f[4], f[5], f[0], f[1], f[2]);
}

// Ties a number field to its spin, which receives the mode and the limits; the font and the
// centring go to the field alone.
void SetUpField(CNumEdit* edit, CNumSpin* spin, NumEditMode mode, int min, int max, const QFont& font)
{
    spin->SetUpBuddy(edit, mode, min, max);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
}

}  // namespace

// Runs without a model: it leaves the controls built but without an output's values, and the
// loading methods return early until AttachModel has been called.
COutputDlg::COutputDlg()
{
    setFocusPolicy(Qt::NoFocus);
    // The page paints its whole background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnInitDialog();
}

// Only connections whose receiver is the page are cut, for children at any depth. This has to
// happen in the destructor body, because QWidget's own destructor deletes the children later, when
// the members used by the handlers are already gone.
COutputDlg::~COutputDlg()
{
    // The controls close after this part of the page is gone: a field that commits as it loses
    // the focus then must not reach the page's handlers.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

// Registers a control under its id and places it from the page layout. The entry in m_Controls is
// what lets ApplyBandLayout and ApplyLanguageSkins reach the control later; a second control with
// the same id would replace the first one in the map.
template <typename T>
T* COutputDlg::Add(T* control, int controlId)
{
    m_Controls[controlId] = control;
    return PlaceControl(control, OutputPageLayout(), controlId);
}

// Returns null for an id that was never registered, and callers have to check for it as
// ApplyBandLayout does.
QWidget* COutputDlg::Control(int controlId) const
{
    auto it = m_Controls.find(controlId);
    return it == m_Controls.end() ? nullptr : it->second;
}

// Fills the remembered crossover frequencies before any control exists, then builds the controls,
// and applies the map lock last because that needs them.
void COutputDlg::OnInitDialog()
{
    resize(kPageSize);
    for (int i = 0; i < kStripCount; ++i) {
        // Each output starts with a full-range crossover, 20 Hz for the high-pass and 20000 Hz for
        // the low-pass. These are also the limits given to the two frequency fields.
        m_Hpf.m_Restore[i] = m_Hpf.m_Entered[i] = 20;
        m_Lpf.m_Restore[i] = m_Lpf.m_Entered[i] = 20000;
    }
    m_bGraphMoved = 0;
    SetupControls();
    // The lock is a global that exists apart from the page, so a page built while it is set must
    // take it over at once, both on the button and in effect.
    if (g_OutputMapLocked) {
        m_btnMapLock->SetCheck(true);
        ApplyMapLock();
    }
}

// The order matters: the skins touch the strips, the preset panel and every registered button, so
// all of these must exist first. ConnectCommands comes last so that values set during building do
// not run the handlers it connects.
void COutputDlg::SetupControls()
{
    m_Hpf.m_bOn = m_Lpf.m_bOn = 0;
    CreateMasterAndCommands();
    CreateCrossoverControls();
    CreateBandControls();
    CreateSpeakerMap();
    CreatePanels();
    RefreshSpeakerPositions();
    ApplyLanguageSkins();
    ApplyBandLayout();
    ConnectCommands();
}

void COutputDlg::ConnectCommands()
{
    // The page is passed as the context object of each connection. The destructor relies on this,
    // since it cuts the connections by receiver.
    const auto onClick = [this](QAbstractButton* button, void (COutputDlg::*handler)()) {
        QObject::connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(m_btnPolarity, &COutputDlg::OnPolarity);
    onClick(m_btnMasterOn, &COutputDlg::OnMasterOn);
    onClick(m_btnMasterDown, &COutputDlg::OnMasterVolumeDown);
    onClick(m_btnMasterUp, &COutputDlg::OnMasterVolumeUp);
    onClick(m_btnLevelPage, &COutputDlg::OnEditAll);
    onClick(m_btnConnect, &COutputDlg::OnConnect);
    ConnectCrossoverCommands();
    ConnectBandCommands();
    ConnectSpeakerMapCommands();
    ConnectDelayCommands();
    ConnectMapCommands();
    QObject::connect(m_editMaster, &CNumEdit::Command, this, [this](int) { OnMasterVolume(); });
    QObject::connect(m_spinMaster, &CNumSpin::Command, this, [this](int) { OnMasterVolume(); });
    QObject::connect(m_sliderMaster, &CBitmapSlider::SliderMoving, this, [this](int, int) { CommitMasterSlider(); });
    // The end of a drag commits once more, which does nothing if the last move already stored the
    // same position, and then gives the focus to the master field.
    QObject::connect(m_sliderMaster, &CBitmapSlider::SliderMoved, this, [this](int, int) {
        CommitMasterSlider();
        m_editMaster->setFocus();
    });
}

// Creates the master controls, the command buttons and the indicator pictures. Most faces with
// captions are left to ApplyLanguageSkins, since they depend on the language.
void COutputDlg::CreateMasterAndCommands()
{
    m_btnConnect = Add(new CXPButton(OutputPageIds::IDC_CONNECT, this), OutputPageIds::IDC_CONNECT);
    m_btnConnect->EnableHoverReport(true);
    auto* master = m_editMaster = Add(new CNumEdit(IDC_MASTER, this), IDC_MASTER);
    m_spinMaster = Add(new CNumSpin(IDC_MASTER_SPIN, this), IDC_MASTER_SPIN);
    // The field and the slider share the range 0 to 66, so a position passes between them, and
    // into the stored settings, without scaling.
    SetUpField(master, m_spinMaster, NEM_DB_OFF_AT_MIN, 0, 66, g_FontArial16b);
    master->SetStep(1.0);
    master->SetOffset(60.0);
    master->LimitText(6);
    auto* masterOn = m_btnMasterOn = Add(new CBitButton(IDC_MASTER_ON, this), IDC_MASTER_ON);
    masterOn->EnableHoverReport(true);
    SetFaces(masterOn, kOnFaces);
    // The master on button is neither visible nor clickable, yet its check state is still kept up
    // to date by the volume handlers and RefreshMasterVolume.
    masterOn->hide();
    masterOn->setEnabled(false);
    auto* slider = m_sliderMaster = Add(new CBitmapSlider(IDC_MASTER_SLIDER, this), IDC_MASTER_SLIDER);
    slider->SetBitmapChannel(357, 0, false, 0, 0, 0);
    slider->SetBitmapThumb(358, 282, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    slider->SetRange(0, 66, false);
    slider->SetVertical(false);
    slider->SetMargin(2, 2, 0, 2);
    slider->SetBuddyEdit(master);
    slider->EnableHoverReport(true);
    // The slider follows the focus of its field, so that the two look active together.
    QObject::connect(master, &CNumEdit::FocusStateChanged, slider, &CBitmapSlider::SetFocusState);
    m_btnMasterDown = Add(new CBitButton(IDC_MASTER_DOWN, this), IDC_MASTER_DOWN);
    m_btnMasterDown->SetBitmaps(kMinusKey, kMinusKeyHover, kMinusKeyHover);
    m_btnMasterUp = Add(new CBitButton(IDC_MASTER_UP, this), IDC_MASTER_UP);
    m_btnMasterUp->SetBitmaps(kPlusKey, kPlusKeyHover, kPlusKeyHover);

    // Pairs each member with its id, so that one loop can both create the button and store it
    // through the pointer.
    const std::pair<CBitButton**, int> commands[] = {
        {&m_btnMapLock, IDC_MAP_LOCK}, {&m_btnLRLink, IDC_LR_LINK},   {&m_btnMapReset, IDC_MAP_RESET},
        {&m_btnMapLoad, IDC_MAP_LOAD}, {&m_btnMapSave, IDC_MAP_SAVE}, {&m_btnLevelPage, IDC_LEVEL_PAGE}};
    for (auto [button, id] : commands) *button = Add(new CBitButton(id, this), id);
    // Before the first language switch the lock and link buttons show their English faces.
    m_btnMapLock->SetBitmaps(kMapLockEn[0], kMapLockEn[1], kMapLockEn[2], kMapLockEn[0], kMapLockEn[1], kMapLockEn[2]);
    m_btnLRLink->SetBitmaps(kLRLinkEn[0], kLRLinkEn[1], kLRLinkEn[2], kLRLinkEn[0], kLRLinkEn[1], kLRLinkEn[2]);
    for (CBitButton* button : {m_btnMapLock, m_btnMapLoad, m_btnMapSave}) button->hide();

    m_btnInput = Add(new CBitButton(IDC_INPUT_INDICATOR, this), IDC_INPUT_INDICATOR);
    // The indicator is a button used as a picture: it stays disabled, takes no clicks and is given
    // only disabled faces, by ShowCurrentInput. The phase, equaliser, link mark and map pictures
    // below work the same way.
    m_btnInput->setEnabled(false);
    m_btnPolarity = Add(new CBitButton(IDC_POLARITY, this), IDC_POLARITY);
    m_btnPolarity->EnableHoverReport(true);
    m_picInPhase = Add(new CBitButton(IDC_POLARITY_NORMAL, this), IDC_POLARITY_NORMAL);
    m_picInPhase->SetDisabledBitmaps(kInPhasePicture, kInPhasePicture);
    m_picInverted = Add(new CBitButton(IDC_POLARITY_INVERTED, this), IDC_POLARITY_INVERTED);
    m_picInverted->SetDisabledBitmaps(kInvertedPicture, kInvertedPicture);
    for (CBitButton* picture : {m_picInPhase, m_picInverted}) picture->setEnabled(false);
    // Starts as normal polarity. ShowPolarity later keeps exactly one of the two pictures visible.
    m_picInverted->hide();
    m_btnAllBypass = Add(new CXPButton(IDC_ALL_BYPASS, this), IDC_ALL_BYPASS);
    m_btnEqReset = Add(new CXPButton(IDC_EQ_RESET, this), IDC_EQ_RESET);
    m_btnEqMode = Add(new CXPButton(OutputPageIds::IDC_EQ_MODE, this), OutputPageIds::IDC_EQ_MODE);
    m_picGeq = Add(new CBitButton(IDC_GEQ_PICTURE, this), IDC_GEQ_PICTURE);
    // The two faces are the English and the Chinese picture; ApplyLanguageSkins chooses between
    // them with the check state, although the button is never clickable.
    m_picGeq->SetDisabledBitmaps(kGeqPictureEn, kGeqPictureCn);
    m_picGeq->setEnabled(false);
    m_picGeq->hide();
    const int marks[3] = {IDC_LINK_MARK_1, IDC_LINK_MARK_2, IDC_LINK_MARK_3};
    for (int k = 0; k < 3; ++k) {
        m_picLinkMark[k] = Add(new CBitButton(marks[k], this), marks[k]);
        m_picLinkMark[k]->SetDisabledBitmaps(kLinkMarkFace, kLinkMarkFace);
    }
    m_picMap = Add(new CBitButton(IDC_MAP_PICTURE, this), IDC_MAP_PICTURE);
    m_picMap->SetDisabledBitmaps(CFStatic::kBadgeId, CFStatic::kBadgeId);
    for (CBitButton* mark : {m_picLinkMark[0], m_picLinkMark[1], m_picLinkMark[2], m_picMap}) {
        mark->setEnabled(false);
        mark->hide();
    }
}

// Creates the high-pass and the low-pass controls from the same loops, so the two sides differ
// only in ids and in the CrossoverControls they fill.
void COutputDlg::CreateCrossoverControls()
{
    struct List {
        CComBoxBtn** list;
        int id, selectionId;
        bool family;
    };
    const List lists[] = {{&m_HpfControls.pFamilyList, IDC_HPF_FAMILY, 1014, true},
                          {&m_LpfControls.pFamilyList, IDC_LPF_FAMILY, 1016, true},
                          {&m_HpfControls.pSlopeList, IDC_HPF_SLOPE, 1015, false},
                          {&m_LpfControls.pSlopeList, IDC_LPF_SLOPE, 1017, false}};
    for (const List& l : lists) {
        auto* list = *l.list = Add(new CComBoxBtn(l.id, this), l.id);
        list->SetBitmaps(697, 698);
        if (l.family) {
            list->SetDisabledBitmap(699);
            list->SetNullWhenDisabled(true);
        }
        list->CreateDropList(this, l.selectionId);
        // Slope texts are the same in both languages and can be filled here. The family names
        // depend on the language, so ApplyLanguage fills those lists.
        if (!l.family) FillSlopeList(*list);
        list->SetFonts(g_FontArial13, g_FontArial13);
        list->EnableHoverReport(true);
        // The slope buttons set these lists; nothing shows them.
        list->hide();
    }
    // Collects what differs between the two filters. The references make the loops below write
    // directly into m_HpfControls and m_LpfControls.
    struct Side {
        CrossoverControls& controls;
        int field, spin, on;
        const int (&slopeButtons)[4];
    };
    const Side sides[] = {{m_HpfControls, IDC_HPF_FREQ, IDC_HPF_SPIN, IDC_HPF_ON, kHpfSlopeButtons},
                          {m_LpfControls, IDC_LPF_FREQ, IDC_LPF_SPIN, IDC_LPF_ON, kLpfSlopeButtons}};
    for (const Side& side : sides) {
        auto* field = Add(new CNumEdit(side.field, this), side.field);
        side.controls.pSpin = Add(new CNumSpin(side.spin, this), side.spin);
        SetUpField(field, side.controls.pSpin, NEM_HZ, 20, 20000, g_FontArial16b);
        field->LimitText(7);
    }
    for (int k = 0; k < 4; ++k) {
        const SlopeFaces& s = kSlopeFaces[k];
        for (const Side& side : sides) {
            const int id = side.slopeButtons[k];
            auto* button = side.controls.pSlopeButtons[k] = Add(new CBitButton(id, this), id);
            // The pressed face also serves for all three checked states, so the chosen slope looks
            // like a key held down.
            button->SetBitmaps(s.normal, s.hover, s.pressed, s.pressed, s.pressed, s.pressed);
        }
    }
    for (const Side& side : sides) {
        auto* on = side.controls.pOnButton = Add(new CBitButton(side.on, this), side.on);
        SetFaces(on, kCrossoverOnFaces);
        on->hide();
    }
}

// Makes rows for the largest band count, not for that of the current output. ApplyBandLayout then
// decides which of their controls are shown and where.
void COutputDlg::CreateBandControls()
{
    const BandLayoutGrid& grid = OutputBandGrid();
    // Reserving the full count up front keeps the vector from moving finished rows while later
    // ones are added.
    m_BandRows.reserve(grid.maxBands);
    for (int b = 0; b < grid.maxBands; ++b) {
        const CBandRow& row = m_BandRows.emplace_back(this, OutputBandRowLook(), b);
        // A row creates its own controls, so they bypass Add and must be registered here,
        // otherwise the band layout could not find them by id.
        for (const auto& [id, control] : row.Controls()) m_Controls[id] = control;
    }
    const EdgeShapeIds& e = grid.edges;
    const std::pair<CBitButton**, int> shapes[] = {{&m_btnFirstPeq, e.firstPeq},
                                                   {&m_btnFirstLowShelf, e.firstLowShelf},
                                                   {&m_btnLastPeq, e.lastPeq},
                                                   {&m_btnLastHighShelf, e.lastHighShelf}};
    // These buttons are not placed here: ApplyBandLayout gives them their rectangles, which depend
    // on the band count and the shapes of the edge bands.
    for (auto [button, id] : shapes) m_Controls[id] = *button = new CBitButton(id, this);
    SetFaces(m_btnFirstPeq, kPeqFaces);
    SetFaces(m_btnLastPeq, kPeqFaces);
    SetFaces(m_btnFirstLowShelf, kLowShelfFaces);
    SetFaces(m_btnLastHighShelf, kHighShelfFaces);
    // Both edge bands start as PEQ, in line with a page that has no model yet; LoadBand sets the
    // real shape.
    m_btnFirstPeq->SetCheck(true);
    m_btnLastPeq->SetCheck(true);
    // The last band has two shelf lists because its position depends on the band count. Both
    // report the same selection id, 2826, and LoadBand sets the one whose bandCount fits the
    // output.
    const std::tuple<CComBoxBtn**, int, int> shelfLists[] = {{&m_listFirstShelf, e.firstShelfList, 2825},
                                                             {&m_listLastShelf[1], e.lastShelfLists[1].id, 2826},
                                                             {&m_listLastShelf[0], e.lastShelfLists[0].id, 2826}};
    // A Q field's width holds "12dB" only in a smaller face of text than the other lists'.
    const QFont shelfFont = MakeFont(QStringLiteral("Arial"), 12);
    for (auto [member, id, selectionId] : shelfLists) {
        auto* list = *member = new CComBoxBtn(id, this);
        m_Controls[id] = list;
        list->SetBitmaps(2827, 2828);
        list->SetFonts(shelfFont, shelfFont);
        list->CreateDropList(this, selectionId);
        list->SetTextLayout({2, 10, 1});
        for (const QString& item : kShelfItems) list->AddString(item);
        list->EnableHoverReport(true);
    }
}

// Creates the position buttons of the map, the delay link buttons, the delay fields and the unit
// buttons.
void COutputDlg::CreateSpeakerMap()
{
    for (int type = 1; type <= 24; ++type) {
        // The array is indexed by the button's offset from kFirstPositionButton and not by speaker
        // type, so a type must go through SpeakerPlaceOfType to reach its button.
        const int id = SpeakerPlaceOfType(type)->button;
        const int image = kPositionFaces[type - 1];
        auto* button = m_btnPosition[id - kFirstPositionButton] = Add(new CBtnPng(id, this), id);
        button->SetPngImages(image, image + 1, image + 2);
        // A checked position shows its pressed image in all three states, so it does not react
        // visibly to the mouse.
        button->SetCheckedPngImages(image + 2, image + 2, image + 2);
        // Placed again after the images are set, so that the layout's rectangle is the last one
        // applied.
        PlaceControl(button, OutputPageLayout(), id);
    }
    SetUpCentrePlaces();
    for (int k = 0; k < 12; ++k) {
        const DelayLinkFaces& l = kDelayLinkFaces[k];
        auto* link = m_btnDelayLink[k] = Add(new CBtnPng(l.button, this), l.button);
        // Six consecutive images belong to each link: first to first + 2 for the unchecked states
        // and first + 3 to first + 5 for the checked ones.
        link->SetPngImages(l.first, l.first + 1, l.first + 2);
        link->SetCheckedPngImages(l.first + 3, l.first + 4, l.first + 5);
        PlaceControl(link, OutputPageLayout(), l.button);
        // Shown only for a group of two or three members.
        link->hide();
    }
    // Each delay position k uses three ids: 5980 + k for the step button, 6000 + k for the field
    // and 6020 + k for the spin. With k up to 14 the ranges end at 5994, 6014 and 6034 and do not
    // meet; more than 20 positions would make them overlap.
    for (int k = 0; k < 15; ++k) {
        auto* field = m_editDelay[k] = Add(new CNumEdit(6000 + k, this), 6000 + k);
        field->setFont(g_FontArial14);
        field->setAlignment(Qt::AlignCenter);
        field->CreateStepButton(5980 + k);
        field->StepButton()->SetBitmaps(800, 801, 802, 803);
        auto* spin = m_spinDelay[k] = Add(new CNumSpin(6020 + k, this), 6020 + k);
        // The field's step button is bound to the spin by id and pointer, so the spin must exist
        // before this call.
        field->BindStepButton(6020 + k, spin);
        spin->SetBuddy(field);
        spin->SetRange32(0, 259);
        spin->SetStepMode(kSpinStepDelay);
        field->LimitText(10);
        spin->SetPos(0);
    }
    const int units[3] = {IDC_UNIT_MS, IDC_UNIT_CM, IDC_UNIT_INCH};
    for (int k = 0; k < 3; ++k) {
        m_btnUnit[k] = Add(new CBitButton(units[k], this), units[k]);
        m_btnUnit[k]->SetBitmaps(kUnitFace, kUnitFaceHover, kUnitFacePressed, kUnitFacePressed, kUnitFacePressed, 0);
    }
    // Comes last because the unit concerns both the fields and the unit buttons made above. The
    // unit itself is a global, so a new page starts with the one already in use.
    SetDelayUnit(g_DelayUnit);
}

// Creates the child panels and the graph. The graph gets no data here; AttachModel connects it to
// the model.
void COutputDlg::CreatePanels()
{
    for (int i = 0; i < kStripCount; ++i) {
        auto* strip = new COutRoute_Dlg(this);
        m_Strips[i] = strip;
        // The strip learns its page and its channel before its controls are built. It uses the
        // page as the target for whatever concerns other channels.
        strip->SetPage(this);
        strip->SetIndex(i);
        strip->OnInitDialog();
        strip->SetSpareBitmaps(kStripBack + i, kStripBack + i);
        strip->SetBackgroundBitmaps(kStripBack, kStripBack, kStripBack, kStripBack);
        strip->SetSpareBitmap(kStripBack);
        strip->Button(2815)->SetDisabledBitmaps(kChannelDisabled + i, kChannelDisabled + i);
        strip->setGeometry(FindControlRect(OutputPageLayout(), IDC_STRIP_0 + i));
        // Indices 0 to 3 are outputs 1 to 4, which have no Mono and Stereo shares; two buttons are
        // therefore hidden there and stay on outputs 5 and 6.
        if (i < 4)
            for (int id : {2863, 2862}) strip->Button(id)->hide();
    }
    // Slots count from 1 while the array and the layout ids count from 0: slot 1 is
    // m_SliderPanels[0] at IDC_SLIDER_PANEL_1.
    for (int k = 1; k <= kStripCount; ++k) {
        auto* panel = new CSliderDlg(this);
        m_SliderPanels[k - 1] = panel;
        panel->OnInitDialog();
        panel->setGeometry(FindControlRect(OutputPageLayout(), IDC_SLIDER_PANEL_1 + k - 1));
        panel->SetSlot(k);
    }
    m_PresetPanel = new CLoadSaveDlg(this);
    m_PresetPanel->SetParentWindow(Port(), this);
    m_PresetPanel->setGeometry(FindControlRect(OutputPageLayout(), IDC_PRESET_PANEL));

    m_pGraph = Add(new CFStatic(IDC_GRAPH, this), IDC_GRAPH);
}

// Keeps a plain pointer that the page does not delete, so the model must stay alive as long as the
// page uses it. The graph is set up for output 0 here, but no control is loaded; a refresh has to
// follow.
void COutputDlg::AttachModel(CKTV_Data* data)
{
    m_pModel = data;
    m_pGraph->SetOwnerWnd(Port());
    m_pGraph->LoadLinkBadge(CFStatic::kBadgeId);
    m_pGraph->Attach(data, CFStatic::kAttachOutput);
    m_pGraph->SelectOutput(0);
    m_pGraph->SetGraphMode(GRAPH_OUTPUT);
}

// Places, shows or hides the band controls for the current output. The result depends on the band
// count, the graphic mode and the shapes of the first and last band, so it must run again when one
// of them changes.
void COutputDlg::ApplyBandLayout()
{
    // An output number out of range falls back to output 0, so that a layout can always be
    // computed.
    const int output = g_CurOutput >= 0 && g_CurOutput < kStripCount ? g_CurOutput : 0;
    BandLayoutState state;
    state.bandCount = OutputBandCount(output);
    state.graphicEq = m_bGraphicEq != 0;
    if (m_pModel)
        if (CKTV_OutData* out = m_pModel->GetOutput(output)) {
            state.firstShape = out->GetBand(0)->GetType();
            // The last band is counted from this output's own number of bands: with 8 bands it is
            // band 7, even though rows for more bands exist.
            state.lastShape = out->GetBand(state.bandCount - 1)->GetType();
        }
    for (const BandControlPlace& place : LayoutBandControls(OutputBandGrid(), state)) {
        QWidget* control = Control(place.id);
        // The grid may name an id for which no control was registered; it is skipped.
        if (!control) continue;
        control->setGeometry(place.rect);
        if (auto* field = dynamic_cast<CNumEdit*>(control))
            field->ShowWindow(place.shown ? CNumEdit::SW_SHOW : CNumEdit::SW_HIDE);
        else
            control->setVisible(place.shown);
        // Only a slider whose place names a channel image gets a new one; 0 means that the present
        // image stays.
        if (auto* slider = dynamic_cast<CBitmapSlider*>(control); slider && place.channelImage)
            slider->SetBitmapChannel(place.channelImage, 0, false, 0, 0, 0);
    }
    m_picGeq->setVisible(m_bGraphicEq);
}

// Changes only the page's copy of the mode and the layout, not the output. The next LoadBands
// takes the mode from the model again.
void COutputDlg::SetGraphicEqLayout(int bGraphic)
{
    m_bGraphicEq = bGraphic ? 1 : 0;
    ApplyBandLayout();
}

// Emptying the list also drops its selection, so a caller that wants to keep it must save and
// restore it, as ApplyLanguage does.
void COutputDlg::FillSlopeList(CComBoxBtn& list)
{
    list.ResetContent();
    for (const QString& item : kSlopeItems) list.AddString(item);
}

void COutputDlg::EnableFamilyList(int slope, CComBoxBtn& list)
{
    // A 6 dB/oct filter has no family.
    list.EnableWindow(slope != 0);
}

// Sets all pictures that carry captions for the current language. It touches no list or text,
// which is why ApplyLanguage calls it as one of several steps.
void COutputDlg::ApplyLanguageSkins()
{
    const bool cn = g_bChinese != 0;
    SetFaces(m_btnPolarity, cn ? kPolarityCn : kPolarityEn);
    const int reset = cn ? kEqResetCn : kEqResetEn, resetHover = cn ? kEqResetHoverCn : kEqResetHoverEn;
    // The reset button has no lasting state, so its on and off faces are the same.
    m_btnEqReset->SetBitmaps(reset, resetHover, resetHover, reset, resetHover, resetHover);
    SetFaces(m_btnAllBypass, cn ? kAllBypassCn : kAllBypassEn);
    SetFaces(m_btnEqMode, cn ? kEqModeCn : kEqModeEn);
    SetFaces(m_btnMapLock, cn ? kMapLockCn : kMapLockEn);
    SetFaces(m_btnLRLink, cn ? kLRLinkCn : kLRLinkEn);
    const std::pair<CBitButton*, const CommandFaces&> commands[] = {{m_btnMapReset, kMapResetFaces},
                                                                    {m_btnMapLoad, kMapLoadFaces},
                                                                    {m_btnMapSave, kMapSaveFaces},
                                                                    {m_btnLevelPage, kLevelPageFaces}};
    for (const auto& [button, faces] : commands) {
        const int(&f)[3] = cn ? faces.cn : faces.en;
        button->SetBitmaps(f[0], f[1], f[2]);
    }
    if (cn) {
        m_PresetPanel->SetSaveAllBitmaps(842, 841, 843);
        m_PresetPanel->SetLoadAllBitmaps(839, 838, 840);
        m_PresetPanel->SetBackground(783);
    } else {
        m_PresetPanel->SetSaveAllBitmaps(853, 852, 854);
        m_PresetPanel->SetLoadAllBitmaps(850, 849, 851);
        m_PresetPanel->SetBackground(844);
    }
    m_btnEqMode->SetOn(m_bGraphicEq);
    for (int i = 0; i < kStripCount; ++i) {
        CBitButton* channel = m_Strips[i]->Button(2815);
        // The Chinese faces lie one id apart for each channel, the English ones three apart: strip
        // 2 uses kChannelCn + 2 but kChannelEn + 6.
        if (cn)
            channel->SetBitmaps(kChannelCn + i, kChannelHoverCn + i, kChannelHoverCn + i, kChannelCheckedCn + i,
                                kChannelCheckedCn + i, kChannelCheckedCn + i);
        else
            channel->SetBitmaps(kChannelEn + 3 * i, kChannelHoverEn + 3 * i, kChannelHoverEn + 3 * i,
                                kChannelCheckedEn + 3 * i, kChannelCheckedEn + 3 * i, kChannelCheckedEn + 3 * i);
    }
    m_picGeq->SetCheck(cn);
    // The captions are part of the faces, so every control takes its new face's size.
    for (auto& [id, control] : m_Controls)
        if (dynamic_cast<CBitButton*>(control) || dynamic_cast<CXPButton*>(control)) {
            const QRect place = FindControlRect(OutputPageLayout(), id);
            // An id without a rectangle in the page layout keeps the geometry it has, instead of
            // shrinking to nothing.
            if (!place.isEmpty()) control->setGeometry(place);
        }
}

// Switches every text and picture to the language in g_bChinese, which the caller must have set
// before. Selections survive because each list's position is saved, the list is refilled and the
// position is set again.
void COutputDlg::ApplyLanguage()
{
    const bool cn = g_bChinese != 0;
    for (CComBoxBtn* list : {m_LpfControls.pFamilyList, m_HpfControls.pFamilyList}) {
        const int selected = list->GetCurSel();
        list->ResetContent();
        for (const TextPair& family : OutputPageTexts::kFamilies) list->AddString(QString::fromUtf8(family.In(cn)));
        list->SetCurSel(selected);
    }
    for (CComBoxBtn* list : {m_LpfControls.pSlopeList, m_HpfControls.pSlopeList}) {
        const int selected = list->GetCurSel();
        FillSlopeList(*list);
        list->SetCurSel(selected);
    }
    ShowLowPassSlope(m_LpfControls.pSlopeList->GetCurSel());
    ShowHighPassSlope(m_HpfControls.pSlopeList->GetCurSel());
    LoadChannelTypeMenu(cn);
    m_Backgrounds.clear();  // their captions are in the other language
    ApplyLanguageSkins();
    // The input picture is chosen by language as well as by input, so it must be set again even
    // though the input is unchanged.
    ShowSelectedInput();
    for (COutRoute_Dlg* strip : m_Strips) {
        strip->ShowTypeText();
        strip->ApplyLanguage();
    }
    update();
}

// Takes the on faces before the off faces, the order of an XP button, and also keeps the six ids
// in m_ConnectBitmaps. The layout rectangle is applied again because the faces have changed.
void COutputDlg::SetConnectButtonBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                                         unsigned offHover, unsigned offPressed)
{
    const unsigned ids[6] = {onNormal, onHover, onPressed, offNormal, offHover, offPressed};
    std::copy(std::begin(ids), std::end(ids), m_ConnectBitmaps);
    m_btnConnect->SetBitmaps(onNormal, onHover, onPressed, offNormal, offHover, offPressed);
    m_btnConnect->setGeometry(FindControlRect(OutputPageLayout(), OutputPageIds::IDC_CONNECT));
}

void COutputDlg::ShowPage(int nCmdShow)
{
    // Every command other than SW_HIDE simply shows the page.
    setVisible(nCmdShow != SW_HIDE);
    // The level and delay page edits the same delays.
    if (nCmdShow != SW_HIDE) RefreshChannelDelays();
}

// Sets only the picture and leaves g_CurInput alone. An input out of range keeps the previous
// picture; input 2 shows the third image of the language's set.
void COutputDlg::ShowCurrentInput(int input)
{
    if (input < 0 || input >= kChannelCount) return;
    const unsigned image = (g_bChinese ? kInputIndicatorCn : kInputIndicatorEn) + input;
    m_btnInput->SetDisabledBitmaps(image, image);
}

void COutputDlg::ShowSelectedInput()
{
    ShowCurrentInput(g_CurInput);
}

void COutputDlg::RedrawGraph()
{
    // The value -1 names no band, whereas FocusBandLabel passes the band to be redrawn.
    m_pGraph->Redraw(-1);
}

// The output shown by the last RefreshPage, kept only to detect a change between the two
// background variants.
int g_LastRefreshedOutput = 0;

namespace {

// Band centre frequencies of the graphic equaliser's sliders.
const int kOutputBandFreqs[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

}  // namespace

// Loads band b of the n bands of m_pOutput, which LoadBands must have set. The band, its shape and
// its slope are left in members.
void COutputDlg::LoadBand(int b, int n)
{
    const BandLayoutGrid& grid = OutputBandGrid();
    m_pFilter = m_pOutput->GetBand(b);
    m_nBandShape = m_pFilter->GetType();
    m_nSlope = m_pFilter->GetSlope();
    // A shelf counts only at its own end: a low shelf on band 0 or a high shelf on band n - 1.
    // With n = 8, a high shelf on band 7 is shown as a shelf, but the same type on band 3 is
    // treated like a PEQ band.
    const bool shelf =
        (b == 0 && m_nBandShape == FILTER_LOW_SHELF) || (b == n - 1 && m_nBandShape == FILTER_HIGH_SHELF);
    if (b == 0) {
        m_btnFirstPeq->SetCheck(!shelf);
        m_btnFirstLowShelf->SetCheck(shelf);
        if (shelf) m_listFirstShelf->SetCurSel(m_nSlope);
    } else if (b == n - 1) {
        m_btnLastPeq->SetCheck(!shelf);
        m_btnLastHighShelf->SetCheck(shelf);
        if (shelf)
            for (int k = 0; k < 2; ++k)
                if (grid.edges.lastShelfLists[k].bandCount == n) m_listLastShelf[k]->SetCurSel(m_nSlope);
    }
    // The second argument is false for a shelf, where the shelf list takes the place of the Q
    // field.
    m_BandRows[b].Load(*m_pFilter, !shelf);
}

// Loads the whole equaliser of the current output. It checks neither the model nor the output
// number; LoadChannelEq and RefreshPage do that before calling it.
void COutputDlg::LoadBands()
{
    m_pOutput = m_pModel->GetOutput(g_CurOutput);
    m_bAllBypassed = m_pOutput->UpdateAllBypassed();
    m_btnAllBypass->SetOn(m_bAllBypassed);
    m_bGraphicEq = m_pOutput->GetGeqMode();
    m_btnEqMode->SetOn(m_bGraphicEq);
    // Shows each edge band's shelf list or Q field by its shape.
    ApplyBandLayout();
    const int n = OutputBandCount(g_CurOutput);
    for (int b = 0; b < n; ++b) LoadBand(b, n);
    // A highlight left from the previous output would point at a band the user has not chosen
    // here, so both highlights are cleared.
    HighlightBandLabel(0, 0);
    HighlightBandField(0, 0, 0);
}

// Reloads the equaliser alone, leaving the crossover, strips and graph as they are; RefreshPage is
// the full version.
void COutputDlg::LoadChannelEq()
{
    if (!m_pModel || g_CurOutput < 0 || g_CurOutput >= kStripCount) return;
    LoadBands();
}

// Brings the page in line with g_CurOutput, which must already be set. It does nothing without a
// model or with an output number out of range.
void COutputDlg::RefreshPage()
{
    if (!m_pModel || g_CurOutput < 0 || g_CurOutput >= kStripCount) return;
    // Slopes 2 and 3, 18 and 24 dB/oct, are offered only on outputs with eight bands; on others
    // their buttons disappear.
    const bool eightBands = OutputBandCount(g_CurOutput) == 8;
    for (const CrossoverControls* side : {&m_HpfControls, &m_LpfControls})
        for (int k : {2, 3}) side->pSlopeButtons[k]->setVisible(eightBands);
    m_pOutput = m_pModel->GetOutput(g_CurOutput);
    for (COutRoute_Dlg* strip : m_Strips) {
        const bool current = strip->GetIndex() == g_CurOutput;
        // SetSelected is called only on strips whose state differs, usually the old and the new
        // current one.
        if (strip->IsSelected() != current) strip->SetSelected(current);
        strip->ShowTypeText();
    }
    MarkLinkedChannels(g_CurOutput);
    LoadBands();
    LoadCrossover();
    // Comes after the bands and the crossover are loaded, because in graphic mode the thumbs
    // depend on both filters' frequencies.
    UpdateBandThumbs();

    m_bPolarity = m_pOutput->GetPolarity();
    m_btnPolarity->SetCheck(m_bPolarity);
    ShowPolarity(m_bPolarity);
    m_pGraph->SelectOutput(g_CurOutput);
    ShowSelectedInput();
    RefreshStrips();
    ShowSharedDelayState();
    // The band layout has placed the high-shelf buttons; the background changes with the variant.
    if ((g_CurOutput >= 4) != (g_LastRefreshedOutput >= 4)) update();
    g_LastRefreshedOutput = g_CurOutput;
}

// The full reload, for when more than the current output may have changed. The link, lock and
// master states are globals, so they are refreshed even if RefreshPage returns early for lack of a
// model.
void COutputDlg::RefreshAllChannels()
{
    RefreshPage();
    // Also every typed output's delay into its position's field.
    RefreshSpeakerPositions();
    m_btnLRLink->SetCheck(g_LRLinkActive);
    m_btnMapLock->SetCheck(g_OutputMapLocked);
    RefreshMasterVolume();
    update();
}

// The stored volume is a signed 16-bit slider position, so it goes into the spin and the slider
// unchanged. Nothing is written back.
void COutputDlg::RefreshMasterVolume()
{
    m_nMasterVolume = GetS16(g_DeviceSettings.data(), kDevMasterVolume);
    m_spinMaster->SetPos(m_nMasterVolume);
    m_sliderMaster->SetPos(m_nMasterVolume);
    m_btnMasterOn->SetCheck(g_DeviceSettings[kDevMasterOn] != 0);
}

// The slider's counterpart of OnMasterVolume: it reads the slider and updates the spin, while the
// other reads the spin and updates the slider. Neither sets the control it has just read.
void COutputDlg::CommitMasterSlider()
{
    m_nMasterVolume = m_sliderMaster->GetPos();
    // A repeated report of the same position ends here, so it neither stores the value nor marks
    // the settings as changed.
    if (m_nMasterVolume == GetS16(g_DeviceSettings.data(), kDevMasterVolume)) return;
    // A true result from StoreMasterVolume means that the on button must now show as lit.
    if (StoreMasterVolume(m_nMasterVolume)) m_btnMasterOn->SetCheck(true);
    m_spinMaster->SetPos(m_nMasterVolume);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

void COutputDlg::OnMasterOn()
{
    // The button does not flip itself when clicked, so the new state is the opposite of its
    // current check and is set at the end.
    m_bMasterOn = m_btnMasterOn->GetCheck() ? 0 : 1;
    StoreMasterOn(m_bMasterOn != 0);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
    m_btnMasterOn->SetCheck(m_bMasterOn);
}

void COutputDlg::OnMasterVolume()
{
    m_nMasterVolume = m_spinMaster->GetPos();
    if (m_nMasterVolume == GetS16(g_DeviceSettings.data(), kDevMasterVolume)) return;
    if (StoreMasterVolume(m_nMasterVolume)) m_btnMasterOn->SetCheck(true);
    m_sliderMaster->SetPos(m_nMasterVolume);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

// The spin must be moved before OnMasterVolume runs, since that method reads the new value from it
// and compares it with the stored one. At position 0 the key does nothing.
void COutputDlg::OnMasterVolumeDown()
{
    const int p = m_sliderMaster->GetPos();
    if (p < 1) return;
    m_spinMaster->SetPos(p - 1);
    m_sliderMaster->SetPos(p - 1);
    OnMasterVolume();
}

void COutputDlg::OnMasterVolumeUp()
{
    const int p = m_sliderMaster->GetPos();
    // The top is 66: from 65 the key still moves one step up, at 66 it does nothing.
    if (p > 65) return;
    m_spinMaster->SetPos(p + 1);
    m_sliderMaster->SetPos(p + 1);
    OnMasterVolume();
}

void COutputDlg::OnPolarity()
{
    m_bPolarity = m_btnPolarity->GetCheck() ? 0 : 1;
    m_btnPolarity->SetCheck(m_bPolarity);
    ShowPolarity(m_bPolarity);
    // m_pOutput is null until the first load of an output; until then a click changes only the
    // picture.
    if (m_pOutput) m_pOutput->SetPolarity(m_bPolarity);
}

// The new state comes from the model and not from the strip's button, so the strip is refreshed
// only after the model has changed.
void COutputDlg::OnToggleOutputMute(int channel)
{
    if (!m_pModel || channel < 0 || channel >= kStripCount) return;
    CKTV_OutData* out = m_pModel->GetOutput(channel);
    m_bOutputOn = out->GetOn() ? 0 : 1;
    out->SetOn(m_bOutputOn);
    m_Strips[channel]->RefreshOn();
}

void COutputDlg::OnEditAll()
{
    // Posted instead of called, so the click is finished before the view reacts.
    PostMessage(m_ViewPort, WM_SHOW_EDIT_ALL, 0, 0);
}

void COutputDlg::OnConnect()
{
    if (m_pView) m_pView->ToggleConnection();
}

void COutputDlg::RefreshStrips()
{
    for (COutRoute_Dlg* strip : m_Strips) strip->LoadChannel();
}

void COutputDlg::ShowPolarity(int bInverted)
{
    m_picInPhase->setVisible(!bInverted);
    m_picInverted->setVisible(bInverted);
}

void COutputDlg::ShowBandBypass(int bBypassed, int b)
{
    m_BandRows[b].ShowBypass(bBypassed);
}

// In graphic mode, bands outside the pass range of the crossover get a different thumb. With a
// high-pass at 100 Hz and a low-pass at 10000 Hz, these are 31, 65 and 16000 Hz; a band exactly on
// a limit counts as inside. Outside graphic mode every band gets the normal thumb.
void COutputDlg::UpdateBandThumbs()
{
    if (!m_pOutput) return;
    const bool graphic = m_pOutput->GetGeqMode() != 0;
    const int low = m_pOutput->GetHighPass()->GetFrequency();
    const int high = m_pOutput->GetLowPass()->GetFrequency();
    // Goes over ten rows whatever the output's band count, so the band grid must always provide at
    // least ten.
    for (int b = 0; b < 10; ++b) {
        const bool inside = !graphic || (low <= kOutputBandFreqs[b] && kOutputBandFreqs[b] <= high);
        m_BandRows[b].Slider()->SetBitmapThumb(inside ? kBandThumb : kBandThumbOutside,
                                               inside ? kBandThumbActive : kBandThumbOutside, true,
                                               CBitmapSlider::kKeyFromPixel, 0, 0);
    }
}

// At most one label is lit. The old one is always put out first, so with bOn 0 the band number
// does not matter and the call just clears.
void COutputDlg::HighlightBandLabel(int b, int bOn)
{
    // Label ids follow one another from ids.label, so the difference gives the band of the lit
    // label.
    if (m_pLitLabel) m_BandRows[m_pLitLabel->ControlId() - OutputBandGrid().ids.label].ShowLabelLit(false);
    m_pLitLabel = nullptr;
    if (!bOn) return;
    m_pLitLabel = m_BandRows[b].Label();
    m_BandRows[b].ShowLabelLit(true);
}

void COutputDlg::FocusBandLabel(int b)
{
    HighlightBandLabel(b, 1);
    m_pGraph->Redraw(b);
}

// Works like HighlightBandLabel for the fields 0 to 2 of a row. Any other field number only clears
// the present highlight.
void COutputDlg::HighlightBandField(int b, int field, int bOn)
{
    if (m_pLitField) m_pLitField->SetHighlight(false);
    m_pLitField = nullptr;
    if (!bOn || field < 0 || field > 2) return;
    m_pLitField = m_BandRows[b].Field(field);
    m_pLitField->SetHighlight(true);
}

// The checked way to change the output. Choosing the current one again does nothing, which spares
// a full refresh.
void COutputDlg::SelectChannel(int channel)
{
    if (channel < 0 || channel >= kStripCount || channel == g_CurOutput) return;
    MakeChannelCurrent(channel);
}

// Does no range check: both the old g_CurOutput and the new channel index the speaker map and must
// be valid. The old position and link marks are cleared while g_CurOutput still names the old
// output; after the change they could no longer be found through it.
void COutputDlg::MakeChannelCurrent(int channel)
{
    HighlightPosition(g_SpeakerMap.channelType[g_CurOutput], 0);
    ClearLinkMarks(g_CurOutput);
    g_CurOutput = channel;
    HighlightPosition(g_SpeakerMap.channelType[g_CurOutput], 1);
    RefreshPage();
}

void COutputDlg::RefreshLinkedLevels(int channel)
{
    for (int i : LinkedChannelsOf(channel)) m_Strips[i]->RefreshLevel();
}

// Receives what the strips, the graph, the fields and the page itself post. The two parameters are
// narrowed to int, and their meaning depends on the message: a paste, for example, carries source
// and destination.
intptr_t COutputDlg::OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    const int w = static_cast<int>(wParam), l = static_cast<int>(lParam);
    switch (message) {
    case WM_SELECT_OUTPUT: SelectChannel(w); break;
    case WM_TOGGLE_LR_LINK: OnToggleLRLink(w, l); break;
    case WM_TOGGLE_OUTPUT_MUTE: OnToggleOutputMute(w); break;
    case WM_SET_OUTPUT_TYPE: SetChannelType(w, l); break;
    case WM_PASTE_OUTPUT: OnPasteOutput(w, l); break;
    case WM_GRAPH_CHANGED: OnGraphChanged(w); break;
    case WM_GRAPH_BAND_FOCUS: OnGraphBandFocus(w); break;
    // Needs no action, but has its own case so that it does not reach the preset panel's handler
    // below.
    case WM_GRAPH_KILLFOCUS: break;
    case WM_EDIT_NAVIGATE: OnEditNavigate(w, l); break;
    case WM_EDIT_ENTER: OnEditEnter(w); break;
    case WM_DELAY_SPIN_STEP: OnDelaySpinStep(w, l); break;
    case WM_DELAY_SLIDER_CHANGED: OnDelaySliderChanged(w, l); break;
    default:
        // The preset panel's recall, store and file buttons.
        if (m_pView) OnPresetPanelMessage(message, wParam, lParam, *m_pView);
        break;
    }
    return 0;
}

// Four backgrounds exist, one for each language and for each of two layouts; output indices 4 and
// 5 share the second layout.
int COutputDlg::BackgroundId() const
{
    const bool centreSub = g_CurOutput == 4 || g_CurOutput == 5;
    if (g_bChinese) return centreSub ? kBackCn56 : kBackCn;
    return centreSub ? kBackEn56 : kBackEn;
}

// Returns the picture for the current language and layout, drawing it only on first use. The
// reference points into m_Backgrounds and is valid only until ApplyLanguage clears that map, so it
// should not be kept.
const QPixmap& COutputDlg::Background()
{
    const int id = BackgroundId();
    auto found = m_Backgrounds.find(id);
    if (found != m_Backgrounds.end()) return found->second;
    // The art covers the whole page: it is the background, drawn once per layout.
    QPixmap background(kPageSize);
    QPainter p(&background);
    PaintOutputPageArt(p, id == kBackEn56 || id == kBackCn56);
    return m_Backgrounds.emplace(id, std::move(background)).first->second;
}

void COutputDlg::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Only the exposed region is drawn. Because the page is marked opaque, Qt clears nothing
    // beneath it, and the background has to cover all of that region.
    DrawExposed(p, event->region(), Background());
}

// The page accepts no focus itself, so a click on its bare area would otherwise leave a field in
// editing.
void COutputDlg::mousePressEvent(QMouseEvent* event)
{
    // A field being edited commits as it loses the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    QWidget::mousePressEvent(event);
}

// Sees the keys that the focused control has not used. Enter and Tab are passed on only from a
// number field on this page, but they are accepted in either case and so go no further to the
// parent.
void COutputDlg::keyPressEvent(QKeyEvent* event)
{
    auto* field = qobject_cast<CNumEdit*>(QApplication::focusWidget());
    const bool inField = field && isAncestorOf(field);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is posted with the field's id, so the field finishes its own key handling before
        // OnMessage calls OnEditEnter.
        if (inField) PostMessage(Port(), WM_EDIT_ENTER, static_cast<uintptr_t>(field->ControlId()), 0);
        break;
    case Qt::Key_Tab:
        // Tab is passed on as a move to the right and so takes the same route as other field
        // navigation, through OnEditNavigate.
        if (inField) PostMessage(Port(), WM_EDIT_NAVIGATE, static_cast<uintptr_t>(field->ControlId()), VK_RIGHT);
        break;
    case Qt::Key_Escape:
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
        break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}
