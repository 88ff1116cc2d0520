#pragma once
// The command channel: the queue of packets for the device and the parser of its replies.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "link/DeviceMemory.h"
#include "link/SendDataQueue.h"
#include "model/DataDefine.h"

class ILinkNotify;

// Whether a new status table tells the view something it shows: a change beyond the level
// meters, or of the meters while they show.
bool StatusChangeShown(std::span<const int> told, std::span<const int> status, bool metersShown);

class CKTVCommand {
public:
    static constexpr int kFrameBufferSize = 400;
    static constexpr int kScratchSize = 400;
    static constexpr int kValueTableSize = 250;

    CKTVCommand();

    // Only the level and delay page shows the level meters: elsewhere their changes alone do not
    // wake the view. Any thread.
    void SetLevelMetersShown(bool shown) { m_bLevelMetersShown = shown; }

    // Queue operations. Callers hold g_LinkLock around each of them and around every sequence
    // that must see a consistent queue.
    void AddCommand(std::unique_ptr<CSendData> packet);
    CSendData* GetHeadCommand() const { return m_Queue.Head(); }
    int GetCommandCount() const { return static_cast<int>(m_Queue.Count()); }
    const CSendData* GetCommandAt(int index) const { return m_Queue.At(static_cast<size_t>(index)); }
    void PopCommand();
    void ClearCommands();
    void RewindHead();
    void MarkHeadRejected();
    // For a long-operation head: pops it when refused, then tells the view; true when it was one.
    bool FinishLongCommand(bool accepted);
    int GetHeadCommandCode() const;
    bool IsHeadHexApplyRetry() const;  // a HEXApply head tried fewer than 2 times

    void SetNotifyWnd(ILinkNotify* window);

    // Kept for a second receiver of the parser's messages; the parser itself tells only the first.
    void SetSecondNotifyWnd(ILinkNotify* window) { m_pSecondNotifyWnd = window; }
    ILinkNotify* GetSecondNotifyWnd() const { return m_pSecondNotifyWnd; }
    int GetEnabledFlag() const { return m_bEnabled; }  // 1 from construction
    // Entry i of the value table (1..250 from construction); 0 for an index outside it.
    int GetValueTableEntry(int i) const;

    // Reply parsing, on the link worker. Each takes g_LinkLock itself for the parse and the
    // dispatch, and releases it before the one synchronous message to the view, so the caller
    // must not hold it. True when a reply completed the transaction of the head packet.
    bool ParseHidReport(int n);  // bytes 1..64 of g_HidInReport; n = 65
    bool ParseNetBytes(int n);  // the first n bytes of g_NetRxBuffer
    bool ParseSerialByte(uint8_t byte);
    bool ParseReplyBytes(int n);  // the first n bytes of the scratch

    void ResetParser();
    // Over TCP the end of an update is not answered: it ends once HEXEnd has been sent.
    void FinishUpdate();

    // After a lost connection is taken up again, the version, the live scene and the system
    // records are asked ahead of everything queued; their answers change nothing in the program
    // and are compared with what the device is known to hold. Begun again while it runs, it goes
    // on. Callers hold g_LinkLock.
    void BeginDeviceCheck();
    enum class DeviceCheck {
        None,  // no check runs
        Running,  // a request is still unanswered
        Same,  // the device holds what it held: the queue goes on
        Other,  // another unit answered: the queue is dropped
    };
    DeviceCheck TakeDeviceCheck();

private:
    bool CmdCallback();
    bool DispatchData();
    void DispatchSystem();
    bool ReplyInRange() const;
    void UpDataPGRange();
    void UpdateFirmwareProgress(int opcode);
    void ToHunting();
    // WM_DEVICE_STATUS when the table differs from the one last told in what the view shows, at
    // most 60 times a second.
    void PostChangedStatus(int length);
    // An input-settings write waits in the queue or in the change scan.
    bool InputSettingsOnTheirWay() const;

    CSendDataQueue m_Queue;
    CDeviceMemory m_Known;  // what the device was read to hold or accepted
    CDeviceMemory m_Checked;  // its answers to the check after a reconnect
    int m_nCheckLeft = 0;  // check requests at the head of the queue
    bool m_bCheckRunning = false;

    int m_nFrameLength = 0;
    int m_nPreambleCount = 0;
    int m_nCollected = 0;
    int m_bSynced = 0;
    uint8_t m_Frame[kFrameBufferSize]{};
    uint8_t m_Scratch[kScratchSize]{};
    // Fields of the last complete frame.
    int m_nDataLength = 0;
    int m_nCommand = 0;
    int m_nBlockType = 0;
    int m_nBank = 0;
    int m_nChannel = 0;
    int m_nMark = 0;
    bool m_bTablesReadPending = false;  // WM_SYSTEM_TABLES_READ to send once the lock is released

    // The status table the view was last told of; a change not yet told waits for the next poll.
    std::array<int, kDeviceStatusCount> m_ToldStatus{};
    int m_nToldStatusLength = -1;
    bool m_bStatusUntold = false;
    std::atomic<bool> m_bLevelMetersShown{true};
    std::chrono::steady_clock::time_point m_StatusToldAt;
    ILinkNotify* m_pSecondNotifyWnd = nullptr;
    int m_bEnabled = 1;
    uint16_t m_ValueTable[kValueTableSize];

    int m_bHexDataSeen = 0;
    int m_nFirmwarePacketCount = 0;
};
