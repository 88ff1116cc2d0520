#pragma once
// The link's time limits in one value, with the program's figures as defaults. Tests use a
// scaled copy, so no test waits for seconds.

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
};
