#pragma once
// The delays of the speaker positions and their link groups, without windows: the output page and
// the level and delay page call these and show the results in their own fields, spins, slider
// panels and toggles. The groups are g_SpeakerGroups (centre, front left, front right, rear left,
// rear right, subwoofers); a linked group steps together by the shown unit and its fields take no
// typing. Delay groups are not output link groups: no delay goes through g_LinkGroups.

#include <optional>
#include <vector>

#include "controls/rules/NumEditModes.h"
#include "model/SpeakerGroupTable.h"

class CKTV_Data;

// The display mode of the delay fields for a unit of g_DelayUnit; none for any other value (the
// fields keep their mode).
std::optional<NumEditMode> DelayFieldMode(int unit);

// Whether a click on the button of a unit applies it: milliseconds while milliseconds are shown
// change nothing; centimetres and inches always apply again.
bool DelayUnitClickApplies(int unit);

// Where a speaker type stands on the car picture: its position button, its delay position k
// (field 6000 + k, spin 6020 + k) and its slider panel slot 1..6 (0 for none); null for type 0
// and types outside 1..24.
struct SpeakerPlace {
    int button;
    int delayPosition;
    int sliderSlot;
};
const SpeakerPlace* SpeakerPlaceOfType(int type);

// The delay position of a slider panel slot 1..6; -1 for another slot.
int DelayPositionOfSliderSlot(int slot);
// The slider panel slot 1..6 beside delay position k; 0 for a position without one.
int SliderSlotOfDelayPosition(int k);

// The delay link group of an output's speaker type; none for an output outside 0..5.
SpeakerGroupId DelayGroupOfChannel(int channel);

// A group's state: -1 fewer than two members (no toggle), 0 not linked, 1 linked.
int DelayGroupState(SpeakerGroupId group);

// The member outputs of a group, in slot (output) order.
std::vector<int> DelayGroupMembers(SpeakerGroupId group);

// The toggle flips a group between 0 and 1 and returns the new state; a group of state -1 keeps
// it. The caller makes the members' fields read-only or editable (IsDelayFieldReadOnly).
int ToggleDelayGroupLink(SpeakerGroupId group);

// An output's delay field takes no typing while its group is linked. After a rebuild of
// g_SpeakerGroups every group is unlinked, so every field is editable again.
bool IsDelayFieldReadOnly(int channel);

// Every toggle button of a group (the front groups have one per kind), and the look of the group:
// the one button shown (0 when none is) and whether it is checked.
std::vector<int> DelayLinkButtons(SpeakerGroupId group);
struct DelayLinkLook {
    int button = 0;
    bool checked = false;
};
DelayLinkLook DelayLinkLookOf(SpeakerGroupId group);

// The six groups in the order their toggles refresh.
constexpr SpeakerGroupId kDelayGroups[6] = {SPK_GROUP_CENTER,    SPK_GROUP_FRONT_LEFT, SPK_GROUP_FRONT_RIGHT,
                                            SPK_GROUP_REAR_LEFT, SPK_GROUP_REAR_RIGHT, SPK_GROUP_SUB};

// A delay committed in one output's field, spin or slider panel: only that output changes, linked
// or not. The value is taken within 0..259; true when the output's delay changed.
bool CommitChannelDelay(CKTV_Data& data, int channel, int value);

// One step of an output's delay by the shown unit of mode (one sample in milliseconds, to the next
// whole centimetre or inch), from its shown value and within 0..259. Returns the new delay when it
// changed, after writing it to the output.
std::optional<int> StepChannelDelay(CKTV_Data& data, int channel, int delta, NumEditMode mode);

struct SteppedDelay {
    int channel;
    int delay;
};

// After an output's own spin stepped by delta (and committed), the other members of its linked
// group step by the same shown unit, each on its own. Returns the members that changed, in slot
// order, for the caller to show in their spins and slider panels; nothing when the output's group
// is not linked or it belongs to none.
std::vector<SteppedDelay> StepLinkedDelays(CKTV_Data& data, int channel, int delta, NumEditMode mode);
