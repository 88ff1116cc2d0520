#pragma once
// What the reply parser moves in the windows of a transfer: the transfer dialog's bar and the
// firmware-upgrade dialog's bar and status line. The view implements it with queued calls to the
// windows (the parser runs on the link worker); tests record the calls.

class ILinkProgress {
public:
    virtual ~ILinkProgress() = default;
    virtual void SetTransferPosition(int position) = 0;
    virtual int GetUpdatePosition() const = 0;
    virtual int GetUpdateUpperBound() const = 0;
    virtual void SetUpdatePosition(int position) = 0;
    // UTF-8; nothing happens while the upgrade dialog is not open.
    virtual void SetUpdateStatusText(const char* text) = 0;
};
