// The output page's commands on the whole output map: reset, load, save, lock, the left/right
// link, the link marks and the paste of one output onto another.
#include <QAbstractButton>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "controls/BitButton.h"
#include "controls/CFStatic.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/ReMap_Dlg.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageTexts.h"
#include "ui/MessageBox.h"
#include "ui/ViewActions.h"

namespace {

// Zero-initialised, so each channel gets type 0. OnResetMap applies it when the user chooses an
// empty map.
const uint8_t kNoTypes[kChannelCount] = {};
// The id by which ShowPairOnStates finds the on button inside a strip.
constexpr int kStripOnButton = 1001;

}  // namespace

void COutputDlg::ConnectMapCommands()
{
    const std::pair<CBitButton*, void (COutputDlg::*)()> commands[] = {{m_btnMapLock, &COutputDlg::OnLockMap},
                                                                       {m_btnLRLink, &COutputDlg::OnLinkLR},
                                                                       {m_btnMapReset, &COutputDlg::OnResetMap},
                                                                       {m_btnMapLoad, &COutputDlg::OnLoadMap},
                                                                       {m_btnMapSave, &COutputDlg::OnSaveMap}};
    for (const auto& [button, handler] : commands)
        QObject::connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// Returns the id of the button pressed, which callers compare with IDYES. The language flag picks
// both the text's code page and the box's language.
int COutputDlg::ShowMapMessage(const TextPair& text, int type)
{
    return ShowMessageBox(this, QString::fromUtf8(text.Text()), QString(), type, g_bChinese,
                          g_bChinese ? kCodePromptCn : kCodePromptEn);
}

// Puts a whole map in place: clears the positions, then sets type, marker, strip and model output
// channel by channel, and rebuilds the speaker groups at the end. types needs at least kStripCount
// entries, and so does crossovers unless it is null, which keeps the presets of the types.
void COutputDlg::ApplyMapTypes(const uint8_t* types, const CrossoverRecord* crossovers)
{
    RemoveAllPositions();
    for (int i = 0; i < kStripCount; ++i) {
        const int type = types[i];
        {
            // The link worker sends the channel types and stores the device's.
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            // Both tables change under one lock, so the worker cannot find one updated and the
            // other not. The lock ends before the page and model calls that follow.
            g_SpeakerMap.channelType[i] = static_cast<uint8_t>(type);
            g_DeviceChannelTypes[i] = static_cast<uint8_t>(type);
        }
        // The second argument is true just for the current output, so its marker is the one placed
        // as selected.
        PlacePosition(type, i == g_CurOutput, i);
        SelectSpeakerType(type, 0);
        m_Strips[i]->ShowTypeText();
        if (m_pModel) {
            CKTV_OutData* output = m_pModel->GetOutput(i);
            output->SetSpeakerType(type);
            // A file's crossover replaces the type's preset.
            if (crossovers) output->SetSpeakerTypeAndCrossover(type, crossovers[i]);
        }
        // Must follow the model calls above, since it loads the crossover from the output's
        // filters.
        if (i == g_CurOutput) RefreshCrossoverControls();
    }
    // Runs after the loop, because the groups depend on the types of several channels at once. The
    // delay link buttons are refreshed next, as the rebuild has changed the links they show.
    g_SpeakerGroups.Rebuild([this] { m_picMap->hide(); });
    RefreshDelayLinkButtons();
}

// Ends a reset or load: sends the types through the view, if there is one, and unlocks the map.
// Unlocking through SetMapLock also clears the links, which belonged to the old map.
void COutputDlg::FinishMapChange()
{
    if (m_pView) m_pView->SendChannelType(0, 1);
    if (g_OutputMapLocked) SetMapLock(0);
}

void COutputDlg::OnResetMap()
{
    CReMap_Dlg dialog;
    const int result = dialog.DoModal();
    if (result == CReMap_Dlg::ResultEmpty)
        ApplyMapTypes(kNoTypes, nullptr);
    else if (result == CReMap_Dlg::ResultDefault)
        ApplyMapTypes(g_DefaultSpeakerMap.channelType, nullptr);
    else
        return;
    FinishMapChange();
}

void COutputDlg::OnLoadMap()
{
    // The view reports its own errors; a refused file changes nothing.
    if (!m_pView || !m_pView->LoadOutputMapFile()) return;
    uint8_t types[kChannelCount];
    std::array<CrossoverRecord, kChannelCount> crossovers;
    {
        // The lock is held just for the copying. Local copies are needed because ApplyMapTypes
        // writes g_DeviceChannelTypes while it reads its input.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        std::copy_n(g_DeviceChannelTypes.begin(), kChannelCount, types);
        crossovers = g_OutputMapCrossovers;
    }
    ApplyMapTypes(types, crossovers.data());
    FinishMapChange();
}

void COutputDlg::OnSaveMap()
{
    if (m_pView) m_pView->SaveOutputMapFile();
}

void COutputDlg::OnLockMap()
{
    using namespace OutputPageTexts;
    if (g_OutputMapLocked) {
        if (ShowMapMessage(kAskUnlockMap, MB_YESNO) != IDYES) return;
    } else {
        if (!AnyOutputTyped()) {
            ShowMapMessage(kEmptyMapNoLock, MB_OK);
            return;
        }
        if (ShowMapMessage(kAskLockMap, MB_YESNO) != IDYES) return;
        // Checked again after the question, so a map that was emptied while the box was open is
        // not locked.
        if (!AnyOutputTyped()) {
            ShowMapMessage(kEmptyMap, MB_OK);
            return;
        }
    }
    SetMapLock(!g_OutputMapLocked);
}

void COutputDlg::SetMapLock(int bLocked)
{
    // Any nonzero value is stored as 1. The flag must be set before ApplyMapLock, which reads it
    // to choose its branch.
    g_OutputMapLocked = bLocked ? 1 : 0;
    m_btnMapLock->SetCheck(g_OutputMapLocked);
    ApplyMapLock();
}

void COutputDlg::SelectFirstTypedChannel()
{
    // The lowest typed channel wins. With none typed, the selection stays where it is.
    for (int c = 0; c < kStripCount; ++c)
        if (g_SpeakerMap.channelType[c] != SPK_NONE) {
            SelectChannel(c);
            return;
        }
}

// Locking disables the strips and keeps the selection off an untyped channel: if channel 5 is
// current but untyped and 2 and 4 are typed, 2 is selected. Unlocking enables the strips and drops
// the links.
void COutputDlg::ApplyMapLock()
{
    for (COutRoute_Dlg* strip : m_Strips) strip->EnableStrip(g_OutputMapLocked ? 0 : 1);
    if (g_OutputMapLocked) {
        if (g_SpeakerMap.channelType[g_CurOutput] == SPK_NONE) SelectFirstTypedChannel();
    } else {
        ClearOutputLinks();
    }
}

void COutputDlg::ClearOutputLinks()
{
    // The marks go first, while LinkedChannelsOf can still name the channels that carry them.
    // After the groups are reset there would be nothing left to walk.
    ClearLinkMarks(g_CurOutput);
    if (m_pModel) m_pModel->ResetLinkGroups();
    g_LRLinkActive = 0;
    SetLRLinkCheck(false);
    RedrawGraph();
}

// For use after types have changed under a lock. A map without types is unlocked; otherwise the
// selection moves away from a current channel that has lost its type.
void COutputDlg::RevalidateMapLock()
{
    if (!g_OutputMapLocked) return;
    if (!AnyOutputTyped())
        SetMapLock(0);
    else if (g_SpeakerMap.channelType[g_CurOutput] == SPK_NONE)
        SelectFirstTypedChannel();
}

// Works as a toggle. Switching on needs a mirrored pair and a confirmed dialog, and until then
// nothing has changed.
void COutputDlg::OnLinkLR()
{
    if (g_LRLinkActive) {
        ClearOutputLinks();
        return;
    }
    if (!FindMirroredPairs()) {
        ShowMapMessage(OutputPageTexts::kNoLRPair, MB_OK);
        return;
    }
    CAll_Link_Dlg dialog;
    if (dialog.DoModal() != IDOK) return;
    // The link holds only while the map is locked.
    if (!g_OutputMapLocked) SetMapLock(1);
    // Evaluated left to right: the pairs must be built before the view can apply them in the
    // chosen direction, and the page is reloaded if that succeeded.
    if (BuildLRPairs() && m_pView && m_pView->ApplyLinkPairs(dialog.m_nDirection)) RefreshPage();
    g_LRLinkActive = 1;
    SetLRLinkCheck(true);
    MarkLinkedChannels(g_CurOutput);
}

void COutputDlg::SetLRLinkCheck(bool checked)
{
    m_btnLRLink->SetCheck(checked);
}

void COutputDlg::OnToggleLRLink(int, int)
{
    OnLinkLR();
}

void COutputDlg::OnPanelLinkLR()
{
    OnLinkLR();
}

void COutputDlg::OnPanelResetMap()
{
    OnResetMap();
}

void COutputDlg::OnPasteOutput(int source, int destination)
{
    if (source < 0 || source >= kStripCount || destination < 0 || destination >= kStripCount) return;
    if (m_pView) m_pView->CopyOutputChannel(source, destination);
    RefreshPage();
}

void COutputDlg::SetLinkMarks(int channel, int bOn)
{
    // The work on marks, graph and highlight sits inside the loop, so a channel without links
    // changes nothing, even when bOn is 0.
    for (int i : LinkedChannelsOf(channel)) {
        m_Strips[i]->SetSelected(bOn);
        m_Strips[channel]->SetLinkMark(bOn);
        m_Strips[i]->SetLinkMark(bOn);
        ShowLinkMarks(bOn);
        m_pGraph->Redraw(-1);
        HighlightPosition(g_SpeakerMap.channelType[i], bOn);
    }
}

void COutputDlg::ClearLinkMarks(int channel)
{
    SetLinkMarks(channel, 0);
}

void COutputDlg::MarkLinkedChannels(int channel)
{
    SetLinkMarks(channel, 1);
}

void COutputDlg::ShowLinkMarks(int bOn)
{
    for (CBitButton* mark : m_picLinkMark) mark->setVisible(bOn != 0);
}

void COutputDlg::RefreshLinkedPolarity(int channel)
{
    for (int i : LinkedChannelsOf(channel)) m_Strips[i]->RefreshPolarity();
}

void COutputDlg::CopyOnToLinked(int channel)
{
    if (!m_pModel) return;
    for (int i : LinkedChannelsOf(channel)) {
        // The value is the page's own on state, m_bOutputOn, and not one read from the given
        // channel's output.
        m_pModel->GetOutput(i)->SetOn(m_bOutputOn);
        m_Strips[i]->RefreshOn();
    }
}

// Shows the source side's on state on the destination's strip button; the destination's output in
// the model is not written.
void COutputDlg::ShowPairOnStates(int direction)
{
    if (!m_pModel) return;
    for (const SpeakerPair& pair : g_LRPairs) {
        if (!pair.used) continue;
        // Direction 0 goes from left to right. For a pair with left 0 and right 1, strip 1 then
        // shows the state of output 0; any other direction turns this round.
        const int source = direction == 0 ? pair.leftChannel : pair.rightChannel;
        const int destination = direction == 0 ? pair.rightChannel : pair.leftChannel;
        // A pair with a channel outside the strips is skipped, because both numbers are used as
        // indexes below.
        if (source < 0 || source >= kStripCount || destination < 0 || destination >= kStripCount) continue;
        m_Strips[destination]->Button(kStripOnButton)->SetCheck(m_pModel->GetOutput(source)->GetOn() != 0);
    }
}
