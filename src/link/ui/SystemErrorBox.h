#pragma once
// The plain system error box of the serial port's configuration steps.

#include "link/SerialPort.h"

class QWidget;

class CSystemErrorBox : public ISystemErrorBox {
public:
    explicit CSystemErrorBox(QWidget* owner = nullptr) : m_pOwner(owner) {}
    // Modal, with an error icon and an OK button; on the user-interface thread.
    void ShowSystemError(const std::string& caption, const std::string& text) override;

private:
    QWidget* m_pOwner;
};
