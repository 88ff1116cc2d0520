#pragma once
// What the reply parser moves in the transfer windows, carried to the user-interface thread:
// every call from the link worker is queued into the window, never a widget call on its thread.
// The upgrade dialog's position is mirrored here, so the worker reads it without the widget.

#include <QObject>
#include <QPointer>

#include <atomic>

#include "controls/GradientProgressCtrl.h"
#include "controls/TransparentStatic.h"
#include "link/LinkProgress.h"

class CTransferProgress : public QObject, public ILinkProgress {
public:
    CTransferProgress() = default;

    // Set on the user-interface thread; null while the window is not there.
    void SetTransferBar(CGradientProgressCtrl* bar) { m_pTransferBar = bar; }
    void SetUpdateWindows(CGradientProgressCtrl* bar, CTransparentStatic* status);
    // The upgrade dialog's range, on the user-interface thread.
    void SetUpdateRange(int upper);

    void SetTransferPosition(int position) override;
    int GetUpdatePosition() const override { return m_nUpdatePos; }
    int GetUpdateUpperBound() const override { return m_nUpdateUpper; }
    void SetUpdatePosition(int position) override;
    void SetUpdateStatusText(const char* text) override;

private:
    QPointer<CGradientProgressCtrl> m_pTransferBar;
    QPointer<CGradientProgressCtrl> m_pUpdateBar;
    QPointer<CTransparentStatic> m_pUpdateStatus;
    std::atomic<int> m_nUpdatePos{0};
    std::atomic<int> m_nUpdateUpper{100};
};
