#pragma once
// The serial link's figures divided by 20: a silent device is lost in about 100 ms, not 2 s.

#include "link/SerialTimings.h"

inline SerialTimings ScaledSerialTimings()
{
    SerialTimings t;
    t.writeTotalMultiplierMs = 1;
    t.writeTotalConstantMs = 200;
    t.firmwareReplyMs = 250;
    t.batchEndReplyMs = 100;
    t.replyMs = 25;
    t.afterHexApplyMs = 200;
    t.closePollMs = 5;
    return t;
}
