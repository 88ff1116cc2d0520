/*
 * Ties speaker types to positions and slider slots through fixed tables, and changes output delays
 * singly or across a linked group. The group queries go through Ref, which resolves a group id to
 * pointers into the global g_SpeakerGroups, so a toggle is seen by the next state, look or
 * read-only query. A linked step goes from channel to group to members, then through
 * StepChannelDelay for each other member. Delays are read from and written to the outputs
 * directly; no copy is kept here.
 */
#include "pages/rules/DelayLinks.h"

#include <algorithm>

#include "controls/rules/NumSpinSteps.h"
#include "model/DataDefine.h"
#include "model/DelaySteps.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ProgramResources.h"

namespace {

// By speaker type 1..24.
// A slider panel belongs to its position, whichever of the position's types stands there.
const SpeakerPlace kPlaces[24] = {
    {4605, 0, 0},  {4604, 1, 1},  {4603, 2, 0}, {4606, 1, 1}, {4607, 1, 1}, {4608, 1, 1},  {4611, 3, 0},  {4610, 4, 4},
    {4609, 5, 0},  {4612, 4, 4},  {4613, 4, 4}, {4614, 4, 4}, {4616, 8, 0}, {4615, 9, 2},  {4619, 9, 2},  {4618, 10, 0},
    {4617, 11, 5}, {4620, 11, 5}, {4601, 6, 0}, {4600, 7, 0}, {4602, 7, 0}, {4621, 12, 3}, {4622, 13, 6}, {4623, 14, 0},
};

// Must agree with kPlaces: slot 2 gives position 9, the position that types 14 and 15 carry
// together with slot 2.
const int kSliderPositions[6] = {1, 9, 12, 4, 11, 13};  // slots 1..6

// The front groups' toggles by kind 1..4.
const int kFrontLeftButtons[4] = {6801, 6802, 6803, 6800};
// Indexed by kind - 1, so kind 1 is 6805 and kind 4 is 6804, the lowest id in the last place.
const int kFrontRightButtons[4] = {6805, 6806, 6807, 6804};

// Front groups set kindButtons and leave button 0; the other groups set button and leave
// kindButtons null. Callers tell the two sorts apart by that.
struct GroupRef {
    int* state = nullptr;
    const int* ch = nullptr;
    int kind = 0;  // front groups only
    const int* kindButtons = nullptr;
    int button = 0;  // the other groups' one toggle
};

// Writing through state changes the group in the global table, while kind is a copy taken at the
// call. An id without a group gives null pointers, which callers must test before use.
GroupRef Ref(SpeakerGroupId group)
{
    SpeakerGroupTable& t = g_SpeakerGroups;
    switch (group) {
    case SPK_GROUP_CENTER: return {&t.center.state, t.center.ch, 0, nullptr, 6810};
    case SPK_GROUP_FRONT_LEFT: return {&t.frontLeft.state, t.frontLeft.ch, t.frontLeft.kind, kFrontLeftButtons, 0};
    case SPK_GROUP_FRONT_RIGHT: return {&t.frontRight.state, t.frontRight.ch, t.frontRight.kind, kFrontRightButtons, 0};
    case SPK_GROUP_REAR_LEFT: return {&t.rearLeft.state, t.rearLeft.ch, 0, nullptr, 6808};
    case SPK_GROUP_REAR_RIGHT: return {&t.rearRight.state, t.rearRight.ch, 0, nullptr, 6809};
    case SPK_GROUP_SUB: return {&t.sub.state, t.sub.ch, 0, nullptr, 6811};
    case SPK_GROUP_NONE: break;
    }
    return {};
}

CKTV_OutData* Output(CKTV_Data& data, int channel)
{
    return channel >= 0 && channel < kChannelCount ? data.GetOutput(channel) : nullptr;
}

}  // namespace

std::optional<NumEditMode> DelayFieldMode(int unit)
{
    switch (unit) {
    case DELAY_UNIT_MS: return NEM_DELAY_MS;
    case DELAY_UNIT_CM: return NEM_DELAY_CM;
    case DELAY_UNIT_INCH: return NEM_DELAY_INCH;
    default: return std::nullopt;
    }
}

bool DelayUnitClickApplies(int unit)
{
    return !(unit == DELAY_UNIT_MS && g_DelayUnit == DELAY_UNIT_MS);
}

const SpeakerPlace* SpeakerPlaceOfType(int type)
{
    return type >= 1 && type <= 24 ? &kPlaces[type - 1] : nullptr;
}

int DelayPositionOfSliderSlot(int slot)
{
    return slot >= 1 && slot <= 6 ? kSliderPositions[slot - 1] : -1;
}

int SliderSlotOfDelayPosition(int k)
{
    for (int slot = 1; slot <= 6; ++slot)
        if (kSliderPositions[slot - 1] == k) return slot;
    return 0;
}

SpeakerGroupId DelayGroupOfChannel(int channel)
{
    if (channel < 0 || channel >= kChannelCount) return SPK_GROUP_NONE;
    return SpeakerGroupOfType(g_SpeakerMap.channelType[channel]);
}

int DelayGroupState(SpeakerGroupId group)
{
    const GroupRef ref = Ref(group);
    return ref.state ? *ref.state : -1;
}

std::vector<int> DelayGroupMembers(SpeakerGroupId group)
{
    std::vector<int> members;
    const GroupRef ref = Ref(group);
    if (!ref.ch) return members;
    // Negative entries are empty slots and are skipped, so the result can be shorter than
    // kChannelCount.
    for (int k = 0; k < kChannelCount; ++k)
        if (ref.ch[k] >= 0) members.push_back(ref.ch[k]);
    return members;
}

int ToggleDelayGroupLink(SpeakerGroupId group)
{
    const GroupRef ref = Ref(group);
    if (!ref.state) return -1;
    // Only 0 and 1 flip; the guard matters because -1 would otherwise count as true and turn into
    // 0, making a group without a toggle look linkable.
    if (*ref.state >= 0) *ref.state = *ref.state ? 0 : 1;
    return *ref.state;
}

bool IsDelayFieldReadOnly(int channel)
{
    return DelayGroupState(DelayGroupOfChannel(channel)) == 1;
}

std::vector<int> DelayLinkButtons(SpeakerGroupId group)
{
    const GroupRef ref = Ref(group);
    // The two pointers form a range, so this copies all four ids of the front group, whichever
    // kind is current.
    if (ref.kindButtons) return {ref.kindButtons, ref.kindButtons + 4};
    if (ref.button) return {ref.button};
    return {};
}

DelayLinkLook DelayLinkLookOf(SpeakerGroupId group)
{
    const GroupRef ref = Ref(group);
    if (!ref.state || *ref.state < 0) return {};
    int button = ref.button;
    // A front group of kind 2 on the left shows 6802. A kind outside 1..4 gives button 0 and so
    // the empty look, instead of reading past the table.
    if (ref.kindButtons) button = ref.kind >= 1 && ref.kind <= 4 ? ref.kindButtons[ref.kind - 1] : 0;
    if (!button) return {};
    return {button, *ref.state == 1};
}

bool CommitChannelDelay(CKTV_Data& data, int channel, int value)
{
    CKTV_OutData* output = Output(data, channel);
    if (!output) return false;
    const int delay = std::clamp(value, 0, kDelayMaxIndex);
    // The clamped value is compared, so typing 300 over a stored 259 is no change and returns
    // false.
    if (delay == output->GetDelay()) return false;
    output->SetDelay(delay);
    return true;
}

std::optional<int> StepChannelDelay(CKTV_Data& data, int channel, int delta, NumEditMode mode)
{
    CKTV_OutData* output = Output(data, channel);
    if (!output) return std::nullopt;
    // The field shows a stored delay above 259 as 259, and steps from what it shows.
    const int shown = std::clamp(output->GetDelay(), 0, kDelayMaxIndex);
    const int delay = NumSpinArrowStep(kSpinStepDelay, mode, shown, 0, kDelayMaxIndex, delta, false).value;
    // Compared with the stored delay, not the shown one: if 300 is stored and the step ends at
    // 259, that still counts as a change and is written.
    if (delay == output->GetDelay()) return std::nullopt;
    output->SetDelay(delay);
    return delay;
}

std::vector<SteppedDelay> StepLinkedDelays(CKTV_Data& data, int channel, int delta, NumEditMode mode)
{
    std::vector<SteppedDelay> stepped;
    const SpeakerGroupId group = DelayGroupOfChannel(channel);
    if (DelayGroupState(group) != 1) return stepped;
    for (int member : DelayGroupMembers(group)) {
        // The caller has already stepped this output, so stepping it here would move it twice.
        if (member == channel) continue;
        // Each member starts from its own delay, so members may differ. One whose delay stays the
        // same returns nothing and is left out of the result.
        if (const std::optional<int> delay = StepChannelDelay(data, member, delta, mode))
            stepped.push_back({member, *delay});
    }
    return stepped;
}
