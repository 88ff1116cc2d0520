#pragma once
// Link groups: outputs with the same id form one group, and an edit on one reaches them all.

#include <vector>

class CKTV_OutData;

constexpr int kLinkGroupSlots = 8;  // six used

extern int g_LinkGroups[kLinkGroupSlots];
extern CKTV_OutData* g_LinkedOutputs[kLinkGroupSlots];  // entry i: output i of the model, the target of a link copy
extern int g_LRLinkActive;  // 1 while the left/right link of the output page is on

// Every output its own group (id i for output i).
void ResetLinkGroupIds();

// No output linked: every output its own group, entry i of g_LinkedOutputs := outputs[i] (the
// model's six outputs) and the left/right link off. The model root runs it for its outputs.
void ResetLinkGroups(CKTV_OutData* const* outputs);

// The other channels of channel's link group, in output order (none for a channel outside 0..5).
std::vector<int> LinkedChannelsOf(int channel);

// The other outputs of channel's link group, in output order: entries of g_LinkedOutputs (none for
// a channel outside 0..5).
std::vector<CKTV_OutData*> LinkedOutputsOf(int channel);

// 1 when another of the six outputs shares channel's link-group id, else 0.
int InSameLinkGroup(int channel);
int HasLinkPartner(int channel);
