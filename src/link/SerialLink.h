#pragma once
// The main view's open and close of the serial link. The view owns one and implements the small
// interface through which the close resets what the view shows.

#include <string>

#include "link/SerialPort.h"

class CKTV_Data;

class ISerialLinkView {
public:
    virtual ~ISerialLinkView() = default;
    virtual void SetConnected(bool connected) = 0;
    // The hidden progress bar to 0, the two status texts emptied, the view's timer 1 stopped.
    virtual void ClearLinkDisplay() = 0;
};

class CSerialLink {
public:
    static constexpr int kBaud = 57600;
    static constexpr int kWriteBufferSize = 512;

    CSerialLink(CKTVCommand& command, CKTV_Data& model, ISerialLinkView& view, const SerialTimings& timings = {});

    // Opens g_SerialPortName (the argument is not used) and starts the comm worker; the view is
    // connected only when that succeeds.
    bool OpenSerialLink(const std::string& name);
    // Closes the port and takes the view offline; g_LinkType stays as it was.
    bool CloseSerialLink();

    CSerialPort& Port() { return m_Port; }

private:
    CKTV_Data& m_Model;
    ISerialLinkView& m_View;
    CSerialPort m_Port;
};
