/*
 * Moves scenes, names and settings between the program and the device by building frames and
 * putting them on the command queue. The batch transfers prepare the shared scene data and queue
 * their frames under one hold of g_LinkLock, while m_nBatchSeq numbers the frames and gives the
 * progress bars their range. Transfers that replace the live scene are framed by a master-off and
 * a restoring record; if the link drops in between, the owed restore is kept until a full read of
 * the live scene settles it. Replies arrive in the handlers named On...Read, which load the model
 * and refresh the pages.
 */
#include "app/PresetOps.h"

#include "dialogs/Adv_Seting.h"

#include <cstring>
#include <mutex>

#include "app/LinkServices.h"
#include "app/ViewPages.h"
#include "controls/GradientProgressCtrl.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/PendingFrame.h"
#include "link/ui/DisplayDlg.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModeFile.h"
#include "model/NameFields.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"
#include "model/Tables.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int kNameShownMax = 13;  // characters of a file name the preset name takes
constexpr int kStatusBytes = 16;
// The input and the source are the last two of the sixteen status bytes, which is why
// OnDeviceStatus drops a report of any other length.
constexpr int kStatusInput = 14;
constexpr int kStatusSource = 15;

}  // namespace

CPresetOps::CPresetOps(CKTV_Data& model, CKTVCommand& command, IViewPages& pages, CLinkServices& services)
    : m_Model(model), m_Command(command), m_Pages(pages), m_Services(services)
{
}

bool CPresetOps::Connected() const
{
    return m_Services.IsConnected();
}

void CPresetOps::ShowConnectFailed()
{
    m_Services.ShowConnectFailed();
}

// A null packet is dropped here, so callers can pass a builder's result on without testing it.
void CPresetOps::Queue(std::unique_ptr<CSendData> packet)
{
    if (packet) m_Command.AddCommand(std::move(packet));
}

// Gives the packet the next batch number and hands it to the queue. The returned pointer is not
// owned by the caller; it is there to mark the last frame while g_LinkLock still keeps the worker
// away. A null packet uses up no number, and with advance false the counter stays on the number
// just given.
CSendData* CPresetOps::QueueNumbered(std::unique_ptr<CSendData> packet, bool advance)
{
    if (!packet) return nullptr;
    CSendData* queued = packet.get();
    packet->SetInBatch(1);
    packet->SetSequence(m_nBatchSeq);
    if (advance) ++m_nBatchSeq;
    m_Command.AddCommand(std::move(packet));
    return queued;
}

// Queues the music blocks of all channels and then the output blocks, and returns the last one.
// With six channels and a counter at 0 the blocks are numbered 0 to 11; the counter then ends at
// 12 if lastAdvances is set and at 11 if not, so that the bar's upper limit equals the last
// block's number.
CSendData* CPresetOps::QueueSceneBlocks(const BlockBuilder& build, bool lastAdvances)
{
    CSendData* last = nullptr;
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
        for (int c = 0; c < kChannelCount; ++c) {
            const bool isLast = type == BLOCK_OUTPUT && c == kChannelCount - 1;
            last = QueueNumbered(build(type, c), lastAdvances || !isLast);
        }
    }
    return last;
}

void CPresetOps::QueueSystem(int subId, int bank)
{
    Queue(BuildSystemFrame(subId, bank));
}

void CPresetOps::QueueLiveBlock(int blockType, int channel)
{
    Queue(BuildBlockFrame(0, blockType, channel, true, false));
}

// Switches the master off or puts it back, and queues the device settings after the change so that
// the frame carries it. There is one saved value, so the pairs must not nest: with the master at
// 1, a second mute would save 0 and both restores would then write 0. Helpers called between a
// mute and its restore therefore queue neither.
void CPresetOps::QueueMaster(int bRestore, MasterRole role)
{
    if (bRestore) {
        g_DeviceSettings[kDevMasterOn] = m_nSavedMasterOn;
    } else {
        m_nSavedMasterOn = g_DeviceSettings[kDevMasterOn];
        g_DeviceSettings[kDevMasterOn] = 0;
    }
    std::unique_ptr<CSendData> packet = BuildSystemFrame(SYS_DEVICE_SETTINGS, 0);
    if (packet) packet->SetMasterRole(role);
    Queue(std::move(packet));
}

void CPresetOps::MuteForTransfer(int bRestore)
{
    QueueMaster(bRestore, MasterRole::None);
}

// Must run before the live scene is overwritten, since this copy is what LiveBlocksAsLeft later
// compares with.
void CPresetOps::KeepDeviceScene()
{
    Lock lock(g_LinkLock);
    m_Watched.before = g_LiveScene;
}

// Starts a mute that can be made good after a link loss. A new transfer cancels any older owed
// restore, and the master's value is recorded before QueueMaster sets it to 0.
void CPresetOps::BeginWatchedMute()
{
    m_OwedRestore.reset();
    m_Watched.masterOn = g_DeviceSettings[kDevMasterOn];
    QueueMaster(0, MasterRole::Off);
}

// Looks through the unsent frames to decide whether the device was left muted. A queue of block,
// block, restore means the mute went out and its restore did not, so the restore is owed. If the
// master-off frame still waits behind the head, the device never got it and nothing is owed.
void CPresetOps::NoteLinkDown()
{
    Lock lock(g_LinkLock);
    const CKTVCommand& command = m_Command;
    bool offUnsent = false, restoreUnsent = false;
    // The head was on its way: the device may have taken it.
    for (int i = 0; i < command.GetCommandCount(); ++i) {
        const MasterRole role = command.GetCommandAt(i)->GetMasterRole();
        offUnsent = offUnsent || (role == MasterRole::Off && i > 0);
        restoreUnsent = restoreUnsent || role == MasterRole::Restore;
    }
    // A restore owed from an earlier loss stays owed until a full read settles it.
    if (!restoreUnsent || offUnsent) return;
    // The live scene is copied as it stands now, to recognise on the next full read the blocks the
    // device had already taken.
    m_OwedRestore = OwedRestore{m_Watched, g_LiveScene};
}

namespace {

// Each music and output block of the live scene is what the device held before the transfer or
// what the transfer left in the program.
bool LiveBlocksAsLeft(const SceneImage& before, const SceneImage& sent)
{
    auto blockIs = [](const SceneImage& scene, size_t offset, size_t size) {
        return std::memcmp(g_LiveScene.data() + offset, scene.data() + offset, size) == 0;
    };
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
        for (int c = 0; c < kChannelCount; ++c) {
            size_t offset = 0, size = 0;
            SceneBlockSpan(type, c, &offset, &size);
            // Tested block by block because a broken transfer can leave some blocks new and others
            // old; a block that matches neither scene means the device was changed in some other
            // way.
            if (!blockIs(sent, offset, size) && !blockIs(before, offset, size)) return false;
        }
    }
    return true;
}

}  // namespace

// Puts the master back on after a link loss, but only if the device still shows the state the
// broken transfer left. The debt is cleared before the tests, so one full read ends it whatever
// they decide.
void CPresetOps::SettleOwedRestore()
{
    if (!m_OwedRestore) return;
    const OwedRestore owed = std::move(*m_OwedRestore);
    m_OwedRestore.reset();
    // Nothing is to be put back if the master was already off before the transfer, or if the
    // device reports it on now.
    if (owed.transfer.masterOn == 0 || g_DeviceSettings[kDevMasterOn] != 0) return;
    if (!LiveBlocksAsLeft(owed.transfer.before, owed.sent)) return;
    g_DeviceSettings[kDevMasterOn] = owed.transfer.masterOn;
    QueueSystem(SYS_DEVICE_SETTINGS, 0);
}

// Call it after the blocks have been numbered, because the range comes from m_nBatchSeq. Either
// bar may be absent.
void CPresetOps::InitTransferProgress()
{
    for (CGradientProgressCtrl* bar : {m_Pages.Progress(), g_pProgressBar}) {
        if (!bar) continue;
        bar->SetRange(0, m_nBatchSeq);
        bar->SetPos(0);
    }
    g_bTransferActive = 1;
}

void CPresetOps::ShowProgress(int bOverDialog)
{
    if (g_pProgressDlg) g_pProgressDlg->ShowProgress(bOverDialog);
}

// A nonzero fromModel stores the model's scene into the bank and the live image; zero transfers
// the live scene as it already stands, with the master muted. In a store the two names and the
// bank record take numbers 0 to 2 and twelve blocks take 3 to 14, so the bar runs to 14. In a
// transfer the name takes 0 and the blocks 1 to 12.
void CPresetOps::SendPreset(int bank, int fromModel)
{
    if (!Connected()) {
        // Only a numbered bank reports the missing connection; bank 0 is also sent after a file
        // load, which works offline.
        if (bank > 0) ShowConnectFailed();
        return;
    }
    SceneImage* stored = SceneOfBank(bank);
    if (!stored) return;
    {
        // One hold from the names to the frames: the change scan sees the store whole.
        Lock lock(g_LinkLock);
        m_nBatchSeq = 0;
        if (!fromModel) {
            BeginWatchedMute();
        } else if (bank > 0) {
            m_Model.TakeLiveSceneIntoStore(*stored);
            // The live scene takes over the bank's name, because the live name is sent right after
            // the bank's.
            std::memcpy(g_LiveScene.data() + kSceneNameOffset, stored->data() + kSceneNameOffset, kSceneNameSize);
        } else {
            m_Model.WriteLiveImage();
        }
        g_CurrentBank = static_cast<uint8_t>(bank);
        QueueNumbered(BuildSystemFrame(SYS_NAME, bank));
        if (fromModel) {
            QueueNumbered(BuildSystemFrame(SYS_NAME, 0));
            QueueNumbered(BuildSystemFrame(SYS_BANK, 0));
        }
        // A store sends the bank's scene as just taken, a transfer the live one.
        CSendData* last = QueueSceneBlocks(
            [bank, fromModel](int type, int c) { return BuildBlockFrame(bank, type, c, !fromModel, false); }, false);
        // Marked before the lock is released, so the worker cannot send the frame without its
        // mark.
        if (last) last->SetLastOfWrite(1);
        if (!fromModel) QueueMaster(1, MasterRole::Restore);
        g_bChangeSent = 0;
        InitTransferProgress();
    }
    // Shown after the lock is released, so that the worker can start on the queue while the dialog
    // opens.
    ShowProgress(1);
}

// Sends the channel types, the live scene and then each bank with its name. With six channels the
// live scene takes 12 numbers and each bank 13, one for the name and twelve for the blocks. Only
// the last block of the last bank is marked as the end of the write.
void CPresetOps::SendAllPresets()
{
    if (!Connected()) return;
    {
        Lock lock(g_LinkLock);
        m_nBatchSeq = 0;
        BeginWatchedMute();
        QueueSystem(SYS_CHANNEL_TYPES, 0);
        QueueSceneBlocks([](int type, int c) { return BuildBlockFrame(0, type, c, true, false); }, true);
        CSendData* last = nullptr;
        for (int bank = 1; bank <= kBankCount; ++bank) {
            QueueNumbered(BuildSystemFrame(SYS_NAME, bank));
            last =
                QueueSceneBlocks([bank](int type, int c) { return BuildBlockFrame(bank, type, c, false, true); }, true);
        }
        if (last) last->SetLastOfWrite(1);
        // The restored master goes out with the device settings after the batch.
        QueueSystem(SYS_INPUT_SETTINGS, 0);
        QueueMaster(1, MasterRole::Restore);
        g_bChangeSent = 0;
        InitTransferProgress();
    }
    ShowProgress(1);
}

// Asks the device for a bank's blocks; the data arrives later and is taken up in OnOutputsRead.
// Bank 0 just reads the live scene, so it needs no mute, no name change and no kept scene.
void CPresetOps::ReadPreset(int bank, int)
{
    g_bOnline = 0;  // nothing is marked until the data is back
    if (!Connected()) {
        ShowConnectFailed();
        return;
    }
    SceneImage* recalled = SceneOfBank(bank);
    if (!recalled) return;
    {
        // One hold from the name to the requests: the change scan sees the recall whole.
        Lock lock(g_LinkLock);
        if (bank > 0) {
            // The name comes from the program's own copy of the bank, so it is in the live scene
            // before the device has answered.
            std::memcpy(g_LiveScene.data() + kSceneNameOffset, recalled->data() + kSceneNameOffset, kSceneNameSize);
            m_Model.DropSceneEdits();
        }
        g_bChangeSent = 0;
        g_CurrentBank = static_cast<uint8_t>(bank);
        // The live read after connecting continues the numbering of the state requests.
        if (bank > 0) {
            m_nBatchSeq = 0;
            // Kept before any reply can change the live scene. The name has already been replaced,
            // but that does not disturb the later comparison, which covers only the music and
            // output blocks.
            KeepDeviceScene();
            BeginWatchedMute();
        }
        CSendData* last =
            QueueSceneBlocks([bank](int type, int c) { return BuildRequestFrame(bank, type, c, true, true); }, false);
        if (last) last->SetLastOfRead(1);
        InitTransferProgress();
        if (bank > 0) {
            // Queued after the bar's range was taken, so this frame does not lengthen the bar.
            QueueNumbered(BuildSystemFrame(SYS_NAME, 0));
            QueueMaster(1, MasterRole::Restore);
        }
        g_bChangeSent = 0;
    }
    ShowProgress(bank > 0 ? 1 : 0);
}

// Returns true once the requests are queued, not when the data is there. The file is chosen first,
// so a cancel queues nothing, and it is written in OnAllPresetsRead.
bool CPresetOps::ReadAllPresets()
{
    if (!Connected()) {
        ShowConnectFailed();
        return false;
    }
    if (!m_Pages.ChooseAllPresetsFile()) return false;
    {
        Lock lock(g_LinkLock);
        m_nBatchSeq = 0;
        CSendData* last = nullptr;
        for (int bank = 1; bank <= kBankCount; ++bank)
            last = QueueSceneBlocks([bank](int type, int c) { return BuildRequestFrame(bank, type, c, false, true); },
                                    true);
        if (last) last->SetLastOfRead(1);
        InitTransferProgress();
    }
    ShowProgress(1);
    return true;
}

// The short form asks only for the mode and the version, in unnumbered frames, and sets the flag
// that a mode reply is awaited before either request is queued. The full form asks for each bank's
// name and then for the state tables, all numbered.
void CPresetOps::RequestDeviceState(int bFull)
{
    Lock lock(g_LinkLock);
    if (!bFull) {
        g_bAwaitModeReply = 1;
        Queue(BuildSystemRequestFrame(SYS_DEVICE_MODE, 0));
        Queue(BuildSystemRequestFrame(SYS_VERSION, 0));
        return;
    }
    for (int bank = 1; bank <= kBankCount; ++bank) QueueNumbered(BuildSystemRequestFrame(SYS_NAME, bank));
    // The loop stops one short, so the last entry of g_StateRequestOrder is not requested here.
    for (int k = 0; k < kStateRequestCount - 1; ++k) QueueNumbered(BuildSystemRequestFrame(g_StateRequestOrder[k], 0));
}

void CPresetOps::SendSystemRecord(int subId, int bank)
{
    if (!Connected()) return;
    {
        Lock lock(g_LinkLock);
        std::unique_ptr<CSendData> packet = BuildSystemFrame(subId, bank);
        if (!packet) return;
        const bool factoryReset = subId == SYS_WIFI_DEFAULTS;
        // Marked before the worker can see it.
        if (factoryReset) packet->SetLongOperation(1);
        Queue(std::move(packet));
        if (!factoryReset) return;
        // Set under the same hold as the queueing, so the worker cannot handle the reset before
        // the transfer counts as active. The dialog follows outside the lock.
        g_bTransferActive = 1;
    }
    if (g_pProgressDlg) {
        g_pProgressDlg->BeginFactoryReset();
        g_pProgressDlg->ShowProgress(1);
    }
}

// For a single channel the model takes the new speaker type even when offline, and only the
// sending needs a connection. With all set the types are sent as they stand, and the outputs'
// types in the model are not touched. In both forms the type table goes out before the crossovers,
// inside one mute.
void CPresetOps::SendChannelType(int channel, int all)
{
    Lock lock(g_LinkLock);
    CKTV_Data& data = m_Model;
    if (!all) {
        CKTV_OutData* output = data.GetOutput(channel);
        if (!output) return;
        output->SetSpeakerType(g_SpeakerMap.channelType[channel]);
        if (!Connected()) return;
        MuteForTransfer(0);
        QueueSystem(SYS_CHANNEL_TYPES, 0);
        if (auto pending = output->WriteCrossoverNow()) Queue(BuildPendingFrame(*pending));
        MuteForTransfer(1);
        return;
    }
    if (!Connected()) return;
    MuteForTransfer(0);
    QueueSystem(SYS_CHANNEL_TYPES, 0);
    for (int c = 0; c < kChannelCount; ++c)
        if (auto pending = data.GetOutput(c)->WriteCrossoverNow()) Queue(BuildPendingFrame(*pending));
    MuteForTransfer(1);
}

// The bank's name is queued first; g_CurrentBank is then set to 0, the value that LiveSceneCurrent
// tests for, before the bank record is built.
void CPresetOps::SendBankSelect(int bank)
{
    if (!Connected() || !SceneOfBank(bank)) return;
    Lock lock(g_LinkLock);
    QueueSystem(SYS_NAME, bank);
    g_CurrentBank = 0;
    QueueSystem(SYS_BANK, 0);
}

namespace {

// A channel's block again, framed by its basic record with the channel off and then as it was,
// so the device takes the block while the channel is silent.
template <typename Channel, typename QueueFn, typename BlockFn>
void ResendChannel(Channel& channel, QueueFn queue, BlockFn queueBlock)
{
    // The state is saved because the model itself is switched off for the first record. A channel
    // that was already off gets two records that both say off and so stays silent.
    const int on = channel.GetOn();
    channel.SetOn(0);
    channel.SetBasicChanged(0);
    if (auto pending = channel.WriteBasic(1)) queue(*pending);
    // The image is written while the model still has the channel off, so the block agrees with the
    // record sent before it; the last record brings the old state back.
    channel.WriteImage();
    queueBlock();
    channel.SetOn(on);
    channel.SetBasicChanged(0);
    if (auto pending = channel.WriteBasic(1)) queue(*pending);
}

}  // namespace

void CPresetOps::ResendInputChannel(int channel)
{
    if (!Connected()) return;
    CMusic_InData* music = m_Model.GetMusic(channel);
    if (!music) return;
    Lock lock(g_LinkLock);
    MuteForTransfer(0);
    ResendChannel(
        *music, [this](const PendingSend& p) { Queue(BuildPendingFrame(p)); },
        [this, channel] { QueueLiveBlock(BLOCK_MUSIC, channel); });
    MuteForTransfer(1);
}

// Unlike the input side this queues no master mute; the output's own off and on records are the
// only bracket around the block.
void CPresetOps::ResendOutputChannel(int channel)
{
    if (!Connected()) return;
    CKTV_OutData* output = m_Model.GetOutput(channel);
    if (!output) return;
    Lock lock(g_LinkLock);
    ResendChannel(
        *output, [this](const PendingSend& p) { Queue(BuildPendingFrame(p)); },
        [this, channel] { QueueLiveBlock(BLOCK_OUTPUT, channel); });
}

// Copies one output onto another and queues the result. It takes no lock and queues no mute,
// because ApplyLinkPairs calls it for several pairs inside a single mute. Offline the model is
// still changed.
void CPresetOps::CopyLinkedChannel(int from, int to)
{
    CKTV_OutData* source = m_Model.GetOutput(from);
    CKTV_OutData* target = m_Model.GetOutput(to);
    if (!source || !target) return;
    target->CopyChannelFrom(*source);
    if (!Connected()) return;
    target->WriteImage();
    QueueLiveBlock(BLOCK_OUTPUT, to);
}

void CPresetOps::CopyOutputChannel(int from, int to)
{
    CKTV_OutData* source = m_Model.GetOutput(from);
    CKTV_OutData* target = m_Model.GetOutput(to);
    if (!source || !target) return;
    target->CopyChannelFrom(*source);
    // The source may have crossover values that are not allowed for a tweeter, so the copy is
    // corrected by the target's own type. This comes before WriteImage, so the queued block holds
    // the corrected values.
    if (IsTweeterType(g_SpeakerMap.channelType[to])) {
        CFilter* highPass = target->GetHighPass();
        CFilter* lowPass = target->GetLowPass();
        int hpf = highPass->GetFrequency(), lpf = lowPass->GetFrequency(), slope = highPass->GetSlope();
        CorrectTweeterCrossover(&hpf, &lpf, &slope);
        // Only values that the correction changed are set again.
        if (hpf != highPass->GetFrequency()) highPass->SetFrequency(hpf, false);
        if (lpf != lowPass->GetFrequency()) lowPass->SetFrequency(lpf, false);
        if (slope != highPass->GetSlope()) highPass->SetSlope(slope, false);
    }
    if (!Connected()) return;
    Lock lock(g_LinkLock);
    MuteForTransfer(0);
    target->WriteImage();
    QueueLiveBlock(BLOCK_OUTPUT, to);
    MuteForTransfer(1);
}

// Links the used speaker pairs and copies one side onto the other: left to right for direction 0,
// otherwise right to left. For a pair with left 0 and right 1, direction 0 writes 0 into
// g_LinkGroups[1] and makes channel 1 a copy of channel 0. The result is true if the current
// output was overwritten, which tells the caller that its values have changed.
bool CPresetOps::ApplyLinkPairs(int direction)
{
    bool currentWasTarget = false;
    Lock lock(g_LinkLock);
    MuteForTransfer(0);
    for (const SpeakerPair& pair : g_LRPairs) {
        if (!pair.used) continue;
        const int from = direction == 0 ? pair.leftChannel : pair.rightChannel;
        const int to = direction == 0 ? pair.rightChannel : pair.leftChannel;
        // A pair can lack a valid channel on one side; it is skipped, since the numbers index
        // g_LinkGroups.
        if (from < 0 || from >= kChannelCount || to < 0 || to >= kChannelCount) continue;
        g_LinkGroups[to] = from;
        CopyLinkedChannel(from, to);
        if (to == g_CurOutput) currentWasTarget = true;
    }
    MuteForTransfer(1);
    return currentWasTarget;
}

// Sets the bands back to their default frequencies in the model and, when connected, queues the
// whole output block. ResetLinkedOutputEq supplies the lock and the mute around a group of these
// calls.
void CPresetOps::ResetOutputChannelEq(int channel)
{
    CKTV_OutData* output = m_Model.GetOutput(channel);
    if (!output) return;
    for (int i = 0; i < CKTV_OutData::kBandCount; ++i) output->GetBand(i)->ResetBand(g_OutputBandFreqs[i]);
    if (!Connected()) return;
    output->WriteImage();
    QueueLiveBlock(BLOCK_OUTPUT, channel);
}

void CPresetOps::ResetLinkedOutputEq()
{
    {
        Lock lock(g_LinkLock);
        MuteForTransfer(0);
        const int current = g_CurOutput;
        if (current >= 0 && current < kChannelCount) {
            ResetOutputChannelEq(current);
            for (int c : LinkedChannelsOf(current)) ResetOutputChannelEq(c);
        }
        MuteForTransfer(1);
    }
    // The page is reloaded once, after the current output and its linked ones are all reset and
    // the lock is free.
    m_Pages.ReloadOutputEq();
}

void CPresetOps::ResetInputEq(int channel)
{
    CMusic_InData* music = m_Model.GetMusic(channel);
    if (!music) return;
    {
        Lock lock(g_LinkLock);
        // The first kBand15FreqCount bands take their frequencies from g_Band15Freqs; later bands
        // use g_OutputBandFreqs at the same index, not counted from zero again.
        for (int i = 0; i < CMusic_InData::kBandCount; ++i)
            music->GetBand(i)->ResetBand(i < kBand15FreqCount ? g_Band15Freqs[i] : g_OutputBandFreqs[i]);
        if (Connected()) {
            MuteForTransfer(0);
            music->WriteImage();
            QueueLiveBlock(BLOCK_MUSIC, channel);
            MuteForTransfer(1);
        }
    }
    m_Pages.ReloadInputEq();
}

// Offline the mark becomes 0 whatever is passed, so a change made without a connection is not left
// waiting, and an earlier mark is cleared.
void CPresetOps::MarkDeviceSettingsChanged(int bChanged)
{
    g_bDeviceSettingsPending = bChanged && Connected() ? 1 : 0;
}

void CPresetOps::MarkInputSettingsChanged(int bChanged)
{
    g_bInputSettingsPending = bChanged && Connected() ? 1 : 0;
}

// With bSend 0 only the button changes, which suits callers that have just loaded the settings and
// must not send them back.
void CPresetOps::SelectInput(int input, int bSend)
{
    m_Pages.CheckInputButton(input);
    if (!bSend) return;
    // SendSystemRecord takes the same lock again below; this works because the mutex is recursive.
    Lock lock(g_LinkLock);
    g_InputSettings[kInputSelected] = static_cast<uint8_t>(input);
    // If the flag is set it is cleared and sent first, so the device gets that change ahead of the
    // new input.
    if (g_DeviceSettings[kDevAltInputLook]) {
        g_DeviceSettings[kDevAltInputLook] = 0;
        SendSystemRecord(SYS_DEVICE_SETTINGS, 0);
    }
    SendSystemRecord(SYS_INPUT_SETTINGS, 0);
}

namespace {

// The reply dispatch writes the mode table under the lock, so the buttons read and write it so too.
int CurrentMode()
{
    Lock lock(g_LinkLock);
    return g_ModeTable[kModeCurrent];
}

void SetCurrentMode(int mode)
{
    Lock lock(g_LinkLock);
    g_ModeTable[kModeCurrent] = static_cast<uint8_t>(mode);
}

}  // namespace

void CPresetOps::OnModeButton(int mode)
{
    if (mode == CurrentMode()) return;
    SetModeButtons(mode, 1);
    SendSystemRecord(SYS_MODE_TABLE, 0);
}

// Switches off the button of the mode now stored, and with bSet also stores the new mode. The
// order matters: once the new mode is stored, the old button could no longer be found. The new
// button is not switched on here; SelectMode does that itself.
void CPresetOps::SetModeButtons(int mode, int bSet)
{
    const int current = CurrentMode();
    if (bSet && mode == current) return;
    m_Pages.SetModeButtonOn(current, false);
    if (bSet) SetCurrentMode(mode);
}

// Unlike OnModeButton it does not stop when the mode is already current, so the button is set and
// the table sent again.
void CPresetOps::SelectMode(int mode)
{
    m_Pages.SetModeButtonOn(CurrentMode(), false);
    SetCurrentMode(mode);
    m_Pages.SetModeButtonOn(mode, true);
    SendSystemRecord(SYS_MODE_TABLE, 0);
}

QString CPresetOps::LiveName() const
{
    Lock lock(g_LinkLock);
    // Device names are bytes: shown as Latin-1.
    return QString::fromLatin1(BufferToString(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize));
}

// The fixed custom name in the scene is replaced by its text in the program's language for display
// only; the bytes in the scene stay the same.
QString CPresetOps::ShownLiveName() const
{
    const QString name = LiveName();
    return name == QLatin1String(g_CustomName) ? QString::fromUtf8(kCustomNameText.Text()) : name;
}

// Makes two names from one: the device name keeps only ASCII characters, while the box keeps the
// others too. "Ünit" is shown in full but stored as "nit", and a name with no ASCII character at
// all is stored as g_CustomName.
void CPresetOps::SetPresetName(const QString& name)
{
    const int n = std::min<int>(name.size(), kNameShownMax);
    std::string deviceName;
    QString shown;
    // For "ABCDEFGHIJKLMNOP" n is 13: the device name collects A to M, while the box stops at L
    // because the twelfth character is ASCII.
    for (int i = 0; i < n; ++i) {
        const QChar c = name.at(i);
        if (c.unicode() < 0x80) deviceName += static_cast<char>(c.unicode());
        // A cut name keeps room for the box: the thirteenth character goes after a single-byte twelfth.
        if (!(n == kNameShownMax && i == kNameShownMax - 1 && name.at(kNameShownMax - 2).unicode() < 0x80)) shown += c;
    }
    m_Pages.ShowNameBox(shown, true);
    {
        Lock lock(g_LinkLock);
        StringToBuffer(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize,
                       deviceName.empty() ? std::string(g_CustomName) : deviceName);
        g_LastPresetName = shown.toStdString();
    }
    // Set after the new name is in the live scene, so whoever acts on the mark finds the complete
    // name.
    g_bNameChanged = 1;
}

intptr_t CPresetOps::OnPresetEdited(uintptr_t, intptr_t)
{
    // Posted before a store, a recall or a typed name named the live scene again.
    if (LiveName() != QLatin1String(g_CustomName)) return 0;
    m_Pages.ShowNameBox(QString::fromUtf8(kCustomNameText.Text()), false);
    g_bNameChanged = 1;
    return 0;
}

void CPresetOps::ShowPresetName(int bSendName)
{
    m_Pages.ShowNameBox(LiveName(), true);
    // Passing 0 also clears a mark set earlier, so a name still waiting under it is no longer
    // flagged.
    g_bNameChanged = bSendName;
}

void CPresetOps::RefreshPresetName()
{
    // The translated custom name is used only while bank 0 is current; for a numbered bank the
    // name is shown as stored.
    m_Pages.ShowNameBox(LiveSceneCurrent() ? ShownLiveName() : LiveName(), false);
}

void CPresetOps::RefreshAdvancedDialog()
{
    if (g_pAdvSetingDlg) g_pAdvSetingDlg->RefreshFromGlobals();
}

void CPresetOps::UpdateAdvancedSourceButton()
{
    if (g_pAdvSetingDlg) g_pAdvSetingDlg->UpdateSourceButton();
}

int CPresetOps::SelectedInput()
{
    Lock lock(g_LinkLock);
    return g_InputSettings[kInputSelected];
}

bool CPresetOps::LiveSceneCurrent()
{
    Lock lock(g_LinkLock);
    return g_CurrentBank == 0;
}

void CPresetOps::ShowLoadedPresetName()
{
    m_Pages.ShowNameBox(ShownLiveName(), false);
    g_bNameChanged = 1;
}

// Ends the read started by ReadPreset: wParam is the bank, and a number without a scene is
// ignored. Scenes and model are brought into line under the lock, and the pages follow after it is
// released.
intptr_t CPresetOps::OnOutputsRead(uintptr_t wParam, intptr_t)
{
    const int bank = static_cast<int>(wParam);
    if (!SceneOfBank(bank)) return 0;
    {
        Lock lock(g_LinkLock);
        // Corrected before the model loads the scene, so the model does not pick up tweeter values
        // that are out of bounds.
        EnforceTweeterCrossover();
        m_Model.LoadFromScene(g_LiveScene, bank);
        g_bChangeSent = 0;
        // Compared as corrected: the scene the transfer left went through the same corrections.
        if (bank == 0) SettleOwedRestore();
    }
    m_Pages.ClearOutputLinks();
    RefreshPages();
    RefreshPresetName();
    // Set only after the pages show the new data; ReadPreset had cleared it when the read began.
    g_bOnline = 1;
    g_bTransferActive = 0;
    RefreshAdvancedDialog();
    g_ChannelClipboard.Clear();
    return 0;
}

intptr_t CPresetOps::OnAllPresetsRead(uintptr_t, intptr_t)
{
    m_Pages.SaveAllPresetsFile();
    // The transfer counts as active until the file has been dealt with.
    g_bTransferActive = 0;
    return 0;
}

// Copies the device's channel types into the speaker map and removes duplicates. True means some
// were removed and the device table was corrected to match, so the device itself still has the old
// types until the caller sends them.
bool CPresetOps::TakeDeviceChannelTypes()
{
    Lock lock(g_LinkLock);
    ResetSpeakerStates();
    for (int c = 0; c < kChannelCount; ++c) g_SpeakerMap.channelType[c] = g_DeviceChannelTypes[c];
    if (!ClearDuplicateTypes()) return false;
    for (int c = 0; c < kChannelCount; ++c) g_DeviceChannelTypes[c] = g_SpeakerMap.channelType[c];
    return true;
}

void CPresetOps::UnlockOutputMap()
{
    if (!g_OutputMapLocked) return;
    // Cleared before ApplyMapLock, so the page sees the unlocked state; a map that is not locked
    // causes no page update.
    g_OutputMapLocked = 0;
    m_Pages.ApplyMapLock();
}

intptr_t CPresetOps::OnSystemTablesRead(uintptr_t, intptr_t)
{
    // The worker waits inside the sent message with g_LinkLock released; nothing here opens a window.
    Lock lock(g_LinkLock);
    g_DeviceSettings[kDevAltInputLook] = 0;
    // The types go back to the device only if duplicates were removed; otherwise it already has
    // them.
    if (TakeDeviceChannelTypes()) SendSystemRecord(SYS_CHANNEL_TYPES, 0);
    ApplyChannelTypes();
    RecalcSpeakerStates();
    UnlockOutputMap();
    g_CurInput = g_InputSettings[kInputSelected];
    g_InputMode = g_InputSettings[kInputMode];
    // Called with 0 because this input came from the device and needs no reply.
    SelectInput(g_InputSettings[kInputSelected], 0);
    QueueSystem(SYS_NAME, 0);
    return 0;
}

intptr_t CPresetOps::OnDeviceStatus(uintptr_t, intptr_t lParam)
{
    // Cleared ahead of the early returns, so no path leaves the flag set.
    g_bDeviceStatusQueued = 0;
    if (!Connected()) return 0;
    if (g_CurrentPage == 2) m_Pages.UpdateLevelLamps();
    int input = 0, source = 0;
    {
        Lock lock(g_LinkLock);
        input = g_DeviceStatus[kStatusInput];
        source = g_DeviceStatus[kStatusSource];
        // Six music inputs: a report of any other input changes nothing, nor one read before the
        // device took the program's own choice.
        if (lParam != kStatusBytes || g_bStatusInputStale || input == g_CurInput || input < 0 || input >= kChannelCount)
            return 0;
        g_DeviceSettings[kDevAltInputLook] = 0;
        // The reported source is stored first; the table row is then chosen by the reported input,
        // and the source is set within that row.
        g_InputSettings[kInputSource] = static_cast<uint8_t>(source);
        g_InputSources.SelectRow(input, g_InputSettings[kInputMode]);
        g_InputSources.SetCurrentFromSetting(source);
    }
    UpdateAdvancedSourceButton();
    m_Pages.ShowDeviceInput(source, input);
    return 0;
}

intptr_t CPresetOps::OnEffectRead(uintptr_t, intptr_t)
{
    Lock lock(g_LinkLock);
    m_Model.GetEffect().LoadFromDeviceBlock(g_LiveScene.data() + kEffectBlockOffset);
    return 0;
}

void CPresetOps::RefreshPages()
{
    // The groups are rebuilt first, so the pages are refreshed against the current speaker types.
    g_SpeakerGroups.Rebuild();
    m_Pages.RefreshPages();
}

// Keeps the crossovers of the outputs, unlike the single-channel form of SendChannelType, because
// types taken from the device or a file come with crossover values of their own.
void CPresetOps::ApplyChannelTypes()
{
    Lock lock(g_LinkLock);
    for (int c = 0; c < kChannelCount; ++c)
        m_Model.GetOutput(c)->SetSpeakerTypeKeepCrossover(g_SpeakerMap.channelType[c]);
}

// The result of the duplicate check is not used here, so a caller that needs the device corrected
// must send the types itself, as SendAllPresets does after a file load.
void CPresetOps::RestoreChannelTypes(int bKeepMapLock)
{
    TakeDeviceChannelTypes();
    RecalcSpeakerStates();
    if (!bKeepMapLock) UnlockOutputMap();
}
