/*
 * Cuts a frame into zero-padded reports by a send offset, which also decides when the
 * last-of-batch flags become visible.
 */
#include "link/SendData.h"

#include <algorithm>
#include <cstring>

#include "link/LinkState.h"

int CSendData::GetLastOfRead() const
{
    return (g_LinkType != LINK_NONE || m_nSendOffset == m_nLength) ? m_nLastOfRead : 0;
}

int CSendData::GetLastOfWrite() const
{
    return (g_LinkType != LINK_NONE || m_nSendOffset >= m_nLength) ? m_nLastOfWrite : 0;
}

bool CSendData::NextReportChunk()
{
    if (m_nSendOffset >= m_nLength) return false;
    std::memset(g_HidOutReport, 0, sizeof g_HidOutReport);
    // A frame of 150 bytes goes out as 64, 64 and 22.
    const int count = std::min(kHidReportSize - 1, m_nLength - m_nSendOffset);
    std::memcpy(g_HidOutReport + 1, m_pData.get() + m_nSendOffset, count);
    m_nSendOffset += count;
    return true;
}
