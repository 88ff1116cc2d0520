#include "model/SpeakerPair.h"

#include <utility>

#include "model/DataDefine.h"
#include "model/SpeakerMap.h"

SpeakerPairs g_LRPairs{};
SpeakerPairs g_PairScan{};

int MirrorType(int type)
{
    if (type >= SPK_FRONT_L_TWEETER && type <= SPK_FRONT_L_FULL) return type + 6;
    if (type >= SPK_FRONT_R_TWEETER && type <= SPK_FRONT_R_FULL) return type - 6;
    if (type >= SPK_REAR_L_TWEETER && type <= SPK_REAR_L_FULL) return type + 3;
    if (type >= SPK_REAR_R_TWEETER && type <= SPK_REAR_R_FULL) return type - 3;
    if (type == SPK_SUB_L) return SPK_SUB_R;
    if (type == SPK_SUB_R) return SPK_SUB_L;
    return -1;
}

namespace {

// Each output with a mirrored type is paired with the first later output of the mirror type, in
// the first free pair; outputs 6 and 7 do not exist, so no pair holds an output above 5.
bool FillMirroredPairs(SpeakerPairs& pairs)
{
    for (SpeakerPair& pair : pairs) pair.used = 0;
    bool any = false;
    for (int i = 0; i < kChannelCount; ++i) {
        const int mirror = MirrorType(g_SpeakerMap.channelType[i]);
        if (mirror < 0) continue;
        for (int j = i + 1; j < kChannelCount; ++j) {
            if (g_SpeakerMap.channelType[j] != mirror) continue;
            for (SpeakerPair& pair : pairs) {
                if (pair.used) continue;
                pair = {i, j, 1};
                any = true;
                break;
            }
            break;
        }
    }
    return any;
}

}  // namespace

bool FindMirroredPairs()
{
    return FillMirroredPairs(g_PairScan);
}

bool BuildLRPairs()
{
    if (!FillMirroredPairs(g_LRPairs)) return false;
    for (SpeakerPair& pair : g_LRPairs) {
        if (pair.used && SpeakerSide(pair.leftChannel) == 1) std::swap(pair.leftChannel, pair.rightChannel);
    }
    return true;
}
