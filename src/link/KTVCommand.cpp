/*
 * Turns the bytes coming from the device into whole frames and settles each one against the packet
 * at the head of the send queue. The HID, network and serial entries all feed ParseReplyBytes,
 * which hunts for a frame start, collects the frame and hands it to CmdCallback to be checked and
 * acted on. Parser state survives between calls, so a frame may arrive in pieces. Data replies go
 * into the shared scene and system tables, except during a device check, when they are gathered
 * apart and compared with what was known.
 */
#include "link/KTVCommand.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "link/Frames.h"
#include "link/LinkNotify.h"
#include "link/LinkProgress.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"
#include "model/KTV_Data.h"

namespace {

// The collected frame starts at the 0xEE start mark, three bytes into the frame as sent.
constexpr int kRxStart = 3;
// The parser does not store the three preamble bytes, so each position is the one in the sent
// frame less 3.
constexpr int kRxCommand = kFrameCommand - kRxStart;
constexpr int kRxBank = kFrameBank - kRxStart;
constexpr int kRxBlockType = kFrameBlockType - kRxStart;
constexpr int kRxChannel = kFrameChannel - kRxStart;
constexpr int kRxMark = kFrameRecord - kRxStart;
constexpr int kRxLength = kFrameLength - kRxStart;
constexpr int kRxData = kFrameHeaderSize - kRxStart;
constexpr int kRxOverhead = kFrameOverhead - kRxStart;

constexpr uint8_t kPreambleByte = 0x72;
constexpr uint8_t kStartMark = 0xEE;
constexpr int kPreambleLength = 3;
constexpr int kNameBytesTaken = 13;  // of the 15 name bytes; 13 and 14 become 0
constexpr int kVersionTextSize = 11;
constexpr int kMaxSpeakerType = 24;
constexpr intptr_t kFirmwareDoneCode = 57;

void Post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // Without a receiver the message is dropped.
    if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->PostLinkMessage(message, wParam, lParam);
}

// The most data bytes a system reply may carry: the size of the record it goes into.
int SystemRecordLimit(int subId)
{
    // ReplyInRange refuses anything longer, and DispatchSystem relies on that when it copies a
    // status reply by its own length.
    switch (subId) {
    case SYS_NAME: return static_cast<int>(kSceneNameSize);
    case SYS_STATUS: return kDeviceStatusCount;
    case SYS_VERSION: return kDeviceVersionSize;
    case SYS_BANK:
    case SYS_DEVICE_MODE: return 1;
    case SYS_MODE_TABLE: return static_cast<int>(kModeTableSize);
    default: return static_cast<int>(kSystemRecordSize);
    }
}

}  // namespace

CKTVCommand::CKTVCommand()
{
    for (int i = 0; i < kValueTableSize; ++i) m_ValueTable[i] = static_cast<uint16_t>(i + 1);
}

int CKTVCommand::GetValueTableEntry(int i) const
{
    // An index outside the table gives 0; entry 0 itself holds 1.
    return i >= 0 && i < kValueTableSize ? m_ValueTable[i] : 0;
}

void CKTVCommand::AddCommand(std::unique_ptr<CSendData> packet)
{
    m_Queue.Append(std::move(packet));
}

void CKTVCommand::PopCommand()
{
    if (!m_Queue.Head()) return;
    m_Queue.RemoveHead();
    // Check requests stand at the front of the queue, so while a check runs each packet popped is
    // one of them.
    if (m_nCheckLeft > 0) --m_nCheckLeft;
    // Cleared so that it cannot go on pointing at a packet that has left the queue.
    g_pCurrentPacket = nullptr;
    ResetSerialReplyState();
}

void CKTVCommand::ClearCommands()
{
    m_Queue.Clear();
    m_nCheckLeft = 0;
    m_bCheckRunning = false;
    m_Known.Forget();  // a new link reads the device whole
    ResetParser();
    m_nToldStatusLength = -1;  // a new link tells its first status whatever it is
}

bool CKTVCommand::InputSettingsOnTheirWay() const
{
    if (g_bInputSettingsPending) return true;
    for (size_t i = 0; i < m_Queue.Count(); ++i) {
        const CSendData* packet = m_Queue.At(i);
        const uint8_t* frame = packet->GetData();
        // Packets with a command code belong to a firmware update and are passed over. The length
        // is tested before the channel byte is read, so a short frame is not read past its end.
        if (packet->GetCommandCode() == 0 && packet->GetLength() > static_cast<int>(kFrameChannel) &&
            frame[kFrameCommand] == CMD_WRITE && frame[kFrameBlockType] == BLOCK_SYSTEM &&
            frame[kFrameChannel] == SYS_INPUT_SETTINGS)
            return true;
    }
    return false;
}

bool StatusChangeShown(std::span<const int> told, std::span<const int> status, bool metersShown)
{
    // A status that grew or shrank counts as changed without a look at its values.
    if (told.size() != status.size()) return true;
    for (size_t i = 0; i < status.size(); ++i) {
        // The meter range is half open. A move inside it counts only while the meters are shown; a
        // move outside it counts in either case.
        const bool meter = i >= kStatusMeterFirst && i < kStatusMeterFirst + kStatusMeterCount;
        if (status[i] != told[i] && (metersShown || !meter)) return true;
    }
    return false;
}

void CKTVCommand::PostChangedStatus(int length)
{
    // 1000000 / 60 is 16666 microseconds, so status messages are at least about 17 ms apart.
    constexpr auto kMinGap = std::chrono::microseconds(1000000 / 60);
    const std::span<const int> status(g_DeviceStatus.data(), static_cast<size_t>(length));
    const std::span<const int> told(m_ToldStatus.data(), static_cast<size_t>(std::max(m_nToldStatusLength, 0)));
    // Meters that moved unseen stay stale in the told table, so they are told once they show.
    if (m_nToldStatusLength < 0 || StatusChangeShown(told, status, m_bLevelMetersShown)) {
        std::copy(g_DeviceStatus.begin(), g_DeviceStatus.end(), m_ToldStatus.begin());
        m_nToldStatusLength = length;
        // The flag outlives this call: when the gap is too short or a message is still queued, a
        // later status posts the change even if nothing has moved since.
        m_bStatusUntold = true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!m_bStatusUntold || now - m_StatusToldAt < kMinGap) return;
    // One message waiting is enough: the view reads the newest table when it runs.
    if (g_bDeviceStatusQueued.exchange(1)) return;
    Post(WM_DEVICE_STATUS, 0, length);
    m_bStatusUntold = false;
    m_StatusToldAt = now;
}

void CKTVCommand::RewindHead()
{
    if (CSendData* head = m_Queue.Head()) head->Rewind();
}

void CKTVCommand::MarkHeadRejected()
{
    if (CSendData* head = m_Queue.Head()) head->SetRejected(1);
}

bool CKTVCommand::FinishLongCommand(bool accepted)
{
    CSendData* head = m_Queue.Head();
    if (!head || !head->GetLongOperation()) return false;
    // An accepted packet stays for the caller, since CmdCallback pops it right afterwards and a
    // pop here would make it lose two. A refused one is dropped here because the caller leaves the
    // head in place.
    if (!accepted) PopCommand();
    if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->PostLinkMessage(WM_WIFI_DEFAULTS_DONE, 0, accepted ? 1 : 0);
    return true;
}

int CKTVCommand::GetHeadCommandCode() const
{
    const CSendData* head = m_Queue.Head();
    // An empty queue gives 0, the same as a head packet that is not part of an update.
    return head ? head->GetCommandCode() : 0;
}

bool CKTVCommand::IsHeadHexApplyRetry() const
{
    const CSendData* head = m_Queue.Head();
    return head && head->GetCommandCode() == FW_HEX_APPLY && head->GetAttempts() < 2;
}

void CKTVCommand::SetNotifyWnd(ILinkNotify* window)
{
    g_pLinkNotifyWnd = window;
}

void CKTVCommand::ResetParser()
{
    m_nCollected = 0;
    m_bSynced = 0;
    m_nPreambleCount = 0;
    std::memset(m_Frame, 0, 300);
}

void CKTVCommand::ToHunting()
{
    // The preamble count needs no reset, because it went to 0 when the parser synced.
    m_nCollected = 0;
    m_bSynced = 0;
}

bool CKTVCommand::ParseHidReport(int n)
{
    if (n <= 0) return true;
    // The first byte of a report is not part of the frame stream, so n bytes read give n - 1 to
    // parse, and never more than a report holds.
    const int count = std::min(n - 1, kHidReportSize - 1);
    std::memcpy(m_Scratch, g_HidInReport + 1, count);
    std::memset(g_HidInReport + 1, 0, count);
    return ParseReplyBytes(count);
}

bool CKTVCommand::ParseNetBytes(int n)
{
    // A negative count becomes 0, and the smaller of the two buffers bounds the copy.
    const int count = std::clamp(n, 0, std::min(kNetRxBufferSize, kScratchSize));
    std::memcpy(m_Scratch, g_NetRxBuffer, count);
    std::memset(g_NetRxBuffer, 0, count);
    return ParseReplyBytes(count);
}

bool CKTVCommand::ParseSerialByte(uint8_t byte)
{
    m_Scratch[0] = byte;
    // One byte at a time is enough, because the sync state, the count and the partial frame are
    // kept between calls.
    return ParseReplyBytes(1);
}

bool CKTVCommand::ParseReplyBytes(int n)
{
    if (n <= 0) return false;
    n = std::min(n, kScratchSize);
    bool complete = false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        int i = 0;
        // Stops at the first frame that completes a transaction; a bad or refused frame lets the
        // loop go on with the bytes behind it.
        for (; i < n && !complete; ++i) {
            const uint8_t byte = m_Scratch[i];
            m_Scratch[i] = 0;
            if (!m_bSynced) {
                // The preamble count carries over from the previous chunk.
                if (byte == kPreambleByte) {
                    ++m_nPreambleCount;
                } else if (byte == kStartMark && m_nPreambleCount == kPreambleLength) {
                    m_bSynced = 1;
                    m_nPreambleCount = 0;
                    m_Frame[0] = byte;
                    m_nCollected = 1;
                } else {
                    m_nPreambleCount = 0;
                }
                continue;
            }
            m_Frame[m_nCollected++] = byte;
            // The header is whole at this point, so the length field can be read for the first
            // time.
            if (m_nCollected == kRxData) {
                const int dataLength = GetU16(m_Frame, kRxLength);
                // No frame carries more: a longer declared length is noise, so hunt again.
                if (dataLength > static_cast<int>(kFrameMaxDataSize)) {
                    ToHunting();
                    continue;
                }
                m_nFrameLength = dataLength + kRxOverhead;
            }
            // Until the header is in, m_nFrameLength still belongs to an earlier frame, hence the
            // first test.
            if (m_nCollected >= kRxData && m_nCollected == m_nFrameLength) {
                g_SerialReplyState[kSerialFrameComplete] = 1;
                complete = CmdCallback();
                ToHunting();
            }
        }
        // What follows a frame that completed the transaction belongs to no packet.
        std::memset(m_Scratch + i, 0, n - i);
    }
    // DispatchSystem sets this flag under the lock. The message is sent here, after the scope has
    // ended, so that this function's lock is not held while the receiver works.
    if (m_bTablesReadPending) {
        m_bTablesReadPending = false;
        if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->SendLinkMessage(WM_SYSTEM_TABLES_READ, 0, 0);
    }
    return complete;
}

bool CKTVCommand::CmdCallback()
{
    const int length = m_nFrameLength;
    uint8_t checksum = 0;
    // The last two bytes are the checksum and the trailer. For a 20-byte frame the XOR runs from
    // the command byte through byte 17 and is compared with byte 18; byte 19 must be the trailer.
    for (int i = kRxCommand; i <= length - 3; ++i) checksum ^= m_Frame[i];
    if (m_Frame[length - 1] != kFrameTrailer || checksum != m_Frame[length - 2]) {
        g_SerialReplyState[kSerialBadFrame] = 1;
        return false;
    }
    m_nCommand = m_Frame[kRxCommand];
    m_nBank = m_Frame[kRxBank];
    m_nBlockType = m_Frame[kRxBlockType];
    m_nChannel = m_Frame[kRxChannel];
    m_nMark = m_Frame[kRxMark];
    m_nDataLength = GetU16(m_Frame, kRxLength);

    // A reply with nothing queued answers no packet; a data reply out of range is dropped.
    if (!m_Queue.Head()) return false;
    if (m_nCommand == REPLY_DATA && !ReplyInRange()) return false;

    // Progress is taken from the head packet, so this has to run before an accepted reply pops it.
    UpDataPGRange();
    switch (m_nCommand) {
    case REPLY_ACCEPTED:
        // What the device accepted becomes part of its known state. During a check the head is a
        // read request, so there is nothing to record.
        if (m_nCheckLeft == 0) m_Known.TakeAccepted(*m_Queue.Head());
        // Must come before the pop, because it looks at the head to see whether this was a long
        // operation.
        FinishLongCommand(true);
        PopCommand();
        return true;
    case REPLY_REJECTED:
        // Marked before a refused long operation is dropped, so the next packet stays clean.
        ResetParser();
        RewindHead();
        MarkHeadRejected();
        FinishLongCommand(false);
        // The transaction is not complete: unless a long operation was dropped, the rewound head
        // stays queued for another try.
        return false;
    case REPLY_DATA: return DispatchData();
    default: return false;
    }
}

bool CKTVCommand::ReplyInRange() const
{
    // Bank 0 is the live scene and 1 to kBankCount are stored ones; the bank later selects a
    // scene, so a larger number must not get through.
    if (m_nBank > kBankCount) return false;
    const uint8_t* data = m_Frame + kRxData;
    switch (m_nBlockType) {
    case BLOCK_MUSIC:
    case BLOCK_OUTPUT: {
        size_t offset = 0, size = 0;
        // The data must fit its block in the scene, since DispatchData copies the full reply
        // length without another test.
        return SceneBlockSpan(m_nBlockType, m_nChannel, &offset, &size) && m_nDataLength <= static_cast<int>(size);
    }
    case BLOCK_SYSTEM:
        if (m_nDataLength > SystemRecordLimit(m_nChannel)) return false;
        // This byte selects a scene in DispatchSystem, so it has the same limit as the frame's
        // bank.
        if (m_nChannel == SYS_BANK && m_nDataLength > 0 && data[0] > kBankCount) return false;
        if (m_nChannel == SYS_CHANNEL_TYPES) {
            for (int i = 0; i < std::min(m_nDataLength, kChannelCount); ++i) {
                // One type above 24 refuses the whole reply before any of it is stored.
                if (data[i] > kMaxSpeakerType) return false;
            }
        }
        return true;
    // The other block types have no limit here; DispatchData copies none of their bytes into a
    // scene.
    default: return true;
    }
}

bool CKTVCommand::DispatchData()
{
    const uint8_t* data = m_Frame + kRxData;
    // Check replies go into m_Checked alone, so the shared tables keep their contents until the
    // device is known to be the same one.
    if (m_nCheckLeft > 0) {
        m_Checked.TakeReply(m_nBank, m_nBlockType, m_nChannel, m_nMark, data, m_nDataLength);
        PopCommand();
        return true;
    }
    if (g_bAwaitModeReply) {
        // Only a device in its normal operating mode answers the mode request with 0.
        if (m_nBlockType != BLOCK_SYSTEM || m_nChannel != SYS_DEVICE_MODE || m_nDataLength != 1 || data[0] != 0) {
            // Any other answer leaves the mode request at the head and the flag set, so the wait
            // goes on.
            return false;
        }
        PopCommand();
        g_bAwaitModeReply = 0;
        return true;
    }
    if (m_nDataLength == 0) {
        // The device has no program to answer with; the head stays for after the update.
        Post(WM_NEED_FIRMWARE, 0, 0);
        g_bDeviceNeedsFirmware = 1;
        return true;
    }
    switch (m_nBlockType) {
    case BLOCK_MIC:
    case BLOCK_EFFECT: break;
    case BLOCK_MUSIC:
    case BLOCK_OUTPUT: {
        size_t offset = 0, size = 0;
        SceneBlockSpan(m_nBlockType, m_nChannel, &offset, &size);
        // Marked data of a stored bank goes into that bank; everything else is live.
        const bool stored = m_nMark == kStoredBankMark && m_nBank > 0;
        // A marked reply for bank 3 goes into bank 3; an unmarked one for bank 3 is a recalled
        // preset and goes into the live scene.
        SceneImage* scene = SceneOfBank(stored ? m_nBank : 0);
        std::memcpy(scene->data() + offset, data, m_nDataLength);
        m_Known.TakeReply(m_nBank, m_nBlockType, m_nChannel, m_nMark, data, m_nDataLength);
        // The last output channel ends a scene's read, so this is when the receiver is told. A
        // marked reply is told only for bank 0 and for the last stored bank; the banks between
        // pass silently.
        if (m_nBlockType == BLOCK_OUTPUT && m_nChannel == kChannelCount - 1) {
            if (m_nMark != kStoredBankMark) {
                Post(WM_OUTPUTS_READ, m_nBank, 0);  // a recalled preset is now live
            } else if (m_nBank == kBankCount) {
                Post(WM_ALL_PRESETS_READ, kBankCount, 0);
            } else if (m_nBank == 0) {
                Post(WM_OUTPUTS_READ, 0, 0);
            }
        }
        break;
    }
    case BLOCK_SYSTEM:
        DispatchSystem();
        m_Known.TakeReply(m_nBank, m_nBlockType, m_nChannel, m_nMark, data, m_nDataLength);
        break;
    default: return false;
    }
    PopCommand();
    return true;
}

void CKTVCommand::DispatchSystem()
{
    const uint8_t* data = m_Frame + kRxData;
    const int length = m_nDataLength;
    // A reply shorter than its table leaves the rest of the table unchanged.
    auto copyInto = [data, length](uint8_t* to, int size) { std::memcpy(to, data, std::min(length, size)); };
    switch (m_nChannel) {
    case SYS_NAME: {
        uint8_t* name = SceneOfBank(m_nBank)->data() + kSceneNameOffset;
        for (int i = 0; i < kNameBytesTaken; ++i) {
            // Positions past the reply's end and bytes outside 0x20 to 0x7F become 0, so control
            // and high bytes do not get into a name.
            const uint8_t c = i < length ? data[i] : 0;
            name[i] = (c < 0x20 || c > 0x7F) ? 0 : c;
        }
        name[13] = name[14] = 0;
        break;
    }
    case SYS_INPUT_SETTINGS: copyInto(g_InputSettings.data(), kSystemRecordSize); break;
    case SYS_STATUS:
        for (int i = 0; i < length; ++i) g_DeviceStatus[i] = data[i];
        // While a write of the input settings is still pending or queued, the status may show the
        // settings from before it.
        g_bStatusInputStale = InputSettingsOnTheirWay();
        PostChangedStatus(length);
        break;
    case SYS_VERSION:
        // Cleared first because copyInto would leave the tail of a longer earlier version behind a
        // short one.
        std::memset(g_DeviceVersion, 0, kVersionTextSize);
        copyInto(g_DeviceVersion, kVersionTextSize);
        Post(WM_VERSION_READ, 0, 0);
        break;
    case SYS_DEVICE_SETTINGS:
        copyInto(g_DeviceSettings.data(), kSystemRecordSize);
        // The copy follows the threshold just read, whatever the device sent in its place.
        g_DeviceSettings[kDevNoiseThresholdCopy] = g_DeviceSettings[kDevNoiseThreshold];
        break;
    case SYS_CHANNEL_TYPES:
        copyInto(g_DeviceChannelTypes.data(), kSystemRecordSize);
        // Entries 6 and 7 are held at 0 whatever the device reports.
        g_DeviceChannelTypes[6] = g_DeviceChannelTypes[7] = 0;
        m_bTablesReadPending = true;
        break;
    case SYS_BANK: {
        // The byte is there because DispatchData does not pass empty replies on.
        const int bank = data[0];
        if (bank > 0) std::memcpy(g_LiveScene.data(), SceneOfBank(bank)->data(), kSceneNameSize - 1);
        g_CurrentBank = static_cast<uint8_t>(bank);
        break;
    }
    case SYS_MODE_TABLE:
        copyInto(g_ModeTable.data(), kModeTableSize);
        Post(WM_SYSTEM_TABLES_READ, 0, 0);
        break;
    default: break;
    }
}

void CKTVCommand::UpDataPGRange()
{
    CSendData* head = m_Queue.Head();
    if (!head) return;
    if (head->GetEndsTransfer()) {
        Post(WM_TRANSFER_DONE, 0, 0);
        return;
    }
    const int code = head->GetCommandCode();
    if (code != 0) {
        // Update packets are numbered by no batch; each answer moves the update dialog.
        UpdateFirmwareProgress(code);
        return;
    }
    // A packet with sequence 0 is in no counted batch and moves no progress.
    if (head->GetSequence() == 0) return;
    if (g_pLinkProgress) g_pLinkProgress->SetTransferPosition(head->GetSequence());
    if (head->GetLastOfWrite()) {
        // The last value tells the receiver which transfer ended: 1 for a write, 0 for a read.
        Post(WM_TRANSFER_DONE, 0, 1);
    } else if (head->GetLastOfRead()) {
        Post(WM_TRANSFER_DONE, 0, 0);
    }
}

void CKTVCommand::UpdateFirmwareProgress(int opcode)
{
    const int upper = g_pLinkProgress ? g_pLinkProgress->GetUpdateUpperBound() : 0;
    int pos = (g_pLinkProgress ? g_pLinkProgress->GetUpdatePosition() : 0) + 1;
    // pos is captured by reference, so the position set at the end of this method becomes the
    // upper bound.
    auto finish = [&pos, upper] {
        ShowUpdateStatus(kTextUpdateDone);
        pos = upper;
        Post(WM_FIRMWARE_DONE, 0, kFirmwareDoneCode);
    };
    switch (opcode) {
    case FW_HEX_APPLY:
        m_bHexDataSeen = 0;
        ShowUpdateStatus(kTextUpdateBegins);
        break;
    case FW_HEX_START: m_bHexDataSeen = 0; break;
    case FW_HEX_DATA:
        if (!m_bHexDataSeen) {
            ShowUpdateStatus(kTextProgramming);
            if (pos >= upper) pos = upper - 1;
            m_bHexDataSeen = 1;
        }
        break;
    case FW_HEX_END:
        m_bHexDataSeen = 0;
        g_bFirmwareDone = 1;
        finish();
        break;
    case FW_IAP_DSP_REQUEST_INFO:
        ShowUpdateStatus(kTextProgramming);
        m_bHexDataSeen = 1;
        break;
    case FW_IAP_DSP_DATA:
        ShowUpdateStatus(kTextProgramming);
        // Keeps the bar one short of its end while data still flows: with an upper bound of 100, a
        // step to 100 becomes 99.
        if (pos >= upper) pos = upper - 1;
        m_bHexDataSeen = 1;
        break;
    case FW_IAP_DSP_END_INF:
        m_bHexDataSeen = 0;
        // With an MCU image loaded the update is not over yet, and the done message is left to
        // FW_HEX_END.
        if (!g_bMcuImageLoaded) finish();
        break;
    default: break;
    }
    ++m_nFirmwarePacketCount;
    // The packet was counted above even during an abort, but the bar then stays where it is.
    if (g_pLinkProgress && !g_bUpdateAborting) g_pLinkProgress->SetUpdatePosition(pos);
}

void CKTVCommand::BeginDeviceCheck()
{
    // A check also counts as running after its last reply, until TakeDeviceCheck has fetched the
    // result.
    if (m_bCheckRunning) return;
    // The frame on its way when the link was lost may or may not have reached the device; the
    // check stands in for its resend's attempt, so a silent device ends the link as soon.
    const CSendData* onItsWay = m_Queue.Head();
    if (onItsWay) m_Known.ForgetWhatMayChange(*onItsWay);
    const int attempts = onItsWay ? onItsWay->GetAttempts() : 0;
    std::vector<std::unique_ptr<CSendData>> requests;
    // Six system records come first, then the music and output blocks of every channel.
    for (int subId : {SYS_VERSION, SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES})
        requests.push_back(BuildSystemRequestFrame(subId, 0));
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT})
        for (int c = 0; c < kChannelCount; ++c) requests.push_back(BuildRequestFrame(0, type, c, true, true));
    // Each Prepend goes to the very front, so the list is walked backwards: C, B, A put in that
    // way stand as A, B, C, ahead of the packets already waiting.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        (*it)->SetAttempts(attempts);
        m_Queue.Prepend(std::move(*it));
    }
    // The moved-from pointers still count in size(), so this is the number of requests just
    // queued.
    m_nCheckLeft = static_cast<int>(requests.size());
    m_Checked.Forget();
    m_bCheckRunning = true;
}

CKTVCommand::DeviceCheck CKTVCommand::TakeDeviceCheck()
{
    if (!m_bCheckRunning) return DeviceCheck::None;
    if (m_nCheckLeft > 0) return DeviceCheck::Running;
    m_bCheckRunning = false;
    if (m_Known.AgreesWith(m_Checked)) {
        // The fresh reading replaces the old one. The queue is left alone, so the packets behind
        // the check carry on.
        m_Known = m_Checked;
        return DeviceCheck::Same;
    }
    // Nothing meant for the unit that was read goes to this one.
    ClearCommands();
    return DeviceCheck::Other;
}

void CKTVCommand::FinishUpdate()
{
    // Takes the link lock itself, as it does not run inside ParseReplyBytes, and then does what
    // the answer to FW_HEX_END would: the done text, a full bar, the flag and the message.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    ShowUpdateStatus(kTextUpdateDone);
    if (g_pLinkProgress) g_pLinkProgress->SetUpdatePosition(g_pLinkProgress->GetUpdateUpperBound());
    m_bHexDataSeen = 0;
    g_bFirmwareDone = 1;
    Post(WM_FIRMWARE_DONE, 0, kFirmwareDoneCode);
    // No reply settles the head packet on this path, so it is removed here.
    PopCommand();
}
