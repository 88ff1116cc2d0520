/*
 * Carries positions and status text from the link worker to the widgets. Those changes are queued
 * to this object's thread and test their pointer only when they run, so a window gone by then is
 * skipped.
 */
#include "link/ui/TransferProgress.h"

#include <algorithm>

#include "controls/GradientProgressCtrl.h"

void CTransferProgress::SetUpdateWindows(CGradientProgressCtrl* bar, CTransparentStatic* status)
{
    m_pUpdateBar = bar;
    m_pUpdateStatus = status;
    if (bar) SetUpdateRange(bar->GetRangeUpper());
}

void CTransferProgress::SetUpdateRange(int upper)
{
    m_nUpdateUpper = upper;
    m_nUpdatePos = 0;
    if (m_pUpdateBar) m_pUpdateBar->SetRange(0, upper);
}

void CTransferProgress::SetTransferPosition(int position)
{
    QMetaObject::invokeMethod(
        this,
        [this, position] {
            if (m_pTransferBar) m_pTransferBar->SetPos(position);
        },
        Qt::QueuedConnection);
}

void CTransferProgress::SetUpdatePosition(int position)
{
    // Stored at once and capped, while the bar later gets the uncapped value: with an upper bound
    // of 100, 120 is mirrored as 100.
    m_nUpdatePos = std::min(position, m_nUpdateUpper.load());
    QMetaObject::invokeMethod(
        this,
        [this, position] {
            if (m_pUpdateBar) m_pUpdateBar->SetPos(position);
        },
        Qt::QueuedConnection);
}

void CTransferProgress::SetUpdateStatusText(const char* text)
{
    QMetaObject::invokeMethod(
        this,
        [this, status = QString::fromUtf8(text)] {
            if (m_pUpdateStatus) m_pUpdateStatus->SetText(status);
        },
        Qt::QueuedConnection);
}
