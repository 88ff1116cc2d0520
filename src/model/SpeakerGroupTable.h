#pragma once
// Speaker groups: the outputs that together form one speaker position. The delays of a group's
// members can be linked on the output and level/delay pages.

#include <functional>

#include "model/SpeakerMap.h"

// The position group a speaker type belongs to; full-range types, the single subwoofer and type 0
// belong to none.
enum SpeakerGroupId {
    SPK_GROUP_NONE = -1,
    SPK_GROUP_CENTER,
    SPK_GROUP_FRONT_LEFT,
    SPK_GROUP_FRONT_RIGHT,
    SPK_GROUP_REAR_LEFT,
    SPK_GROUP_REAR_RIGHT,
    SPK_GROUP_SUB,
};

SpeakerGroupId SpeakerGroupOfType(int type);

struct SpeakerGroup {
    int state;  // -1 fewer than two members (or more than three), 0 not linked, 1 linked
    int ch[kSpeakerMapChannels];  // ch[k] is k when output k belongs, else -1
};

struct FrontSpeakerGroup {
    int state;
    int kind;  // 1 tweeter with another way, 2 tweeter with woofer, 3 two ways without tweeter, 4 three ways
    int type[3];  // the member types in channel order
    int ch[kSpeakerMapChannels];
};

struct SpeakerGroupTable {
    SpeakerGroup center;
    FrontSpeakerGroup frontLeft;
    FrontSpeakerGroup frontRight;
    SpeakerGroup rearLeft;
    SpeakerGroup rearRight;
    SpeakerGroup sub;

    // Rebuilds every group from the channel types of g_SpeakerMap, which leaves every group
    // unlinked; then hides the caller's window, when one is given.
    void Rebuild(const std::function<void()>& hideWindow = nullptr);
};

extern SpeakerGroupTable g_SpeakerGroups;
