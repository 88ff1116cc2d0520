#pragma once
// Link groups: outputs with the same id form one group, and an edit on one reaches them all.

constexpr int kLinkGroupSlots = 8;  // six used

extern int g_LinkGroups[kLinkGroupSlots];

// Every output its own group (id i for output i).
void ResetLinkGroupIds();

// 1 when another of the six outputs shares channel's link-group id, else 0.
int InSameLinkGroup(int channel);
int HasLinkPartner(int channel);
