/*
 * Remembers which output was copied; Select unmarks the old source before marking the new one, so
 * strips and source change together.
 */
#include "model/ChannelClipboard.h"

ChannelClipboard g_ChannelClipboard{};

void ChannelClipboard::Clear()
{
    source = -1;
    for (int& m : mark) m = 0;
}

bool ChannelClipboard::Select(int index)
{
    if (index < 0) {
        Clear();
        return true;
    }
    if (index >= kChannelCount) return false;
    if (source >= 0 && source < kChannelCount) mark[source] = 0;
    mark[index] = 1;
    source = index;
    return true;
}
