// The output page's speaker map: every typed channel at the position of its type on the car
// picture, with its delay field, spin and slider panel, the centre's paired and single places, the
// type change and the click that selects a position's channel.
#include "pages/OutputDlg.h"

#include <mutex>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/CFStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "pages/rules/DelayLinks.h"
#include "ui/ViewActions.h"

namespace {

constexpr int kCentreTweeterButton = 4601, kCentreWooferButton = 4600;
// m_CentrePlaces: the centre tweeter's paired and single place, then the centre woofer's.
constexpr int kTweeterPaired = 0, kTweeterSingle = 1, kWooferPaired = 2, kWooferSingle = 3;

}  // namespace

void COutputDlg::ConnectSpeakerMapCommands()
{
    for (CBtnPng* button : m_btnPosition)
        QObject::connect(button, &QAbstractButton::clicked, this, [this, button] { OnPositionButton(button); });
}

CBtnPng* COutputDlg::CentreTweeter() const
{
    return m_btnPosition[kCentreTweeterButton - kFirstPositionButton];
}

CBtnPng* COutputDlg::CentreWoofer() const
{
    return m_btnPosition[kCentreWooferButton - kFirstPositionButton];
}

void COutputDlg::SetUpCentrePlaces()
{
    // Paired, the two centre buttons stand one above the other, each above its own delay field;
    // alone, each keeps that spot beside its field.
    m_CentrePlaces[kTweeterPaired] = m_CentrePlaces[kTweeterSingle] = CentreTweeter()->geometry();
    m_CentrePlaces[kWooferPaired] = m_CentrePlaces[kWooferSingle] = CentreWoofer()->geometry();
}

CBtnPng* COutputDlg::PositionButton(int type) const
{
    const SpeakerPlace* place = SpeakerPlaceOfType(type);
    return place ? m_btnPosition[static_cast<size_t>(place->button - kFirstPositionButton)] : nullptr;
}

void COutputDlg::ShowPositionButton(int type, int bShow)
{
    CBtnPng* button = PositionButton(type);
    if (!button) return;
    CBtnPng* tweeter = CentreTweeter();
    CBtnPng* woofer = CentreWoofer();
    if (!bShow) {
        button->hide();
        // The centre button left alone goes to its single place.
        if (type == SPK_CENTER_TWEETER && !woofer->isHidden()) woofer->setGeometry(m_CentrePlaces[kWooferSingle]);
        if (type == SPK_CENTER_WOOFER && !tweeter->isHidden()) tweeter->setGeometry(m_CentrePlaces[kTweeterSingle]);
        return;
    }
    if (type == SPK_CENTER_TWEETER || type == SPK_CENTER_WOOFER) {
        const CBtnPng* other = type == SPK_CENTER_TWEETER ? woofer : tweeter;
        if (!other->isHidden()) {
            tweeter->setGeometry(m_CentrePlaces[kTweeterPaired]);
            woofer->setGeometry(m_CentrePlaces[kWooferPaired]);
        } else {
            button->setGeometry(m_CentrePlaces[type == SPK_CENTER_TWEETER ? kTweeterSingle : kWooferSingle]);
        }
    }
    button->show();
}

void COutputDlg::PlacePosition(int type, int bHighlighted, int channel)
{
    if (channel < 0 || channel >= kStripCount) return;
    DelayField& entry = m_DelayFields[channel];
    entry = DelayField();
    const SpeakerPlace* place = SpeakerPlaceOfType(type);
    if (!place) return;
    CBtnPng* button = PositionButton(type);
    button->SetCheck(bHighlighted);
    button->SetChannelTag(channel);
    button->SetLinkedButtons(nullptr, nullptr);
    ShowPositionButton(type, 1);
    CNumSpin* spin = m_spinDelay[static_cast<size_t>(place->delayPosition)];
    spin->SetChannelTag(channel);
    CNumEdit* field = m_editDelay[static_cast<size_t>(place->delayPosition)];
    field->ShowWindow(CNumEdit::SW_SHOW);
    CSliderDlg* panel = place->sliderSlot ? &SliderPanel(place->sliderSlot) : nullptr;
    // A slider panel works only while a channel stands at its position.
    if (panel) panel->setEnabled(true);
    entry = {field, spin, panel, button};
    // The position shows its new channel's delay, so that a step or commit starts from it.
    if (!m_pModel) return;
    spin->SetPos(m_pModel->GetOutput(channel)->GetDelay());
    if (panel) panel->SetValue(spin->GetPos());
}

void COutputDlg::RemovePosition(int type, int channel)
{
    ShowPositionButton(type, 0);
    if (type == SPK_NONE || channel < 0 || channel >= kStripCount) return;
    DelayField& entry = m_DelayFields[channel];
    if (entry.pEdit) entry.pEdit->ShowWindow(CNumEdit::SW_HIDE);
    if (entry.pSliderPanel) entry.pSliderPanel->setEnabled(false);
    entry = DelayField();
}

void COutputDlg::RemoveAllPositions()
{
    for (int c = 0; c < kStripCount; ++c) {
        const int type = g_SpeakerMap.channelType[c];
        DeselectSpeakerType(type, c);
        RemovePosition(type, c);
        PlacePosition(SPK_NONE, c == g_CurOutput, c);
    }
}

void COutputDlg::RefreshSpeakerPositions()
{
    for (CNumEdit* field : m_editDelay) {
        field->ShowWindow(CNumEdit::SW_HIDE);
        field->SetReadOnly(false);
    }
    for (CBtnPng* button : m_btnPosition) {
        button->SetCheck(false);
        button->hide();
    }
    for (int slot = 1; slot <= kStripCount; ++slot) SliderPanel(slot).setEnabled(false);
    for (int c = 0; c < kStripCount; ++c) PlacePosition(g_SpeakerMap.channelType[c], c == g_CurOutput, c);
    RefreshDelayLinkButtons();
}

void COutputDlg::HighlightPosition(int type, int bOn)
{
    if (CBtnPng* button = PositionButton(type)) button->SetCheck(bOn);
}

void COutputDlg::OnPositionButton(CBtnPng* button)
{
    const int channel = button->GetChannelTag();
    if (button->GetCheck() && channel == g_CurOutput) return;
    if (channel < 0 || channel >= kStripCount) return;
    MakeChannelCurrent(channel);
}

void COutputDlg::SetChannelType(int channel, int type)
{
    // A channel or type from outside the tables changes nothing.
    if (channel < 0 || channel >= kStripCount || type < 0 || type >= kSpeakerTypeCount) return;
    m_nOldType = g_SpeakerMap.channelType[channel];
    DeselectSpeakerType(m_nOldType, channel);
    RemovePosition(m_nOldType, channel);
    g_SpeakerMap.channelType[channel] = static_cast<uint8_t>(type);
    m_nNewType = type;
    PlacePosition(type, channel == g_CurOutput, channel);
    SelectSpeakerType(type, 0);
    m_Strips[channel]->ShowTypeText();
    {
        std::lock_guard lock(g_LinkLock);
        g_DeviceChannelTypes[channel] = static_cast<uint8_t>(type);
    }
    // The output takes the type's crossover preset; while linked the device gets both.
    if (m_pView) m_pView->SendChannelType(channel, 0);
    if (channel == g_CurOutput) RefreshCrossoverControls();
    g_SpeakerGroups.Rebuild([this] { m_picMap->hide(); });
    RefreshTypeDelayLinks();
    RedrawGraph();
}
