#include "pages/OutputDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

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

// The images of each speaker type's position button 1..24 (normal; hover and pressed follow); the
// button itself is the type's place on the car (SpeakerPlaceOfType).
const int kPositionImages[24] = {7100, 7103, 7106, 7103, 7103, 7103, 7110, 7113, 7116, 7113, 7113, 7113,
                                 7100, 7106, 7106, 7110, 7116, 7116, 7120, 7123, 7123, 585,  588,  582};

// Delay link toggles and the first of their six images.
struct ToggleFaces {
    int button;
    int image;
};
const ToggleFaces kDelayLinks[] = {
    {6810, 7330}, {6800, 7340}, {6804, 7350}, {6808, 7360}, {6809, 7370}, {6811, 7380},
    {6802, 7390}, {6801, 7400}, {6803, 7410}, {6806, 7420}, {6805, 7430}, {6807, 7440},
};

struct SlopeFaces {
    int high, low;
    unsigned normal, hover, pressed;
};
const SlopeFaces kSlopeButtons[] = {
    {IDC_HPF_SLOPE_6, IDC_LPF_SLOPE_6, 808, 810, 809},
    {IDC_HPF_SLOPE_12, IDC_LPF_SLOPE_12, 811, 813, 812},
    {IDC_HPF_SLOPE_18, IDC_LPF_SLOPE_18, 878, 879, 880},
    {IDC_HPF_SLOPE_24, IDC_LPF_SLOPE_24, 881, 882, 883},
};

const QString kSlopeItems[4] = {QStringLiteral("6dB/Oct"), QStringLiteral("12dB/Oct"), QStringLiteral("18dB/Oct"),
                                QStringLiteral("24dB/Oct")};
const QString kShelfItems[4] = {QStringLiteral("6dB"), QStringLiteral("12dB"), QStringLiteral("18dB"),
                                QStringLiteral("24dB")};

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
                                  .sliderChannel = 610,
                                  .thumb = 611,
                                  .thumbActive = 613,
                                  .sliderMargin = {4, 1, 1, 1}};
    return look;
}

void SetUpField(CNumEdit* edit, CNumSpin* spin, NumEditMode mode, int min, int max, const QFont& font)
{
    spin->SetUpBuddy(edit, mode, min, max);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
}

}  // namespace

COutputDlg::COutputDlg()
{
    setFocusPolicy(Qt::NoFocus);
    // The page paints its whole background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnInitDialog();
}

COutputDlg::~COutputDlg()
{
    // The controls close after this part of the page is gone: a field that commits as it loses
    // the focus then must not reach the page's handlers.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

template <typename T>
T* COutputDlg::Add(T* control, int controlId)
{
    m_Controls[controlId] = control;
    return PlaceControl(control, OutputPageLayout(), controlId);
}

QWidget* COutputDlg::Control(int controlId) const
{
    auto it = m_Controls.find(controlId);
    return it == m_Controls.end() ? nullptr : it->second;
}

void COutputDlg::OnInitDialog()
{
    resize(kPageSize);
    for (int i = 0; i < kStripCount; ++i) {
        m_HpfRestore[i] = m_HpfEntered[i] = 20;
        m_LpfRestore[i] = m_LpfEntered[i] = 20000;
    }
    m_bGraphMoved = 0;
    SetupControls();
    if (g_OutputMapLocked) {
        Typed<CBitButton>(IDC_MAP_LOCK)->SetCheck(true);
        ApplyMapLock();
    }
}

void COutputDlg::SetupControls()
{
    m_bHpfOn = m_bLpfOn = 0;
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
    const auto onClick = [this](int id, void (COutputDlg::*handler)()) {
        QObject::connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
                         [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_POLARITY, &COutputDlg::OnPolarity);
    onClick(IDC_MASTER_ON, &COutputDlg::OnMasterOn);
    onClick(IDC_MASTER_DOWN, &COutputDlg::OnMasterVolumeDown);
    onClick(IDC_MASTER_UP, &COutputDlg::OnMasterVolumeUp);
    onClick(IDC_LEVEL_PAGE, &COutputDlg::OnEditAll);
    onClick(OutputPageIds::IDC_CONNECT, &COutputDlg::OnConnect);
    ConnectCrossoverCommands();
    ConnectBandCommands();
    ConnectSpeakerMapCommands();
    ConnectDelayCommands();
    ConnectMapCommands();
    QObject::connect(Typed<CNumEdit>(IDC_MASTER), &CNumEdit::Command, this, [this](int) { OnMasterVolume(); });
    QObject::connect(Typed<CNumSpin>(IDC_MASTER_SPIN), &CNumSpin::Command, this, [this](int) { OnMasterVolume(); });
    auto* slider = Typed<CBitmapSlider>(IDC_MASTER_SLIDER);
    QObject::connect(slider, &CBitmapSlider::SliderMoving, this, [this](int, int) { CommitMasterSlider(); });
    QObject::connect(slider, &CBitmapSlider::SliderMoved, this, [this](int, int) {
        CommitMasterSlider();
        Control(IDC_MASTER)->setFocus();
    });
}

void COutputDlg::CreateMasterAndCommands()
{
    auto* connect = Add(new CXPButton(OutputPageIds::IDC_CONNECT, this), OutputPageIds::IDC_CONNECT);
    connect->EnableHoverReport(true);
    auto* master = Add(new CNumEdit(IDC_MASTER, this), IDC_MASTER);
    auto* masterSpin = Add(new CNumSpin(IDC_MASTER_SPIN, this), IDC_MASTER_SPIN);
    SetUpField(master, masterSpin, NEM_DB_OFF_AT_MIN, 0, 66, g_FontArial16b);
    master->SetStep(1.0);
    master->SetOffset(60.0);
    master->LimitText(6);
    auto* masterOn = Add(new CBitButton(IDC_MASTER_ON, this), IDC_MASTER_ON);
    masterOn->EnableHoverReport(true);
    masterOn->SetBitmaps(529, 530, 531, 526, 527, 528);
    masterOn->hide();
    masterOn->setEnabled(false);
    auto* slider = Add(new CBitmapSlider(IDC_MASTER_SLIDER, this), IDC_MASTER_SLIDER);
    slider->SetBitmapChannel(357, 0, false, 0, 0, 0);
    slider->SetBitmapThumb(358, 282, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    slider->SetRange(0, 66, false);
    slider->SetVertical(false);
    slider->SetMargin(2, 2, 0, 2);
    slider->SetBuddyEdit(master);
    slider->EnableHoverReport(true);
    QObject::connect(master, &CNumEdit::FocusStateChanged, slider, &CBitmapSlider::SetFocusState);
    Add(new CBitButton(IDC_MASTER_DOWN, this), IDC_MASTER_DOWN)->SetBitmaps(775, 776, 776);
    Add(new CBitButton(IDC_MASTER_UP, this), IDC_MASTER_UP)->SetBitmaps(773, 774, 774);

    for (int id : {IDC_MAP_LOCK, IDC_LR_LINK, IDC_MAP_RESET, IDC_MAP_LOAD, IDC_MAP_SAVE, IDC_LEVEL_PAGE})
        Add(new CBitButton(id, this), id);
    // Before the first language switch the lock and link buttons show their English faces.
    Typed<CBitButton>(IDC_MAP_LOCK)->SetBitmaps(600, 599, 597, 600, 599, 597);
    Typed<CBitButton>(IDC_LR_LINK)->SetBitmaps(604, 603, 601, 604, 603, 601);
    for (int id : {IDC_MAP_LOCK, IDC_MAP_LOAD, IDC_MAP_SAVE}) Control(id)->hide();

    auto* input = Add(new CBitButton(IDC_INPUT_INDICATOR, this), IDC_INPUT_INDICATOR);
    input->setEnabled(false);
    auto* polarity = Add(new CBitButton(IDC_POLARITY, this), IDC_POLARITY);
    polarity->EnableHoverReport(true);
    for (int id : {IDC_POLARITY_NORMAL, IDC_POLARITY_INVERTED}) {
        auto* picture = Add(new CBitButton(id, this), id);
        picture->SetDisabledBitmaps(id == IDC_POLARITY_NORMAL ? 712 : 713, id == IDC_POLARITY_NORMAL ? 712 : 713);
        picture->setEnabled(false);
    }
    Control(IDC_POLARITY_INVERTED)->hide();
    for (int id : {IDC_ALL_BYPASS, IDC_EQ_RESET, OutputPageIds::IDC_EQ_MODE}) Add(new CXPButton(id, this), id);
    auto* geqPicture = Add(new CBitButton(IDC_GEQ_PICTURE, this), IDC_GEQ_PICTURE);
    geqPicture->SetDisabledBitmaps(797, 796);
    geqPicture->setEnabled(false);
    geqPicture->hide();
    for (int id : {IDC_LINK_MARK_1, IDC_LINK_MARK_2, IDC_LINK_MARK_3, IDC_MAP_PICTURE}) {
        auto* mark = Add(new CBitButton(id, this), id);
        const unsigned image = id == IDC_MAP_PICTURE ? CFStatic::kBadgeId : 708;
        mark->SetDisabledBitmaps(image, image);
        mark->setEnabled(false);
        mark->hide();
    }
}

void COutputDlg::CreateCrossoverControls()
{
    struct List {
        int id, selectionId;
        bool family;
    };
    const List lists[] = {{IDC_HPF_FAMILY, 1014, true},
                          {IDC_LPF_FAMILY, 1016, true},
                          {IDC_HPF_SLOPE, 1015, false},
                          {IDC_LPF_SLOPE, 1017, false}};
    for (const List& l : lists) {
        auto* list = Add(new CComBoxBtn(l.id, this), l.id);
        list->SetBitmaps(697, 698);
        if (l.family) {
            list->SetDisabledBitmap(699);
            list->SetNullWhenDisabled(true);
        }
        list->CreateDropList(this, l.selectionId);
        if (!l.family) FillSlopeList(*list);
        list->SetFonts(g_FontArial13, g_FontArial13);
        list->EnableHoverReport(true);
        // The slope buttons set these lists; nothing shows them.
        list->hide();
    }
    for (int id : {IDC_HPF_FREQ, IDC_LPF_FREQ}) {
        auto* field = Add(new CNumEdit(id, this), id);
        auto* spin = Add(new CNumSpin(id == IDC_HPF_FREQ ? IDC_HPF_SPIN : IDC_LPF_SPIN, this),
                         id == IDC_HPF_FREQ ? IDC_HPF_SPIN : IDC_LPF_SPIN);
        SetUpField(field, spin, NEM_HZ, 20, 20000, g_FontArial16b);
        field->LimitText(7);
    }
    for (const SlopeFaces& s : kSlopeButtons)
        for (int id : {s.high, s.low})
            Add(new CBitButton(id, this), id)
                ->SetBitmaps(s.normal, s.hover, s.pressed, s.pressed, s.pressed, s.pressed);
    for (int id : {IDC_HPF_ON, IDC_LPF_ON}) {
        auto* on = Add(new CBitButton(id, this), id);
        on->SetBitmaps(798, 799, 787, 887, 886, 888);
        on->hide();
    }
}

void COutputDlg::CreateBandControls()
{
    const BandLayoutGrid& grid = OutputBandGrid();
    m_BandRows.reserve(grid.maxBands);
    for (int b = 0; b < grid.maxBands; ++b) {
        const CBandRow& row = m_BandRows.emplace_back(this, OutputBandRowLook(), b);
        for (const auto& [id, control] : row.Controls()) m_Controls[id] = control;
    }
    const EdgeShapeIds& e = grid.edges;
    for (int id : {e.firstPeq, e.firstLowShelf, e.lastPeq, e.lastHighShelf}) m_Controls[id] = new CBitButton(id, this);
    Typed<CBitButton>(e.firstPeq)->SetBitmaps(2830, 2831, 2832, 2832, 2832, 2832);
    Typed<CBitButton>(e.lastPeq)->SetBitmaps(2830, 2831, 2832, 2832, 2832, 2832);
    Typed<CBitButton>(e.firstLowShelf)->SetBitmaps(2833, 2834, 2835, 2835, 2835, 2835);
    Typed<CBitButton>(e.lastHighShelf)->SetBitmaps(2836, 2837, 2838, 2838, 2838, 2838);
    Typed<CBitButton>(e.firstPeq)->SetCheck(true);
    Typed<CBitButton>(e.lastPeq)->SetCheck(true);
    const std::pair<int, int> shelfLists[] = {{e.firstShelfList, 2825}, {2824, 2826}, {2825, 2826}};
    // A Q field's width holds "12dB" only in a smaller face of text than the other lists'.
    const QFont shelfFont = MakeFont(QStringLiteral("Arial"), 12);
    for (auto [id, selectionId] : shelfLists) {
        auto* list = new CComBoxBtn(id, this);
        m_Controls[id] = list;
        list->SetBitmaps(2827, 2828);
        list->SetFonts(shelfFont, shelfFont);
        list->CreateDropList(this, selectionId);
        list->SetTextLayout({2, 10, 1});
        for (const QString& item : kShelfItems) list->AddString(item);
        list->EnableHoverReport(true);
    }
}

void COutputDlg::CreateSpeakerMap()
{
    for (int type = 1; type <= 24; ++type) {
        const int id = SpeakerPlaceOfType(type)->button;
        const int image = kPositionImages[type - 1];
        auto* button = Add(new CBtnPng(id, this), id);
        button->SetPngImages(image, image + 1, image + 2);
        button->SetCheckedPngImages(image + 2, image + 2, image + 2);
        PlaceControl(button, OutputPageLayout(), id);
    }
    SetUpCentrePlaces();
    for (const ToggleFaces& l : kDelayLinks) {
        auto* link = Add(new CBtnPng(l.button, this), l.button);
        link->SetPngImages(l.image, l.image + 1, l.image + 2);
        link->SetCheckedPngImages(l.image + 3, l.image + 4, l.image + 5);
        PlaceControl(link, OutputPageLayout(), l.button);
        // Shown only for a group of two or three members.
        link->hide();
    }
    for (int k = 0; k < 15; ++k) {
        auto* field = Add(new CNumEdit(6000 + k, this), 6000 + k);
        field->setFont(g_FontArial14);
        field->setAlignment(Qt::AlignCenter);
        field->CreateStepButton(5980 + k);
        field->StepButton()->SetBitmaps(800, 801, 802, 803);
        auto* spin = Add(new CNumSpin(6020 + k, this), 6020 + k);
        field->BindStepButton(6020 + k, spin);
        spin->SetBuddy(field);
        spin->SetRange32(0, 259);
        spin->SetStepMode(kSpinStepDelay);
        field->LimitText(10);
        spin->SetPos(0);
    }
    for (int id : {IDC_UNIT_MS, IDC_UNIT_CM, IDC_UNIT_INCH})
        Add(new CBitButton(id, this), id)->SetBitmaps(4341, 4340, 4342, 4342, 4342, 0);
    SetDelayUnit(g_DelayUnit);
}

void COutputDlg::CreatePanels()
{
    for (int i = 0; i < kStripCount; ++i) {
        auto* strip = new COutRoute_Dlg(this);
        m_Strips[i] = strip;
        strip->SetPage(this);
        strip->SetIndex(i);
        strip->OnInitDialog();
        strip->SetSpareBitmaps(390 + i, 390 + i);
        strip->SetBackgroundBitmaps(kStripBack, kStripBack, kStripBack, kStripBack);
        strip->SetSpareBitmap(kStripBack);
        strip->Button(2815)->SetDisabledBitmaps(633 + i, 633 + i);
        strip->setGeometry(FindControlRect(OutputPageLayout(), IDC_STRIP_0 + i));
        if (i < 4)
            for (int id : {2863, 2862}) strip->Button(id)->hide();
    }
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

void COutputDlg::AttachModel(CKTV_Data* data)
{
    m_pModel = data;
    m_pGraph->SetOwnerWnd(Port());
    m_pGraph->LoadLinkBadge(CFStatic::kBadgeId);
    m_pGraph->Attach(data, CFStatic::kAttachOutput);
    m_pGraph->SelectOutput(0);
    m_pGraph->SetGraphMode(GRAPH_OUTPUT);
}

void COutputDlg::ApplyBandLayout()
{
    const int output = g_CurOutput >= 0 && g_CurOutput < kStripCount ? g_CurOutput : 0;
    BandLayoutState state;
    state.bandCount = OutputBandCount(output);
    state.graphicEq = m_bGraphicEq != 0;
    if (m_pModel)
        if (CKTV_OutData* out = m_pModel->GetOutput(output)) {
            state.firstShape = out->GetBand(0)->GetType();
            state.lastShape = out->GetBand(state.bandCount - 1)->GetType();
        }
    for (const BandControlPlace& place : LayoutBandControls(OutputBandGrid(), state)) {
        QWidget* control = Control(place.id);
        if (!control) continue;
        control->setGeometry(place.rect);
        if (auto* field = dynamic_cast<CNumEdit*>(control))
            field->ShowWindow(place.shown ? CNumEdit::SW_SHOW : CNumEdit::SW_HIDE);
        else
            control->setVisible(place.shown);
        if (auto* slider = dynamic_cast<CBitmapSlider*>(control); slider && place.channelImage)
            slider->SetBitmapChannel(place.channelImage, 0, false, 0, 0, 0);
    }
    Control(IDC_GEQ_PICTURE)->setVisible(m_bGraphicEq);
}

void COutputDlg::SetGraphicEqLayout(int bGraphic)
{
    m_bGraphicEq = bGraphic ? 1 : 0;
    ApplyBandLayout();
}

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

void COutputDlg::ApplyLanguageSkins()
{
    const bool cn = g_bChinese != 0;
    const auto bits = [this](int id) { return Typed<CBitButton>(id); };
    const auto xp = [this](int id) { return Typed<CXPButton>(id); };
    if (cn) {
        bits(IDC_POLARITY)->SetBitmaps(4360, 4361, 4362, 4363, 4364, 4365);
        xp(IDC_EQ_RESET)->SetBitmaps(7004, 7003, 7003, 7004, 7003, 7003);
        xp(IDC_ALL_BYPASS)->SetBitmaps(7002, 7001, 7001, 7000, 7005, 7005);
        xp(OutputPageIds::IDC_EQ_MODE)->SetBitmaps(746, 745, 745, 744, 747, 747);
        bits(IDC_MAP_LOCK)->SetBitmaps(4394, 4392, 4390, 4411, 4393, 4393);
        bits(IDC_LR_LINK)->SetBitmaps(4399, 4397, 4395, 4413, 4398, 4398);
        bits(IDC_MAP_RESET)->SetBitmaps(4403, 4402, 4402);
        bits(IDC_MAP_LOAD)->SetBitmaps(4930, 4931, 4932);
        bits(IDC_MAP_SAVE)->SetBitmaps(4933, 4934, 4935);
        bits(IDC_LEVEL_PAGE)->SetBitmaps(694, 695, 696);
        m_PresetPanel->SetSaveAllBitmaps(842, 841, 843);
        m_PresetPanel->SetLoadAllBitmaps(839, 838, 840);
        m_PresetPanel->SetBackground(783);
    } else {
        bits(IDC_POLARITY)->SetBitmaps(4350, 4351, 4352, 4353, 4354, 4355);
        xp(IDC_EQ_RESET)->SetBitmaps(359, 360, 360, 359, 360, 360);
        xp(IDC_ALL_BYPASS)->SetBitmaps(8822, 8823, 8823, 8820, 8821, 8821);
        xp(OutputPageIds::IDC_EQ_MODE)->SetBitmaps(742, 741, 741, 740, 742, 743);
        bits(IDC_MAP_LOCK)->SetBitmaps(600, 599, 597, 4412, 607, 607);
        bits(IDC_LR_LINK)->SetBitmaps(604, 603, 601, 4414, 608, 608);
        bits(IDC_MAP_RESET)->SetBitmaps(4407, 4406, 4406);
        bits(IDC_MAP_LOAD)->SetBitmaps(4940, 4941, 4942);
        bits(IDC_MAP_SAVE)->SetBitmaps(4943, 4944, 4945);
        bits(IDC_LEVEL_PAGE)->SetBitmaps(691, 692, 693);
        m_PresetPanel->SetSaveAllBitmaps(853, 852, 854);
        m_PresetPanel->SetLoadAllBitmaps(850, 849, 851);
        m_PresetPanel->SetBackground(844);
    }
    xp(OutputPageIds::IDC_EQ_MODE)->SetOn(m_bGraphicEq);
    for (int i = 0; i < kStripCount; ++i) {
        CBitButton* channel = m_Strips[i]->Button(2815);
        if (cn)
            channel->SetBitmaps(400 + i, 420 + i, 420 + i, 410 + i, 410 + i, 410 + i);
        else
            channel->SetBitmaps(856 + 3 * i, 855 + 3 * i, 855 + 3 * i, 857 + 3 * i, 857 + 3 * i, 857 + 3 * i);
    }
    bits(IDC_GEQ_PICTURE)->SetCheck(cn);
    // The captions are part of the faces, so every control takes its new face's size.
    for (auto& [id, control] : m_Controls)
        if (dynamic_cast<CBitButton*>(control) || dynamic_cast<CXPButton*>(control)) {
            const QRect place = FindControlRect(OutputPageLayout(), id);
            if (!place.isEmpty()) control->setGeometry(place);
        }
}

void COutputDlg::ApplyLanguage()
{
    const bool cn = g_bChinese != 0;
    for (int id : {IDC_LPF_FAMILY, IDC_HPF_FAMILY}) {
        auto* list = Typed<CComBoxBtn>(id);
        const int selected = list->GetCurSel();
        list->ResetContent();
        for (const TextPair& family : OutputPageTexts::kFamilies) list->AddString(QString::fromUtf8(family.In(cn)));
        list->SetCurSel(selected);
    }
    for (int id : {IDC_LPF_SLOPE, IDC_HPF_SLOPE}) {
        auto* list = Typed<CComBoxBtn>(id);
        const int selected = list->GetCurSel();
        FillSlopeList(*list);
        list->SetCurSel(selected);
    }
    ShowLowPassSlope(Typed<CComBoxBtn>(IDC_LPF_SLOPE)->GetCurSel());
    ShowHighPassSlope(Typed<CComBoxBtn>(IDC_HPF_SLOPE)->GetCurSel());
    LoadChannelTypeMenu(cn);
    ApplyLanguageSkins();
    ShowSelectedInput();
    for (COutRoute_Dlg* strip : m_Strips) {
        strip->ShowTypeText();
        strip->ApplyLanguage();
    }
    update();
}

void COutputDlg::SetConnectButtonBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                                         unsigned offHover, unsigned offPressed)
{
    const unsigned ids[6] = {onNormal, onHover, onPressed, offNormal, offHover, offPressed};
    std::copy(std::begin(ids), std::end(ids), m_ConnectBitmaps);
    auto* button = Typed<CXPButton>(OutputPageIds::IDC_CONNECT);
    button->SetBitmaps(onNormal, onHover, onPressed, offNormal, offHover, offPressed);
    button->setGeometry(FindControlRect(OutputPageLayout(), OutputPageIds::IDC_CONNECT));
}

void COutputDlg::ShowPage(int nCmdShow)
{
    setVisible(nCmdShow != SW_HIDE);
    // The level and delay page edits the same delays.
    if (nCmdShow != SW_HIDE) RefreshChannelDelays();
}

void COutputDlg::ShowCurrentInput(int input)
{
    if (input < 0 || input >= kChannelCount) return;
    const unsigned image = g_bChinese ? 459 + input : 452 + input;
    Typed<CBitButton>(IDC_INPUT_INDICATOR)->SetDisabledBitmaps(image, image);
}

void COutputDlg::ShowSelectedInput()
{
    ShowCurrentInput(g_CurInput);
}

void COutputDlg::RedrawGraph()
{
    m_pGraph->Redraw(-1);
}

int g_LastRefreshedOutput = 0;

namespace {

// Band centre frequencies of the graphic equaliser's sliders.
const int kOutputBandFreqs[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

}  // namespace

void COutputDlg::LoadBand(int b, int n)
{
    const BandLayoutGrid& grid = OutputBandGrid();
    m_pFilter = m_pOutput->GetBand(b);
    m_nBandShape = m_pFilter->GetType();
    m_nSlope = m_pFilter->GetSlope();
    const EdgeShapeIds& e = grid.edges;
    const bool shelf =
        (b == 0 && m_nBandShape == FILTER_LOW_SHELF) || (b == n - 1 && m_nBandShape == FILTER_HIGH_SHELF);
    if (b == 0) {
        Typed<CBitButton>(e.firstPeq)->SetCheck(!shelf);
        Typed<CBitButton>(e.firstLowShelf)->SetCheck(shelf);
        if (shelf) Typed<CComBoxBtn>(e.firstShelfList)->SetCurSel(m_nSlope);
    } else if (b == n - 1) {
        Typed<CBitButton>(e.lastPeq)->SetCheck(!shelf);
        Typed<CBitButton>(e.lastHighShelf)->SetCheck(shelf);
        if (shelf)
            for (const EdgeShapeIds::ShelfList& list : e.lastShelfLists)
                if (list.bandCount == n) Typed<CComBoxBtn>(list.id)->SetCurSel(m_nSlope);
    }
    m_BandRows[b].Load(*m_pFilter, !shelf);
}

void COutputDlg::LoadBands()
{
    m_pOutput = m_pModel->GetOutput(g_CurOutput);
    m_bAllBypassed = m_pOutput->UpdateAllBypassed();
    Typed<CXPButton>(IDC_ALL_BYPASS)->SetOn(m_bAllBypassed);
    m_bGraphicEq = m_pOutput->GetGeqMode();
    Typed<CXPButton>(OutputPageIds::IDC_EQ_MODE)->SetOn(m_bGraphicEq);
    // Shows each edge band's shelf list or Q field by its shape.
    ApplyBandLayout();
    const int n = OutputBandCount(g_CurOutput);
    for (int b = 0; b < n; ++b) LoadBand(b, n);
    HighlightBandLabel(0, 0);
    HighlightBandField(0, 0, 0);
}

void COutputDlg::LoadChannelEq()
{
    if (!m_pModel || g_CurOutput < 0 || g_CurOutput >= kStripCount) return;
    LoadBands();
}

void COutputDlg::RefreshPage()
{
    if (!m_pModel || g_CurOutput < 0 || g_CurOutput >= kStripCount) return;
    const bool eightBands = OutputBandCount(g_CurOutput) == 8;
    for (int id : {IDC_HPF_SLOPE_18, IDC_HPF_SLOPE_24, IDC_LPF_SLOPE_18, IDC_LPF_SLOPE_24})
        Control(id)->setVisible(eightBands);
    m_pOutput = m_pModel->GetOutput(g_CurOutput);
    for (COutRoute_Dlg* strip : m_Strips) {
        const bool current = strip->GetIndex() == g_CurOutput;
        if (strip->IsSelected() != current) strip->SetSelected(current);
        strip->ShowTypeText();
    }
    MarkLinkedChannels(g_CurOutput);
    LoadBands();
    LoadCrossover();
    UpdateBandThumbs();

    m_bPolarity = m_pOutput->GetPolarity();
    Typed<CBitButton>(IDC_POLARITY)->SetCheck(m_bPolarity);
    ShowPolarity(m_bPolarity);
    m_pGraph->SelectOutput(g_CurOutput);
    ShowSelectedInput();
    RefreshStrips();
    ShowSharedDelayState();
    // The band layout has placed the high-shelf buttons; the background changes with the variant.
    if ((g_CurOutput >= 4) != (g_LastRefreshedOutput >= 4)) update();
    g_LastRefreshedOutput = g_CurOutput;
}

void COutputDlg::RefreshAllChannels()
{
    RefreshPage();
    // Also every typed output's delay into its position's field.
    RefreshSpeakerPositions();
    Typed<CBitButton>(IDC_LR_LINK)->SetCheck(g_LRLinkActive);
    Typed<CBitButton>(IDC_MAP_LOCK)->SetCheck(g_OutputMapLocked);
    RefreshMasterVolume();
    update();
}

void COutputDlg::RefreshMasterVolume()
{
    m_nMasterVolume = GetS16(g_DeviceSettings.data(), kDevMasterVolume);
    Typed<CNumSpin>(IDC_MASTER_SPIN)->SetPos(m_nMasterVolume);
    Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->SetPos(m_nMasterVolume);
    Typed<CBitButton>(IDC_MASTER_ON)->SetCheck(g_DeviceSettings[kDevMasterOn] != 0);
}

void COutputDlg::CommitMasterSlider()
{
    m_nMasterVolume = Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->GetPos();
    if (m_nMasterVolume == GetS16(g_DeviceSettings.data(), kDevMasterVolume)) return;
    if (StoreMasterVolume(m_nMasterVolume)) Typed<CBitButton>(IDC_MASTER_ON)->SetCheck(true);
    Typed<CNumSpin>(IDC_MASTER_SPIN)->SetPos(m_nMasterVolume);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

void COutputDlg::OnMasterOn()
{
    auto* button = Typed<CBitButton>(IDC_MASTER_ON);
    m_bMasterOn = button->GetCheck() ? 0 : 1;
    StoreMasterOn(m_bMasterOn != 0);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
    button->SetCheck(m_bMasterOn);
}

void COutputDlg::OnMasterVolume()
{
    m_nMasterVolume = Typed<CNumSpin>(IDC_MASTER_SPIN)->GetPos();
    if (m_nMasterVolume == GetS16(g_DeviceSettings.data(), kDevMasterVolume)) return;
    if (StoreMasterVolume(m_nMasterVolume)) Typed<CBitButton>(IDC_MASTER_ON)->SetCheck(true);
    Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->SetPos(m_nMasterVolume);
    if (m_pView) m_pView->MarkDeviceSettingsChanged(1);
}

void COutputDlg::OnMasterVolumeDown()
{
    const int p = Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->GetPos();
    if (p < 1) return;
    Typed<CNumSpin>(IDC_MASTER_SPIN)->SetPos(p - 1);
    Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->SetPos(p - 1);
    OnMasterVolume();
}

void COutputDlg::OnMasterVolumeUp()
{
    const int p = Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->GetPos();
    if (p > 65) return;
    Typed<CNumSpin>(IDC_MASTER_SPIN)->SetPos(p + 1);
    Typed<CBitmapSlider>(IDC_MASTER_SLIDER)->SetPos(p + 1);
    OnMasterVolume();
}

void COutputDlg::OnPolarity()
{
    auto* button = Typed<CBitButton>(IDC_POLARITY);
    m_bPolarity = button->GetCheck() ? 0 : 1;
    button->SetCheck(m_bPolarity);
    ShowPolarity(m_bPolarity);
    if (m_pOutput) m_pOutput->SetPolarity(m_bPolarity);
}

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
    Control(IDC_POLARITY_NORMAL)->setVisible(!bInverted);
    Control(IDC_POLARITY_INVERTED)->setVisible(bInverted);
}

void COutputDlg::ShowBandBypass(int bBypassed, int b)
{
    m_BandRows[b].ShowBypass(bBypassed);
}

void COutputDlg::UpdateBandThumbs()
{
    if (!m_pOutput) return;
    const bool graphic = m_pOutput->GetGeqMode() != 0;
    const int low = m_pOutput->GetHighPass()->GetFrequency();
    const int high = m_pOutput->GetLowPass()->GetFrequency();
    for (int b = 0; b < 10; ++b) {
        const bool inside = !graphic || (low <= kOutputBandFreqs[b] && kOutputBandFreqs[b] <= high);
        m_BandRows[b].Slider()->SetBitmapThumb(inside ? 611 : 612, inside ? 613 : 612, true,
                                               CBitmapSlider::kKeyFromPixel, 0, 0);
    }
}

void COutputDlg::HighlightBandLabel(int b, int bOn)
{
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

void COutputDlg::HighlightBandField(int b, int field, int bOn)
{
    if (m_pLitField) m_pLitField->SetHighlight(false);
    m_pLitField = nullptr;
    if (!bOn || field < 0 || field > 2) return;
    m_pLitField = m_BandRows[b].Field(field);
    m_pLitField->SetHighlight(true);
}

void COutputDlg::SelectChannel(int channel)
{
    if (channel < 0 || channel >= kStripCount || channel == g_CurOutput) return;
    MakeChannelCurrent(channel);
}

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

int COutputDlg::BackgroundId() const
{
    const bool centreSub = g_CurOutput == 4 || g_CurOutput == 5;
    if (g_bChinese) return centreSub ? kBackCn56 : kBackCn;
    return centreSub ? kBackEn56 : kBackEn;
}

void COutputDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int id = BackgroundId();
    p.drawPixmap(0, 0, SkinStore::Instance().Image(id));
    PaintOutputPageArt(p, id == kBackEn56 || id == kBackCn56);
}

void COutputDlg::mousePressEvent(QMouseEvent* event)
{
    // A field being edited commits as it loses the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    QWidget::mousePressEvent(event);
}

void COutputDlg::keyPressEvent(QKeyEvent* event)
{
    auto* field = qobject_cast<CNumEdit*>(QApplication::focusWidget());
    const bool inField = field && isAncestorOf(field);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inField) PostMessage(Port(), WM_EDIT_ENTER, static_cast<uintptr_t>(field->ControlId()), 0);
        break;
    case Qt::Key_Tab:
        if (inField) PostMessage(Port(), WM_EDIT_NAVIGATE, static_cast<uintptr_t>(field->ControlId()), VK_RIGHT);
        break;
    case Qt::Key_Escape:
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
        break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}
