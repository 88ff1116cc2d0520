#pragma once
// The link's time limits in one value, with the program's figures as defaults. Tests use a
// scaled copy, so no test waits for seconds.

#include "link/Frames.h"

struct LinkTimings {
    // Link worker
    int workerWaitMs = 5000;  // wait on the worker's events before it looks again
    int cycleGapMs = 5;  // pause after each normal transaction: the only throttle of the idle poll
    int linkDownPauseMs = 50;  // pause while the transport is not up
    int readSliceMs = 20;  // reads wait in slices of this, so a stop is prompt
    int failPauseMs = 10;  // before a link loss is reported at the overall limit
    // USB replies
    int usbReadMs = 5000;  // per read
    int usbReplyMs = 3000;  // overall, from the transaction's start
    int usbLongReadMs = 50000;  // per read, long operation
    int usbLongReplyMs = 50000;  // overall, long operation
    // TCP client
    int netConnectMs = 3000;
    int netSendMs = 1000;
    int netReceiveMs = 1000;  // per receive
    int netReplyMs = 4000;  // overall, from the transaction's start
    int netReconnectPauseMs = 2000;  // between closing and connecting again
    int netLongOperationMs = 30000;  // a long operation is not answered: wait this,
    int netLongSettleMs = 4000;  // then this more before it is reported done
    // Reachability watch
    int watchPeriodMs = 500;  // tick of the armed watch
    int watchPauseMs = 1000;  // pause that ends every poll step
    int pingMs = 3000;  // a ping still running then is killed and counts as unanswered
    int firmwareRestartMs = 5000;  // the module restarts after a firmware update
    // Firmware mode: the reply limits of each update packet, from the transaction's start.
    int usbHexApplyMs = 3000;
    int usbHexStartMs = 8000;
    int usbHexDataMs = 2000;
    int usbHexEndMs = 2000;
    int usbEraseMs = 40000;  // IAP_DSP_REQUEST_INFO: the device erases first
    int usbDspDataMs = 10000;
    int usbDspEndMs = 20000;
    int netHexApplyMs = 10000;
    int netHexStartMs = 8000;
    int netHexDataMs = 2000;
    int netHexEndMs = 4000;
    int netEraseMs = 50000;
    int netDspDataMs = 10000;
    int netDspEndMs = 8000;
    int usbBootEntryMs = 1000;  // boot-entry reports go out this long, then the packet is dropped
    int netBootEntryMs = 4000;
    int bootEntryGapMs = 5;  // between two boot-entry reports
    int firmwareIdleMs = 50;  // nothing left to send yet
    int netUnreachablePauseMs = 100;
    int netFirmwareResendPauseMs = 1000;  // after a failed send, before connecting again
    int usbLoaderPauseMs = 5000;  // after HEXApply the device restarts into its loader
    int usbLoaderReturnMs = 10000;  // from HEXApply's answer: the loader is looked for this long
    int usbLoaderLookMs = 500;  // between two looks for the loader

    int UsbFirmwareReplyMs(int opcode) const
    {
        switch (opcode) {
        case FW_HEX_APPLY: return usbHexApplyMs;
        case FW_HEX_START: return usbHexStartMs;
        case FW_HEX_END: return usbHexEndMs;
        case FW_IAP_DSP_REQUEST_INFO: return usbEraseMs;
        case FW_IAP_DSP_DATA: return usbDspDataMs;
        case FW_IAP_DSP_END_INF: return usbDspEndMs;
        default: return usbHexDataMs;
        }
    }
    int NetFirmwareReceiveMs(int opcode) const
    {
        switch (opcode) {
        case FW_HEX_APPLY: return netHexApplyMs;
        case FW_HEX_START: return netHexStartMs;
        case FW_HEX_END: return netHexEndMs;
        case FW_IAP_DSP_REQUEST_INFO: return netEraseMs;
        case FW_IAP_DSP_DATA: return netDspDataMs;
        case FW_IAP_DSP_END_INF: return netDspEndMs;
        default: return netHexDataMs;
        }
    }
};

// How often an update packet may be sent: the erase request is waited out over USB.
constexpr int FirmwareSendsAllowed(int opcode, bool overUsb)
{
    return overUsb && opcode == FW_IAP_DSP_REQUEST_INFO ? 4 : 2;
}
