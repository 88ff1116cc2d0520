#include "model/LinkGroups.h"

#include "model/DataDefine.h"

int g_LinkGroups[kLinkGroupSlots]{};
CKTV_OutData* g_LinkedOutputs[kLinkGroupSlots]{};
int g_LRLinkActive = 0;

void ResetLinkGroupIds()
{
    for (int i = 0; i < kLinkGroupSlots; ++i) g_LinkGroups[i] = i;
}

void ResetLinkGroups(CKTV_OutData* const* outputs)
{
    ResetLinkGroupIds();
    for (int i = 0; i < kChannelCount; ++i) g_LinkedOutputs[i] = outputs[i];
    g_LRLinkActive = 0;
}

std::vector<CKTV_OutData*> LinkedOutputsOf(int channel)
{
    std::vector<CKTV_OutData*> partners;
    if (channel < 0 || channel >= kChannelCount) return partners;
    for (int i = 0; i < kChannelCount; ++i)
        if (i != channel && g_LinkGroups[i] == g_LinkGroups[channel] && g_LinkedOutputs[i])
            partners.push_back(g_LinkedOutputs[i]);
    return partners;
}

int InSameLinkGroup(int channel)
{
    if (channel < 0 || channel >= kChannelCount) return 0;
    for (int j = 0; j < kChannelCount; ++j) {
        if (j != channel && g_LinkGroups[j] == g_LinkGroups[channel]) return 1;
    }
    return 0;
}

int HasLinkPartner(int channel)
{
    return InSameLinkGroup(channel);
}
