#include "model/SpeakerMap.h"

#include <cstring>

SpeakerMap g_SpeakerMap{};
SpeakerMap g_DefaultSpeakerMap{};

void ResetSpeakerStates()
{
    std::memset(g_SpeakerMap.state, SPK_STATE_FREE, sizeof g_SpeakerMap.state);
    std::memset(g_SpeakerMap.channelType, SPK_STATE_FREE, sizeof g_SpeakerMap.channelType);
}

void InitSpeakerAndLinkState()
{
}
