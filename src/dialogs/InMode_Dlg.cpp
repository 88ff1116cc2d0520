/*
 * Shows a picture panel whose buttons each stand for a music input, and turns a click into a
 * message with the input's number. The buttons are created from kSelectorButtons and found again
 * by id through m_Buttons; tables indexed by input and mode link them to g_CurInput and
 * g_InputMode, which this code reads but does not write. OnInitDialog clears the message target,
 * so SetNotifyWindow has to come after it. ShowLayout and CheckCurrentInput bring the panel in
 * line with the two globals.
 */
#include "dialogs/InMode_Dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/BtnPng.h"
#include "model/DataDefine.h"
#include "res/InputPageFaces.h"
#include "res/SkinStore.h"

using namespace InputPageFaces;

namespace {

// The AUX buttons of each input mode.
const int kModeButtons[3][3] = {{2706, 2707, 2708}, {2710, 2711, 0}, {2713, 0, 0}};
// Holds no 0, so the 0 fillers in kModeButtons match no button in ShowLayout.
const int kAllAux[] = {2706, 2707, 2708, 2710, 2711, 2713};

bool ValidMode(int mode)
{
    return mode >= 0 && mode <= 2;
}

}  // namespace

CInMode_Dlg::CInMode_Dlg(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    for (const SelectorButton& b : kSelectorButtons) {
        auto* button = PlaceControl(new CBtnPng(b.id, this), kSelectorLayout, b.id);
        // The buttons take no focus, so key presses stay with the panel.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, id = b.id] { OnInputClicked(id); });
        m_Buttons[b.id] = button;
    }
    // These two stay hidden: ShowLayout handles only the ids in kAllAux, and they are not among
    // them.
    Button(2712)->hide();
    Button(2714)->hide();
}

void CInMode_Dlg::OnInitDialog()
{
    resize(kSelectorSize);
    m_Notify = {};
    SetSkins();
}

void CInMode_Dlg::SetSkins()
{
    for (const SelectorButton& b : kSelectorButtons) {
        CBtnPng* button = Button(b.id);
        // A set whose first picture is empty is skipped. The third Chinese picture also fills the
        // last three places.
        if (b.en[0]) button->SetPngImages(b.en[0], b.en[1], b.en[2]);
        if (b.cn[0]) button->SetChinesePngImages(b.cn[0], b.cn[1], b.cn[2], b.cn[2], b.cn[2], b.cn[2]);
        // SetPngImages sizes the button to its image; the layout keeps the place.
        PlaceControl(button, kSelectorLayout, b.id);
    }
}

CBtnPng* CInMode_Dlg::Button(int id) const
{
    auto it = m_Buttons.find(id);
    return it == m_Buttons.end() ? nullptr : it->second;
}

// Rows are inputs, columns are modes: input 4 in mode 1 gives 2711. An input outside 0..5 or a
// mode outside 0..2 gives 0.
int CInMode_Dlg::ButtonOfInput(int input, int mode)
{
    static const int kMap[6][3] = {{2705, 2705, 2705}, {2704, 2704, 2704}, {2715, 2715, 2715},
                                   {2706, 2710, 2713}, {2707, 2711, 2714}, {2708, 2712, 0}};
    return input >= 0 && input < 6 && ValidMode(mode) ? kMap[input][mode] : 0;
}

// Differs from ButtonOfInput where that names a hidden button: input 4 in mode 2 gives 2713
// instead of 2714, and input 5 in mode 1 gives 2710 instead of 2712. Its AUX buttons are thus ones
// that ShowLayout shows.
int CInMode_Dlg::CheckedButtonOfInput(int input, int mode)
{
    static const int kMap[6][3] = {{2705, 2705, 2705}, {2704, 2704, 2704}, {2715, 2715, 2715},
                                   {2706, 2710, 2713}, {2707, 2711, 2713}, {2708, 2710, 0}};
    return input >= 0 && input < 6 && ValidMode(mode) ? kMap[input][mode] : 0;
}

// A button id without an input posts nothing. A click on the input already selected leaves the
// check marks alone but still posts.
void CInMode_Dlg::OnInputClicked(int buttonId)
{
    int input = -1;
    for (const SelectorButton& b : kSelectorButtons)
        if (b.id == buttonId) input = b.input;
    if (input < 0) return;
    if (input != g_CurInput) {
        UncheckCurrentInput();
        Button(buttonId)->SetCheck(true);
    }
    PostMessage(m_Notify, WM_SELECT_INPUT, 0, input);
}

void CInMode_Dlg::ShowLayout()
{
    // An unknown mode leaves the buttons as they were. Mode 1 shows 2710 and 2711 and hides the
    // other four.
    if (!ValidMode(g_InputMode)) return;
    for (int id : kAllAux) {
        const int* shown = kModeButtons[g_InputMode];
        Button(id)->setVisible(id == shown[0] || id == shown[1] || id == shown[2]);
    }
}

// Clears the three fixed buttons in any mode, then only the AUX buttons of the current one, the
// hidden 2712 and 2714 included.
void CInMode_Dlg::UncheckAll()
{
    for (int id : {2705, 2704, 2715}) Button(id)->SetCheck(false);
    static const int kUnchecked[3][3] = {{2706, 2707, 2708}, {2710, 2711, 2712}, {2713, 2714, 0}};
    if (!ValidMode(g_InputMode)) return;
    for (int id : kUnchecked[g_InputMode])
        if (id) Button(id)->SetCheck(false);
}

void CInMode_Dlg::CheckCurrentInput()
{
    UncheckAll();
    if (const int id = CheckedButtonOfInput(g_CurInput, g_InputMode)) Button(id)->SetCheck(true);
}

void CInMode_Dlg::UncheckCurrentInput()
{
    if (const int id = ButtonOfInput(g_CurInput, g_InputMode)) Button(id)->SetCheck(false);
}

void CInMode_Dlg::ShowInput0Button(bool show)
{
    Button(2705)->setVisible(show);
}

void CInMode_Dlg::ShowInput2Button(bool show)
{
    Button(2715)->setVisible(show);
}

void CInMode_Dlg::RedrawButtons()
{
    for (int id : {2704, 2706, 2707, 2708, 2710, 2711, 2713, 2705, 2715}) Button(id)->Redraw();
    update();
}

void CInMode_Dlg::paintEvent(QPaintEvent*)
{
    // The page shows through around the panel's rounded corners; Qt draws it beneath.
    QPainter p(this);
    p.drawPixmap(0, 0, SkinStore::Instance().Image(kSelectorBackground));
}

// Accepting these keys keeps them from travelling on to the page; QWidget passes the rest to the
// parent.
void CInMode_Dlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
        setFocus();
        event->accept();
        return;
    default: QWidget::keyPressEvent(event);
    }
}
