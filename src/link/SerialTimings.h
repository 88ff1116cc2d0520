#pragma once
// The serial link's time limits in one value, with the program's figures as defaults. Tests use
// a scaled copy, so no test waits for seconds.

struct SerialTimings {
    // Port time-outs
    int readIntervalMs = 1000;
    int readTotalMultiplierMs = 1000;
    int readTotalConstantMs = 1000;
    int writeTotalMultiplierMs = 1000;  // per byte of a frame
    int writeTotalConstantMs = 1000;
    // Reply waits of the comm worker, per wait
    int firmwareReplyMs = 5000;  // while a firmware update runs
    int batchEndReplyMs = 2000;  // the last packet of a read or write batch
    int replyMs = 500;
    // Pauses
    int afterSendMs = 10;
    int afterHexApplyMs = 4000;  // the device restarts into its loader
    int afterReadMs = 5;
    int retryReadMs = 10;  // before the port is read again after a time-out
    int closePollMs = 50;  // while a close waits for the worker to end
    int pollSliceMs = 5;  // the port is watched in slices of this, so a stop is prompt
};
