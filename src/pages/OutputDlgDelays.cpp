// The output page's delays: every speaker position's field, spin and slider panel, the unit
// buttons and the six delay link groups with their toggles. The rules are pages/rules/DelayLinks.h; the
// controls show them through pages/DelayField.h, as on the level and delay page.
#include <QAbstractButton>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_Data.h"
#include "model/ProgramResources.h"
#include "pages/OutputDlg.h"
#include "pages/rules/DelayLinks.h"
#include "res/OutputPageFaces.h"

namespace {

// The ids run on without gaps: position 3 has spin 6023 and the last, position 14, has 6034.
// ShowChannelDelay and OnDelaySpinStep subtract this base to get the position back.
constexpr int kDelaySpin = 6020;  // + position k
// The loops and range checks here rely on m_editDelay and m_spinDelay having this many entries.
constexpr int kDelayPositions = 15;

}  // namespace

void COutputDlg::ConnectDelayCommands()
{
    // A position's field and spin share one handler, which reads the value from the spin whichever
    // of them sent the signal.
    for (int k = 0; k < kDelayPositions; ++k) {
        QObject::connect(m_editDelay[k], &CNumEdit::Command, this, [this, k] { OnDelayPosition(k); });
        QObject::connect(m_spinDelay[k], &CNumSpin::Command, this, [this, k] { OnDelayPosition(k); });
    }
    using Handler = void (COutputDlg::*)();
    // The inner lambda copies the member pointer, so the connection does not depend on the tables
    // in this method.
    const auto onClick = [this](QAbstractButton* button, Handler handler) {
        QObject::connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(m_btnUnit[0], &COutputDlg::OnDelayUnitMs);
    onClick(m_btnUnit[1], &COutputDlg::OnDelayUnitCm);
    onClick(m_btnUnit[2], &COutputDlg::OnDelayUnitInch);
    const std::pair<SpeakerGroupId, Handler> links[] = {
        {SPK_GROUP_CENTER, &COutputDlg::OnCenterDelayLink},
        {SPK_GROUP_FRONT_LEFT, &COutputDlg::OnFrontLeftDelayLink},
        {SPK_GROUP_FRONT_RIGHT, &COutputDlg::OnFrontRightDelayLink},
        {SPK_GROUP_REAR_LEFT, &COutputDlg::OnRearLeftDelayLink},
        {SPK_GROUP_REAR_RIGHT, &COutputDlg::OnRearRightDelayLink},
        {SPK_GROUP_SUB, &COutputDlg::OnSubDelayLink},
    };
    // The front groups have one toggle per kind, all with the group's handler.
    for (const auto& [group, handler] : links)
        for (int id : DelayLinkButtons(group)) onClick(DelayToggle(id), handler);
}

// Matches by index: entry k of m_btnDelayLink must be the button described by entry k of
// kDelayLinkFaces. An unknown id gives null.
CBtnPng* COutputDlg::DelayToggle(int id) const
{
    for (size_t k = 0; k < m_btnDelayLink.size(); ++k)
        if (OutputPageFaces::kDelayLinkFaces[k].button == id) return m_btnDelayLink[k];
    return nullptr;
}

// The lookup holds the page's pointer, so it must not be kept longer than the page.
DelayToggleLookup COutputDlg::DelayToggles() const
{
    return [this](int id) { return DelayToggle(id); };
}

CSliderDlg* COutputDlg::SliderPanelAt(int position) const
{
    // Slots count from 1 and 0 means the position has no panel. Slot 1 is therefore
    // m_SliderPanels[0], and callers have to expect null.
    const int slot = SliderSlotOfDelayPosition(position);
    return slot ? m_SliderPanels[slot - 1] : nullptr;
}

void COutputDlg::SetDelayUnit(int unit)
{
    ApplyDelayUnit(unit, m_btnUnit, m_editDelay);
}

void COutputDlg::OnDelayUnit(int unit)
{
    // Clicks pass this check first. ShowSharedDelayState calls SetDelayUnit directly, since there
    // the unit comes from g_DelayUnit and not from a click.
    if (DelayUnitClickApplies(unit)) SetDelayUnit(unit);
}

void COutputDlg::OnDelayUnitMs()
{
    OnDelayUnit(DELAY_UNIT_MS);
}

void COutputDlg::OnDelayUnitCm()
{
    OnDelayUnit(DELAY_UNIT_CM);
}

void COutputDlg::OnDelayUnitInch()
{
    OnDelayUnit(DELAY_UNIT_INCH);
}

// Brings the page in line with the shared unit and link state. A unit without a field mode skips
// the first part, and the link buttons are refreshed either way.
void COutputDlg::ShowSharedDelayState()
{
    const std::optional<NumEditMode> mode = DelayFieldMode(g_DelayUnit);
    // Only a new unit rewrites the fields' texts.
    if (mode && m_editDelay[0]->GetMode() != *mode) SetDelayUnit(g_DelayUnit);
    RefreshDelayLinkButtons();
}

// Commits what the position's spin holds for the channel standing there, then moves the slider
// panel to the same value, if the position has one.
void COutputDlg::OnDelayPosition(int k)
{
    if (k < 0 || k >= kDelayPositions) return;
    CNumSpin* spin = m_spinDelay[k];
    // A position whose channel has gone elsewhere is left alone.
    const int c = ChannelOfDelaySpin(m_DelayFields, spin);
    if (c < 0) return;
    CommitChannelDelay(c);
    if (CSliderDlg* panel = SliderPanelAt(k)) panel->SetValue(spin->GetPos());
}

// Reads the delay from the channel's spin, so the spin must be up to date before the call. A
// channel without a spin commits nothing.
void COutputDlg::CommitChannelDelay(int channel)
{
    if (!m_pModel || channel < 0 || channel >= kStripCount) return;
    if (CNumSpin* spin = m_DelayFields[channel].pSpin) ::CommitChannelDelay(*m_pModel, channel, spin->GetPos());
}

// Display only: sets the spin and the panel and leaves the model alone. The channel is used as an
// index unchecked, so callers must pass a valid one.
void COutputDlg::ShowChannelDelay(int channel, int delay)
{
    CNumSpin* spin = m_DelayFields[channel].pSpin;
    if (!spin) return;
    spin->SetPos(delay);
    // The panels belong to positions, whichever type stands there.
    if (CSliderDlg* panel = SliderPanelAt(spin->ControlId() - kDelaySpin)) panel->SetValue(spin->GetPos());
}

// Steps the channel at this spin together with those linked to it. Ids 6020 to 6034 are accepted;
// 6035 would already index past the last spin.
void COutputDlg::OnDelaySpinStep(int spinId, int delta)
{
    if (!m_pModel || spinId < kDelaySpin || spinId >= kDelaySpin + kDelayPositions) return;
    CNumSpin* spin = m_spinDelay[spinId - kDelaySpin];
    const int c = ChannelOfDelaySpin(m_DelayFields, spin);
    if (c < 0) return;
    // The step is worked out in the unit the field shows, which is why the buddy's mode goes
    // along. The rule returns the channels to update with their delays.
    for (const SteppedDelay& step : StepLinkedDelays(*m_pModel, c, delta, spin->GetBuddyMode()))
        ShowChannelDelay(step.channel, step.delay);
}

// Steps one channel by itself, unlike OnDelaySpinStep. When the rule returns no delay, the
// controls keep what they show.
void COutputDlg::StepChannelDelay(int channel, int delta)
{
    if (!m_pModel || channel < 0 || channel >= kStripCount) return;
    CNumSpin* spin = m_DelayFields[channel].pSpin;
    if (!spin) return;
    if (const std::optional<int> delay = ::StepChannelDelay(*m_pModel, channel, delta, spin->GetBuddyMode()))
        ShowChannelDelay(channel, *delay);
}

void COutputDlg::OnDelaySliderChanged(int slot, int value)
{
    const int k = DelayPositionOfSliderSlot(slot);
    if (k < 0) return;
    CNumSpin* spin = m_spinDelay[k];
    const int c = ChannelOfDelaySpin(m_DelayFields, spin);
    if (c < 0) return;
    // The spin has to be set first, because CommitChannelDelay takes its value from there. The
    // panel is the source of the value and is not set again.
    spin->SetPos(value);
    CommitChannelDelay(c);
}

void COutputDlg::RefreshChannelDelays()
{
    if (!m_pModel) return;
    // Goes through the channels whether or not they have a field; ShowChannelDelay skips those
    // without a spin.
    for (int c = 0; c < kStripCount; ++c) ShowChannelDelay(c, m_pModel->GetOutput(c)->GetDelay());
}

void COutputDlg::OnDelayLink(SpeakerGroupId group)
{
    // The handler knows the group but not which toggle was clicked, so a group with several
    // toggles behaves the same from any of them.
    ToggleDelayLink(m_DelayFields, group, DelayToggles());
}

void COutputDlg::OnCenterDelayLink()
{
    OnDelayLink(SPK_GROUP_CENTER);
}

void COutputDlg::OnFrontLeftDelayLink()
{
    OnDelayLink(SPK_GROUP_FRONT_LEFT);
}

void COutputDlg::OnFrontRightDelayLink()
{
    OnDelayLink(SPK_GROUP_FRONT_RIGHT);
}

void COutputDlg::OnRearLeftDelayLink()
{
    OnDelayLink(SPK_GROUP_REAR_LEFT);
}

void COutputDlg::OnRearRightDelayLink()
{
    OnDelayLink(SPK_GROUP_REAR_RIGHT);
}

void COutputDlg::OnSubDelayLink()
{
    OnDelayLink(SPK_GROUP_SUB);
}

void COutputDlg::SetDelayFieldsLinked(SpeakerGroupId group, int bOn)
{
    ::SetDelayFieldsLinked(m_DelayFields, group, bOn != 0);
}

void COutputDlg::RefreshDelayLinkButtons()
{
    // Covers the groups together and also takes the edit fields, whereas the single refreshes
    // below update one group's look.
    RefreshDelayLinkLooks(m_DelayFields, m_editDelay, DelayToggles());
}

void COutputDlg::RefreshTypeDelayLinks()
{
    // The rebuilt table has unlinked every group, so every field takes typing again and every
    // toggle shows it, not only those of the channel's old and new groups.
    RefreshDelayLinkButtons();
}

void COutputDlg::RefreshCenterLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_CENTER, DelayToggles());
}

void COutputDlg::RefreshFrontLeftLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_FRONT_LEFT, DelayToggles());
}

void COutputDlg::RefreshFrontRightLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_FRONT_RIGHT, DelayToggles());
}

void COutputDlg::RefreshRearLeftLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_REAR_LEFT, DelayToggles());
}

void COutputDlg::RefreshRearRightLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_REAR_RIGHT, DelayToggles());
}

void COutputDlg::RefreshSubLink()
{
    RefreshDelayLinkLook(m_DelayFields, SPK_GROUP_SUB, DelayToggles());
}
