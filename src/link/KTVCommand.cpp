#include "link/KTVCommand.h"

#include <cstring>

#include "link/Frames.h"
#include "link/LinkNotify.h"
#include "link/LinkState.h"

CKTVCommand::CKTVCommand() = default;

void CKTVCommand::AddCommand(std::unique_ptr<CSendData> packet)
{
    m_Queue.Append(std::move(packet));
}

void CKTVCommand::PopCommand()
{
    if (!m_Queue.Head()) return;
    m_Queue.RemoveHead();
    g_pCurrentPacket = nullptr;
    ResetSerialReplyState();
}

void CKTVCommand::ClearCommands()
{
    m_Queue.Clear();
    ResetParser();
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
    if (!accepted) PopCommand();
    if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->PostLinkMessage(WM_WIFI_DEFAULTS_DONE, 0, accepted ? 1 : 0);
    return true;
}

int CKTVCommand::GetHeadCommandCode() const
{
    const CSendData* head = m_Queue.Head();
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
    std::memset(m_Frame, 0, 300);
}
