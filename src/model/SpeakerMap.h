#pragma once
// The speaker map: for every speaker type whether it may still be chosen, and the type of every
// output channel.

#include <cstdint>

constexpr int kSpeakerTypeCount = 25;  // 0..24

enum SpeakerState : uint8_t {
    SPK_STATE_BLOCKED = 1,
    SPK_STATE_USED = 2,
    SPK_STATE_FREE = 3,
};

struct SpeakerMap {
    uint8_t state[26];  // per type 0..25; entry 25 is not used
    uint8_t channelType[8];  // outputs 0..7; 6 and 7 do not exist and stay 0
};

extern SpeakerMap g_SpeakerMap;
extern SpeakerMap g_DefaultSpeakerMap;

// Every state free, and every channel type 3 until the caller sets the types again.
void ResetSpeakerStates();

// Stand-in for the speaker-group rebuild, the state recalculation and the left/right pairs, the
// link flags, the input-source table and the channel clipboard that the start-up reset runs after
// the speaker map: the speaker-rule code replaces it.
void InitSpeakerAndLinkState();
