/*
 * Offers the preset controls as a panel of picture buttons and passes each request to the page
 * that holds it. Slot and file buttons post messages through m_Page, while the two toggle buttons
 * call m_pOwner directly; SetParentWindow supplies both. The mode chosen last, load or save, is
 * kept in m_nMode and sent along with a slot click, so the panel itself loads and saves nothing.
 * The buttons come from kControls and sit in m_Buttons by their distance from the first id.
 */
#include "dialogs/LoadSaveDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/BitButton.h"
#include "model/TextPair.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

// shown also decides whether the button is enabled. The last three are the skin's bitmap ids, in
// the order SetBitmaps takes them.
struct PanelControl {
    int id;
    QPoint pos;  // the size is the skin's
    bool shown;
    unsigned normal, hover, pressed;
};

// Rows in control order 2831..2843.
constexpr PanelControl kControls[] = {
    {CLoadSaveDlg::IDC_RECALL_MODE, {8, 30}, true, 815, 814, 816},
    {CLoadSaveDlg::IDC_STORE_MODE, {84, 30}, true, 815, 814, 816},
    {2833, {7, 54}, true, 818, 817, 819},
    {2834, {29, 54}, true, 821, 820, 823},
    {2835, {51, 54}, true, 824, 822, 825},
    {2836, {73, 54}, true, 827, 826, 829},
    {2837, {95, 54}, true, 830, 828, 831},
    {2838, {117, 54}, true, 833, 832, 834},
    {2839, {139, 54}, false, 836, 835, 837},
    {CLoadSaveDlg::IDC_LOAD_ALL, {84, 82}, true, 839, 838, 840},
    {CLoadSaveDlg::IDC_SAVE_ALL, {7, 82}, true, 842, 841, 843},
    {CLoadSaveDlg::IDC_RESET_MAP, {84, 107}, false, 892, 893, 894},
    {CLoadSaveDlg::IDC_LINK_LR, {7, 107}, false, 889, 890, 891},
};
// Base of the index into m_Buttons: with 2831 first, 2834 lies at index 3. The ids have to stay
// consecutive and the array as long as the table.
constexpr int kFirstControl = CLoadSaveDlg::IDC_RECALL_MODE;
constexpr int kSlotCount = 7;

// The mode captions beside the two mode buttons.
constexpr QRect kRecallLabel{26, 27, 54, 20};
constexpr QRect kStoreLabel{102, 27, 56, 20};
constexpr TextPair kRecallText{"Load", "加载"};
constexpr TextPair kStoreText{"Save", "保存"};

}  // namespace

CLoadSaveDlg::CLoadSaveDlg(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSize);
    // Lets the panel take the focus by click or Tab, without which keyPressEvent would not see the
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    for (const PanelControl& c : kControls) {
        auto* button = new CBitButton(c.id, this);
        button->move(c.pos);
        button->setVisible(c.shown);
        button->setEnabled(c.shown);
        m_Buttons[c.id - kFirstControl] = button;
    }
    connect(Button(IDC_RECALL_MODE), &CBitButton::clicked, this, [this] { OnRecallMode(); });
    connect(Button(IDC_STORE_MODE), &CBitButton::clicked, this, [this] { OnStoreMode(); });
    // Each handler keeps its own copy of the slot number, 1 to 7, which is what the page receives
    // instead of a control id.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        connect(Button(IDC_SLOT_1 + slot - 1), &CBitButton::clicked, this, [this, slot] { OnSlot(slot); });
    connect(Button(IDC_LOAD_ALL), &CBitButton::clicked, this, [this] { OnLoadAll(); });
    connect(Button(IDC_SAVE_ALL), &CBitButton::clicked, this, [this] { OnSaveAll(); });
    connect(Button(IDC_RESET_MAP), &CBitButton::clicked, this, [this] { OnResetMap(); });
    connect(Button(IDC_LINK_LR), &CBitButton::clicked, this, [this] { OnLinkLR(); });
    // Has to be last, since it sets bitmaps and check marks on the buttons created above.
    OnInitDialog();
}

// An id outside the panel's range gives nullptr.
CBitButton* CLoadSaveDlg::Button(int controlId) const
{
    const int index = controlId - kFirstControl;
    return index >= 0 && index < static_cast<int>(std::size(m_Buttons)) ? m_Buttons[index] : nullptr;
}

// The owner is held as a plain pointer and must stay valid as long as the toggle buttons can be
// clicked.
void CLoadSaveDlg::SetParentWindow(MessagePort page, IPresetPanelOwner* owner)
{
    m_Page = std::move(page);
    m_pOwner = owner;
}

void CLoadSaveDlg::OnInitDialog()
{
    SetBackground(783);
    for (int id : {IDC_RECALL_MODE, IDC_STORE_MODE}) Button(id)->SetBitmaps(815, 814, 816, 816, 814, 815);
    SetMode(ModeRecall);
    // The two mode buttons are left out because they got their six bitmaps above, and a call with
    // three would replace that set.
    for (const PanelControl& c : kControls)
        if (c.id > IDC_STORE_MODE) Button(c.id)->SetBitmaps(c.normal, c.hover, c.pressed);
}

void CLoadSaveDlg::SetBackground(int bitmapId)
{
    // paintEvent looks the picture up by this id, so storing it and asking for a repaint is
    // enough.
    m_nBackground = bitmapId;
    update();
}

void CLoadSaveDlg::SetLoadAllBitmaps(unsigned normal, unsigned hover, unsigned pressed)
{
    Button(IDC_LOAD_ALL)->SetBitmaps(normal, hover, pressed);
}

void CLoadSaveDlg::SetSaveAllBitmaps(unsigned normal, unsigned hover, unsigned pressed)
{
    Button(IDC_SAVE_ALL)->SetBitmaps(normal, hover, pressed);
}

// Sets both check marks from the mode, so the two exclude each other and a click on the active
// mode leaves it checked. A value that is neither mode unchecks both.
void CLoadSaveDlg::SetMode(int mode)
{
    m_nMode = mode;
    Button(IDC_RECALL_MODE)->SetCheck(mode == ModeRecall);
    Button(IDC_STORE_MODE)->SetCheck(mode == ModeStore);
}

void CLoadSaveDlg::OnRecallMode()
{
    SetMode(ModeRecall);
}

void CLoadSaveDlg::OnStoreMode()
{
    SetMode(ModeStore);
}

void CLoadSaveDlg::Post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    PostMessage(m_Page, message, wParam, lParam);
}

// The mode is read at the moment of the click: slot 3 after the save button posts ModeStore as
// wParam and 3 as lParam.
void CLoadSaveDlg::OnSlot(int slot)
{
    m_nLastSlot = slot;
    Post(WM_PRESET_SLOT, static_cast<uintptr_t>(m_nMode), slot);
}

void CLoadSaveDlg::OnLoadAll()
{
    Post(WM_LOAD_PRESETS_FILE, 0, 0);
}

void CLoadSaveDlg::OnSaveAll()
{
    Post(WM_SAVE_PRESETS_FILE, 0, 0);
}

void CLoadSaveDlg::OnLinkLR()
{
    RunAndToggle(IDC_LINK_LR, &IPresetPanelOwner::OnPanelLinkLR);
}

void CLoadSaveDlg::OnResetMap()
{
    RunAndToggle(IDC_RESET_MAP, &IPresetPanelOwner::OnPanelResetMap);
}

// Takes the owner's method as a member pointer, so both toggle buttons share one sequence. Without
// an owner the button still changes its state.
void CLoadSaveDlg::RunAndToggle(int controlId, void (IPresetPanelOwner::*action)())
{
    // The page's action may change the button itself; the panel sets it from its state before.
    CBitButton* button = Button(controlId);
    const bool wasChecked = button->GetCheck();
    if (m_pOwner) (m_pOwner->*action)();
    // A button that was checked ends unchecked, even if the action has already unchecked it;
    // reading the state only now would turn it back on.
    button->SetCheck(!wasChecked);
}

// The background goes first because it would cover the captions. These are painted text, not child
// widgets, and are fetched on each paint, so update() is enough to renew them.
void CLoadSaveDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap background = SkinStore::Instance().Image(m_nBackground);
    p.drawPixmap(0, 0, background);
    p.setFont(MakeFont(QStringLiteral("Arial"), 16));
    p.setPen(SkinColour::kText);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(kRecallLabel, flags, QString::fromUtf8(kRecallText.Text()));
    p.drawText(kStoreLabel, flags, QString::fromUtf8(kStoreText.Text()));
}

void CLoadSaveDlg::keyPressEvent(QKeyEvent* event)
{
    // A panel on a page: Enter and Esc close nothing, and go no further.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); break;
    // QWidget leaves the key unaccepted, so it travels on to the page.
    default: QWidget::keyPressEvent(event); break;
    }
}
