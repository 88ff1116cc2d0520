/*
 * Starts the program, then builds the link beneath its view in order of dependence: the HID access
 * on the bus, the HID link, the network socket and last the worker, which is handed the others.
 * Derived tests call PumpUntil to run the event loop until the effect they wait for has appeared.
 * TearDown stops the worker's transfers first and then takes the chain apart in reverse.
 */
#pragma once
// The view with the real link worker over the fake USB bus to the simulated processor; the
// device's replies come back to the view as the link's messages.

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ShellTestSupport.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/FakeHidBus.h"
#include "link/HidLink.h"
#include "link/LinkWorker.h"
#include "link/LinkWorkerRig.h"
#include "link/Net_Socket.h"
#include "link/ui/DisplayDlg.h"
#include "model/KTV_Data.h"

class ViewWorkerFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        QCoreApplication::processEvents();
        m_pHid = std::make_unique<FakeHid>(m_Bus);
        m_pHidLink = std::make_unique<CHidLink>(*m_pHid, m_LinkView);
        // The first function lists no adapters and the second returns false, so the network side
        // has nothing to work with and the tests stay on USB.
        m_pNetSocket = std::make_unique<CNet_Socket>(
            m_Timings, [] { return std::vector<AdapterAddress>{}; },
            [](const std::string&, int, const std::function<bool()>&) { return false; });
        // Plugging in the device yields its path, which the link must have before it can open it.
        m_Path = m_Bus.Plug(&m_Device);
        m_pHidLink->SetHidPath(m_Path);
        ASSERT_TRUE(m_pHidLink->OpenHidDevice());
        // The connected state is set by hand in the globals, the services and the link view,
        // before the worker exists.
        g_LinkType = LINK_USB;
        m_pServices->connected = true;
        m_LinkView.SetConnected(true);
        g_DeviceSettings[kDevMasterOn] = 1;
        m_pWorker = std::make_unique<CLinkWorker>(View().Command(), *View().Data(), *m_pHidLink, *m_pNetSocket,
                                                  m_UpdateFile, m_LinkView, View(), m_Timings);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp skips the test body but still runs TearDown, so the worker
        // may be null here. It has to go before the base class ends the program, because it was
        // built on the view.
        if (m_pWorker) m_pWorker->StopTransfers(1);
        m_pWorker.reset();
        m_pNetSocket.reset();
        m_pHidLink.reset();
        m_pHid.reset();
        ProgramFixture::TearDown();
    }

    // Lets the view handle the link's messages until done or the limit.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // The condition is tested before the clock, so one that already holds returns true without
        // handling an event. The ten seconds are checked between rounds of about 5 ms; a single
        // slow handler can overrun them.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Polls are frames too, so they are subtracted: 12 frames with 9 polls among them leave 3.
    int BatchFramesTaken() const { return m_Device.FramesReceived() - m_Device.PollCount(); }

    LinkTimings m_Timings = AnsweredLinkTimings();
    // Declared before the bus, which is given its address, so that it is destroyed after it.
    DeviceSimulator m_Device;
    FakeHidBus m_Bus;
    std::string m_Path;  // the device's on the bus
    RigView m_LinkView;
    std::unique_ptr<FakeHid> m_pHid;
    std::unique_ptr<CHidLink> m_pHidLink;
    std::unique_ptr<CNet_Socket> m_pNetSocket;
    CUpdateFile m_UpdateFile;
    std::unique_ptr<CLinkWorker> m_pWorker;
};
