#include "model/SpeakerGroupTable.h"

#include "model/DataDefine.h"

SpeakerGroupTable g_SpeakerGroups{};

SpeakerGroupId SpeakerGroupOfType(int type)
{
    if (type >= SPK_FRONT_L_TWEETER && type <= SPK_FRONT_L_MID_WOOFER) return SPK_GROUP_FRONT_LEFT;
    if (type >= SPK_FRONT_R_TWEETER && type <= SPK_FRONT_R_MID_WOOFER) return SPK_GROUP_FRONT_RIGHT;
    if (type == SPK_REAR_L_TWEETER || type == SPK_REAR_L_WOOFER) return SPK_GROUP_REAR_LEFT;
    if (type == SPK_REAR_R_TWEETER || type == SPK_REAR_R_WOOFER) return SPK_GROUP_REAR_RIGHT;
    if (type == SPK_CENTER_TWEETER || type == SPK_CENTER_WOOFER) return SPK_GROUP_CENTER;
    if (type == SPK_SUB_L || type == SPK_SUB_R) return SPK_GROUP_SUB;
    return SPK_GROUP_NONE;
}

namespace {

void ClearGroup(SpeakerGroup& group)
{
    group.state = -1;
    for (int& c : group.ch) c = -1;
}

void ClearGroup(FrontSpeakerGroup& group)
{
    group.state = -1;
    group.kind = -1;
    for (int& t : group.type) t = -1;
    for (int& c : group.ch) c = -1;
}

int GroupState(int members)
{
    return members == 2 || members == 3 ? 0 : -1;
}

// A front group's kind from its member count and types; tweeter and woofer are the side's ways 1
// and 3 (type 1 and 3 on the left, 7 and 9 on the right).
int FrontKind(const FrontSpeakerGroup& group, int members, int tweeter, int woofer)
{
    if (members == 3) return 4;
    if (members != 2) return -1;
    const bool hasTweeter = group.type[0] == tweeter || group.type[1] == tweeter;
    if (!hasTweeter) return 3;
    const bool hasWoofer = group.type[0] == woofer || group.type[1] == woofer;
    return hasWoofer ? 2 : 1;
}

}  // namespace

void SpeakerGroupTable::Rebuild(const std::function<void()>& hideWindow)
{
    ClearGroup(center);
    ClearGroup(frontLeft);
    ClearGroup(frontRight);
    ClearGroup(rearLeft);
    ClearGroup(rearRight);
    ClearGroup(sub);

    int members[6] = {};  // by SpeakerGroupId
    // Outputs 6 and 7 do not exist, so no group ever holds an output above 5.
    for (int k = 0; k < kChannelCount; ++k) {
        const int type = g_SpeakerMap.channelType[k];
        const SpeakerGroupId id = SpeakerGroupOfType(type);
        if (id == SPK_GROUP_NONE) continue;
        const int slot = members[id]++;
        switch (id) {
        case SPK_GROUP_FRONT_LEFT:
        case SPK_GROUP_FRONT_RIGHT: {
            FrontSpeakerGroup& front = id == SPK_GROUP_FRONT_LEFT ? frontLeft : frontRight;
            front.ch[k] = k;
            // A map from the device can hold more than three ways on one side; they are members
            // without a type slot, and such a group cannot be linked.
            if (slot < 3) front.type[slot] = type;
            break;
        }
        case SPK_GROUP_CENTER: center.ch[k] = k; break;
        case SPK_GROUP_REAR_LEFT: rearLeft.ch[k] = k; break;
        case SPK_GROUP_REAR_RIGHT: rearRight.ch[k] = k; break;
        case SPK_GROUP_SUB: sub.ch[k] = k; break;
        case SPK_GROUP_NONE: break;
        }
    }

    center.state = GroupState(members[SPK_GROUP_CENTER]);
    rearLeft.state = GroupState(members[SPK_GROUP_REAR_LEFT]);
    rearRight.state = GroupState(members[SPK_GROUP_REAR_RIGHT]);
    sub.state = GroupState(members[SPK_GROUP_SUB]);
    frontLeft.state = GroupState(members[SPK_GROUP_FRONT_LEFT]);
    frontLeft.kind = FrontKind(frontLeft, members[SPK_GROUP_FRONT_LEFT], SPK_FRONT_L_TWEETER, SPK_FRONT_L_WOOFER);
    frontRight.state = GroupState(members[SPK_GROUP_FRONT_RIGHT]);
    frontRight.kind = FrontKind(frontRight, members[SPK_GROUP_FRONT_RIGHT], SPK_FRONT_R_TWEETER, SPK_FRONT_R_WOOFER);

    if (hideWindow) hideWindow();
}
