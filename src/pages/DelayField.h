#pragma once
// One output's delay controls on a page's car picture: its position's field, spin, slider panel
// (the output page has six) and position button; all none for an output without a speaker type.
// The functions below show the delay link groups (pages/rules/DelayLinks.h) in a page's controls; the
// output page and the level and delay page both use them with their own fields and toggles.

#include <functional>
#include <span>

#include "model/SpeakerGroupTable.h"

class CBitButton;
class CBtnPng;
class CNumEdit;
class CNumSpin;
class CSliderDlg;

struct DelayField {
    CNumEdit* pEdit = nullptr;
    CNumSpin* pSpin = nullptr;
    CSliderDlg* pSliderPanel = nullptr;
    CBtnPng* pPositionButton = nullptr;
};

// A page's entries, one per output 0..5.
using DelayFields = std::span<const DelayField, 6>;
// A page's link toggle by id.
using DelayToggleLookup = std::function<CBtnPng*(int id)>;

// The output a delay spin stands for now: its channel tag, when that output's entry holds this very
// spin; -1 otherwise (no channel, or a tag left from a channel that has moved).
int ChannelOfDelaySpin(DelayFields fields, const CNumSpin* spin);

// The fields of a group's members take no typing and show their step overlay (on), or take typing
// again (off).
void SetDelayFieldsLinked(DelayFields fields, SpeakerGroupId group, bool on);

// One group's toggle from g_SpeakerGroups: hidden without two members, else the one button of the
// group (of its kind, for the front groups) shown and checked while linked; the members' fields
// follow the state.
void RefreshDelayLinkLook(DelayFields fields, SpeakerGroupId group, const DelayToggleLookup& toggle);

// Every field of the page editable, then the six groups refreshed: a field is read-only exactly
// while its output's group is linked, also after the group table was rebuilt.
void RefreshDelayLinkLooks(DelayFields fields, std::span<CNumEdit* const> allFields, const DelayToggleLookup& toggle);

// A toggle click: the group between unlinked and linked, its members' fields and its button
// following. A group without two members stays as it is.
void ToggleDelayLink(DelayFields fields, SpeakerGroupId group, const DelayToggleLookup& toggle);

// g_DelayUnit = unit (1 ms, 2 cm, 3 inch), its button checked and the others not, every field
// shown in its mode; the values stay. Another unit changes nothing and returns false.
bool ApplyDelayUnit(int unit, std::span<CBitButton* const, 3> buttons, std::span<CNumEdit* const> allFields);
