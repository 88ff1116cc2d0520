/*
 * Shows delay links and the delay unit in a page's controls. The link state comes from the delay
 * group functions, and these helpers turn it into read-only fields and visible, checked toggles. A
 * full refresh first makes the fields editable and then goes through the groups, while a click
 * updates one group.
 */
#include "pages/DelayField.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/ProgramResources.h"
#include "pages/rules/DelayLinks.h"

int ChannelOfDelaySpin(DelayFields fields, const CNumSpin* spin)
{
    if (!spin) return -1;
    const int c = spin->GetChannelTag();
    // The tag is checked against the table before it indexes it, and the entry must point back to
    // the same spin.
    if (c < 0 || c >= static_cast<int>(fields.size()) || fields[static_cast<size_t>(c)].pSpin != spin) return -1;
    return c;
}

void SetDelayFieldsLinked(DelayFields fields, SpeakerGroupId group, bool on)
{
    // Members index the six entries directly; an output without a field is skipped.
    for (int member : DelayGroupMembers(group))
        if (CNumEdit* edit = fields[static_cast<size_t>(member)].pEdit) edit->SetReadOnly(on);
}

void RefreshDelayLinkLook(DelayFields fields, SpeakerGroupId group, const DelayToggleLookup& toggle)
{
    // All of the group's buttons are hidden first, so one shown for an earlier kind does not stay
    // beside the current one.
    for (int id : DelayLinkButtons(group))
        if (CBtnPng* button = toggle(id)) button->hide();
    const DelayLinkLook look = DelayLinkLookOf(group);
    // Done before the return below, so the fields follow the link state even when there is no
    // button to show.
    SetDelayFieldsLinked(fields, group, look.checked);
    CBtnPng* button = look.button ? toggle(look.button) : nullptr;
    if (!button) return;
    button->show();
    button->SetCheck(look.checked);
}

void RefreshDelayLinkLooks(DelayFields fields, std::span<CNumEdit* const> allFields, const DelayToggleLookup& toggle)
{
    // A field keeps no read-only look of a group it no longer belongs to.
    for (CNumEdit* edit : allFields) edit->SetReadOnly(false);
    for (SpeakerGroupId group : kDelayGroups) RefreshDelayLinkLook(fields, group, toggle);
}

void ToggleDelayLink(DelayFields fields, SpeakerGroupId group, const DelayToggleLookup& toggle)
{
    const int state = ToggleDelayGroupLink(group);
    // A negative state means nothing was toggled, so fields and button stay untouched.
    if (state < 0) return;
    SetDelayFieldsLinked(fields, group, state == 1);
    const DelayLinkLook look = DelayLinkLookOf(group);
    if (CBtnPng* button = look.button ? toggle(look.button) : nullptr) button->SetCheck(look.checked);
}

bool ApplyDelayUnit(int unit, std::span<CBitButton* const, 3> buttons, std::span<CNumEdit* const> allFields)
{
    // Looked up before anything is stored, so an unknown unit leaves g_DelayUnit and the buttons
    // alone. The buttons must come in the order ms, cm, inch: unit 2 checks the second.
    const std::optional<NumEditMode> mode = DelayFieldMode(unit);
    if (!mode) return false;
    g_DelayUnit = unit;
    // All three, not only the old unit's: the other page may have changed the unit meanwhile.
    for (int u = 0; u < 3; ++u) buttons[static_cast<size_t>(u)]->SetCheck(DELAY_UNIT_MS + u == unit);
    for (CNumEdit* edit : allFields) edit->SetMode(*mode);
    return true;
}
