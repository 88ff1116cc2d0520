// The output page's keyboard ring: Left, Right, Tab and Enter between its numeric fields. The
// ring's rules are in pages/OutputNavigation; the page focuses and lights what they return. The
// mouse pointer stays where it is.
#include "pages/OutputDlg.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

#include "controls/CFStatic.h"
#include "controls/NumEdit.h"
#include "controls/VirtualKeys.h"
#include "pages/rules/OutputNavigation.h"

using namespace OutputNavigation;

void COutputDlg::OnEditNavigate(int id, int key)
{
    const bool delay = IsDelayField(id);
    if (key == VK_LEFT) {
        if (delay)
            FocusPrevDelay(id);
        else
            FocusPrevField(id);
    } else if (key == VK_RIGHT) {
        if (delay)
            FocusNextDelay(id);
        else
            FocusNextField(id);
    }
}

void COutputDlg::OnEditEnter(int id)
{
    TakeRingMove(Enter(RingStopOf(id), ShownStops()));
}

void COutputDlg::FocusPrevField(int id)
{
    TakeRingMove(Left(RingStopOf(id), ShownStops()));
}

void COutputDlg::FocusNextField(int id)
{
    TakeRingMove(Right(RingStopOf(id), ShownStops()));
}

// The delay fields are part of the one ring.
void COutputDlg::FocusPrevDelay(int id)
{
    FocusPrevField(id);
}

void COutputDlg::FocusNextDelay(int id)
{
    FocusNextField(id);
}

int COutputDlg::FocusPrevStrip(int n)
{
    const int from = n >= kStripCount ? kMasterField : StripStop(std::max(n, 0));
    const Move move = Left(from, ShownStops());
    if (!move.moves || !IsStripStop(move.to)) return 1;
    TakeRingMove(move);
    return 0;
}

int COutputDlg::FocusNextStrip(int n)
{
    const int from = n < 0 ? kLowPassField : StripStop(std::min(n, kStripCount - 1));
    const Move move = Right(from, ShownStops());
    if (!move.moves || !IsStripStop(move.to)) return 1;
    TakeRingMove(move);
    return 0;
}

void COutputDlg::FocusFirstEditField()
{
    const auto inEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; };
    if (inEdit()) return;
    // The view asks before the key reaches its control; moved at once, the page's own Tab or Enter
    // would find the focus in the first field and move it on to the second.
    QMetaObject::invokeMethod(
        this,
        [this, inEdit] {
            if (!inEdit()) TakeRingMove(First(ShownStops()));
        },
        Qt::QueuedConnection);
}

int COutputDlg::RingStopOf(int id) const
{
    const QWidget* focus = QApplication::focusWidget();
    for (int n = 0; n < kStripCount; ++n) {
        const COutRoute_Dlg& strip = *m_Strips[n];
        for (const CNumEdit* field : {strip.LevelEdit(), strip.LeftShareEdit(), strip.RightShareEdit()})
            if (field == focus && field->ControlId() == id) return StripStop(n);
    }
    return id;
}

IsShown COutputDlg::ShownStops() const
{
    // A strip counts while its window is enabled, a field while it is shown.
    return [this](int stop) {
        if (IsStripStop(stop)) return m_Strips[StripOfStop(stop)]->isEnabled();
        const QWidget* field = Control(stop);
        return field && field->isEnabled() && field->isVisibleTo(this);
    };
}

void COutputDlg::TakeRingMove(const Move& move)
{
    if (!move.moves) return;
    // Focus first: the field left behind commits and lights its own band; the move's light wins.
    QWidget* field = IsStripStop(move.to) ? m_Strips[StripOfStop(move.to)]->LevelEdit() : Control(move.to);
    field->setFocus(Qt::TabFocusReason);
    switch (move.light) {
    case Light::Band: FocusBandLabel(move.band); break;
    case Light::HighPass: m_pGraph->Redraw(kGraphHighPass); break;
    case Light::LowPass: m_pGraph->Redraw(kGraphLowPass); break;
    case Light::Clear: ClearBandHighlight(); break;
    case Light::Keep: break;
    }
}
