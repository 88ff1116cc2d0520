#pragma once
// The output strips' copy source: which output was copied, for a later paste onto another.

#include "model/DataDefine.h"

struct ChannelClipboard {
    int source;  // the copied output 0..5, -1 when nothing is copied
    int mark[kChannelCount];  // 1 on the copied output's strip

    void Clear();
    // index < 0 clears; 0..5 makes that output the source; false for an index above 5, which
    // changes nothing.
    bool Select(int index);
};

extern ChannelClipboard g_ChannelClipboard;
