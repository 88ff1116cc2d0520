/*
 * Opens the serial port, starts its worker and then shows the link as connected; closing ends the
 * worker first and then resets the view, the online flags and the model's change marks.
 */
#include "link/SerialLink.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"

CSerialLink::CSerialLink(CKTVCommand& command, CKTV_Data& model, ISerialLinkView& view, const SerialTimings& timings)
    : m_Model(model), m_View(view), m_Port(command, timings)
{
}

bool CSerialLink::OpenSerialLink(const std::string&)
{
    if (!m_Port.OpenPort(0, g_SerialPortName, kBaud, 'N', 8, 1, EV_RXCHAR | EV_CTS, kWriteBufferSize)) return false;
    m_Port.StartWorker();
    m_View.SetConnected(true);
    return true;
}

bool CSerialLink::CloseSerialLink()
{
    // Returns only after the comm worker has ended.
    m_Port.ClosePort();
    m_View.SetConnected(false);
    g_bOnline = 0;
    m_View.ClearLinkDisplay();
    m_Model.ClearChangeMarks(0);
    g_bTransferActive = 0;
    return true;
}
