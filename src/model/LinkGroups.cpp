/*
 * Works out which outputs an edit spreads to by comparing group ids on every call, so no member
 * list has to be kept in step.
 */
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

std::vector<int> LinkedChannelsOf(int channel)
{
    std::vector<int> linked;
    if (channel < 0 || channel >= kChannelCount) return linked;
    // With ids 0, 0, 2, 3, 4, 5, channel 1 yields only 0; the spare slots are not searched.
    for (int i = 0; i < kChannelCount; ++i)
        if (i != channel && g_LinkGroups[i] == g_LinkGroups[channel]) linked.push_back(i);
    return linked;
}

std::vector<CKTV_OutData*> LinkedOutputsOf(int channel)
{
    std::vector<CKTV_OutData*> partners;
    for (int i : LinkedChannelsOf(channel))
        if (g_LinkedOutputs[i]) partners.push_back(g_LinkedOutputs[i]);
    return partners;
}

int InSameLinkGroup(int channel)
{
    return LinkedChannelsOf(channel).empty() ? 0 : 1;
}

int HasLinkPartner(int channel)
{
    return InSameLinkGroup(channel);
}
