#pragma once
// The link's time limits in one value, with the program's figures as defaults. Tests use a
// scaled copy, so no test waits for seconds.

struct LinkTimings {
    // TCP client
    int netConnectMs = 3000;
    int netSendMs = 1000;
    int netReceiveMs = 1000;
    // Reachability watch
    int watchPeriodMs = 500;  // tick of the armed watch
    int watchPauseMs = 1000;  // pause that ends every poll step
    int pingMs = 3000;  // a ping still running then is killed and counts as unanswered
    int firmwareRestartMs = 5000;  // the module restarts after a firmware update
};
