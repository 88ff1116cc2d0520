#pragma once

#include <cstdint>
#include <vector>

#include "model/SpeakerMap.h"

// Sets the speaker types of outputs 0..5 in the speaker map.
inline void SetChannelTypes(const std::vector<int>& types)
{
    for (int c = 0; c < 6; ++c) g_SpeakerMap.channelType[c] = static_cast<uint8_t>(types[c]);
}
