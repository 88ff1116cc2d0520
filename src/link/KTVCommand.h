#pragma once
// The command channel: the queue of packets for the device and the parser of its replies.

#include <cstdint>
#include <memory>

#include "link/SendDataQueue.h"

class ILinkNotify;

class CKTVCommand {
public:
    static constexpr int kFrameBufferSize = 400;

    CKTVCommand();

    // Queue operations. Callers hold g_LinkLock around each of them and around every sequence
    // that must see a consistent queue.
    void AddCommand(std::unique_ptr<CSendData> packet);
    CSendData* GetHeadCommand() const { return m_Queue.Head(); }
    int GetCommandCount() const { return static_cast<int>(m_Queue.Count()); }
    void PopCommand();
    void ClearCommands();
    void RewindHead();
    void MarkHeadRejected();
    // For a long-operation head: pops it when refused, then tells the view; true when it was one.
    bool FinishLongCommand(bool accepted);
    int GetHeadCommandCode() const;
    bool IsHeadHexApplyRetry() const;  // a HEXApply head tried fewer than 2 times

    void SetNotifyWnd(ILinkNotify* window);

    void ResetParser();

private:
    CSendDataQueue m_Queue;

    int m_nCollected = 0;
    int m_bSynced = 0;
    uint8_t m_Frame[kFrameBufferSize]{};
};
