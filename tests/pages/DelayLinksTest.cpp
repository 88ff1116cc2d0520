/*
 * Tests how speaker delays are stepped, typed and linked on a six-output model. Speaker types
 * decide which group an output belongs to, and a group's link decides whether a spin step on one
 * member also moves the others and whether the fields can be typed in. Types, groups, link groups
 * and the unit are global state, so a test sets types first, then delays, then links. The last
 * tests check the lookup tables that tie groups, units, positions and slider panels to the
 * controls on the page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/DataDefine.h"
#include "model/DelaySteps.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "pages/rules/DelayLinks.h"

namespace {

class DelayLinksTest : public testing::Test {
protected:
    // The tests write to globals that outlive a single test, so these are reset before new model
    // data is created.
    void SetUp() override
    {
        ResetModelState();
        m_pData = std::make_unique<CKTV_Data>();
    }
    // Types of outputs 0..5, the group table rebuilt from them.
    void SetTypes(std::vector<int> types)
    {
        for (int c = 0; c < 6; ++c) g_SpeakerMap.channelType[c] = static_cast<uint8_t>(types[c]);
        // Rebuilding also drops the group links, so a test must toggle its links after calling
        // this, not before.
        g_SpeakerGroups.Rebuild();
    }
    void SetDelays(std::vector<int> delays)
    {
        for (int c = 0; c < 6; ++c) m_pData->GetOutput(c)->SetDelay(delays[c]);
    }
    std::vector<int> Delays() const
    {
        std::vector<int> delays;
        for (int c = 0; c < 6; ++c) delays.push_back(m_pData->GetOutput(c)->GetDelay());
        return delays;
    }
    // What a spin step of output c does: its own step committed, then the linked members.
    std::vector<SteppedDelay> SpinStep(int c, int delta, NumEditMode mode)
    {
        // The stepped output is committed first by its own call. The second call moves the other
        // members and returns those alone, so the result never describes output c itself.
        StepChannelDelay(*m_pData, c, delta, mode);
        return StepLinkedDelays(*m_pData, c, delta, mode);
    }
    std::unique_ptr<CKTV_Data> m_pData;
};

// Centre tweeter and woofer on outputs 4 and 5; front left tweeter, midrange, woofer on 0..2.
const std::vector<int> kMap = {1, 2, 3, 22, 19, 20};

TEST_F(DelayLinksTest, LinkedMembersStepBySameShownUnitEachClampedOnItsOwn)
{
    struct Case {
        const char* name;
        NumEditMode mode;
        std::vector<int> delays;
        bool link;
        int channel;
        int delta;
        std::vector<int> after;
    };
    // Expected values follow the field's own rounding of cm and inch.
    const int cm30 = StepDelayCm(30, 1), cm100down = StepDelayCm(100, -1), inch30 = StepDelayInch(30, 1);
    // Linked members move by the same step, not to the same value: 10 and 30 become 11 and 31.
    // Each one stops at its own limit, so 100 and 259 become 101 and 259 and the distance between
    // them shrinks. In cm and inch each member goes to its own next shown unit, which need not be
    // the same number of samples.
    const Case kCases[] = {
        {"ms 10 and 30, +1", NEM_DELAY_MS, {0, 0, 0, 0, 10, 30}, true, 4, 1, {0, 0, 0, 0, 11, 31}},
        {"ms down from the woofer", NEM_DELAY_MS, {0, 0, 0, 0, 10, 30}, true, 5, -1, {0, 0, 0, 0, 9, 29}},
        {"cm: each to its own next centimetre",
         NEM_DELAY_CM,
         {0, 0, 0, 0, 10, 30},
         true,
         4,
         1,
         {0, 0, 0, 0, StepDelayCm(10, 1), cm30}},
        {"cm down", NEM_DELAY_CM, {0, 0, 0, 0, 50, 100}, true, 4, -1, {0, 0, 0, 0, StepDelayCm(50, -1), cm100down}},
        {"inch", NEM_DELAY_INCH, {0, 0, 0, 0, 10, 30}, true, 4, 1, {0, 0, 0, 0, StepDelayInch(10, 1), inch30}},
        {"259 stays", NEM_DELAY_MS, {0, 0, 0, 0, 100, 259}, true, 4, 1, {0, 0, 0, 0, 101, 259}},
        {"259 stays in cm", NEM_DELAY_CM, {0, 0, 0, 0, 100, 259}, true, 4, 1, {0, 0, 0, 0, StepDelayCm(100, 1), 259}},
        {"0 stays", NEM_DELAY_MS, {0, 0, 0, 0, 5, 0}, true, 4, -1, {0, 0, 0, 0, 4, 0}},
        {"unlinked: the own output only", NEM_DELAY_MS, {0, 0, 0, 0, 10, 30}, false, 4, 1, {0, 0, 0, 0, 11, 30}},
        {"three ways linked", NEM_DELAY_MS, {5, 6, 7, 0, 0, 0}, true, 1, 1, {6, 7, 8, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetTypes(kMap);  // every group unlinked
        SetDelays(c.delays);
        // Linking both groups also shows that a step stays inside its group: stepping output index
        // 4 must leave the front left delays alone, and stepping index 1 must leave the centre
        // ones at 0.
        if (c.link) {
            ToggleDelayGroupLink(SPK_GROUP_CENTER);
            ToggleDelayGroupLink(SPK_GROUP_FRONT_LEFT);
        }
        SpinStep(c.channel, c.delta, c.mode);
        EXPECT_EQ(Delays(), c.after);
    }
    // Each centimetre step shows one centimetre more, whatever the samples moved by.
    EXPECT_EQ(ShownDelayCm(cm30), ShownDelayCm(30) + 1);
}

TEST_F(DelayLinksTest, StepReportsTheMembersThatChanged)
{
    SetTypes(kMap);
    SetDelays({0, 0, 0, 0, 100, 259});
    ToggleDelayGroupLink(SPK_GROUP_CENTER);
    // Output index 4 itself went from 100 to 101 here, but the report lists linked members that
    // moved, and there were none.
    EXPECT_TRUE(SpinStep(4, 1, NEM_DELAY_MS).empty()) << "the woofer at 259 did not move";
    // The woofer steps from 259 to 258 and takes the tweeter from 101 back to 100, so the single
    // entry is the tweeter with its new delay.
    const std::vector<SteppedDelay> stepped = SpinStep(5, -1, NEM_DELAY_MS);
    ASSERT_EQ(stepped.size(), 1u);
    EXPECT_EQ(stepped[0].channel, 4);
    EXPECT_EQ(stepped[0].delay, 100);
}

TEST_F(DelayLinksTest, GroupOfOneStepsOnlyItself)
{
    SetTypes({0, 0, 0, 0, 19, 24});  // centre tweeter alone; the single subwoofer is in no group
    SetDelays({0, 0, 0, 0, 10, 30});
    // A result of -1 means that the group has too few members to be linked, which differs from 0
    // for an unlinked group. Toggling such a group is refused with the same value.
    EXPECT_EQ(DelayGroupState(SPK_GROUP_CENTER), -1);
    EXPECT_EQ(ToggleDelayGroupLink(SPK_GROUP_CENTER), -1);
    EXPECT_EQ(DelayLinkLookOf(SPK_GROUP_CENTER).button, 0) << "no toggle shown";
    SpinStep(4, 1, NEM_DELAY_MS);
    SpinStep(5, 1, NEM_DELAY_MS);
    EXPECT_EQ(Delays(), (std::vector<int>{0, 0, 0, 0, 11, 31}));
}

TEST_F(DelayLinksTest, TypedValueChangesOnlyItsOwnOutputAndNeverGoesThroughLinkGroups)
{
    SetTypes(kMap);
    SetDelays({0, 0, 0, 0, 10, 30});
    ToggleDelayGroupLink(SPK_GROUP_CENTER);
    // With the delay group and the output link both in place, a typed value that followed either
    // of them would show up on output index 5, which must stay at 30.
    g_LinkGroups[5] = g_LinkGroups[4];  // outputs 4 and 5 linked as outputs too
    EXPECT_TRUE(CommitChannelDelay(*m_pData, 4, 100));
    EXPECT_FALSE(CommitChannelDelay(*m_pData, 4, 100)) << "the same value changes nothing";
    // The entered 400 is limited to 259. It still counts as a change because the delay was 0
    // before.
    EXPECT_TRUE(CommitChannelDelay(*m_pData, 3, 400));
    EXPECT_FALSE(CommitChannelDelay(*m_pData, 6, 5)) << "no output 7";
    EXPECT_EQ(Delays(), (std::vector<int>{0, 0, 0, 259, 100, 30}));
}

TEST_F(DelayLinksTest, LinkedFieldsAreReadOnlyAndARebuildMakesEveryFieldEditable)
{
    SetTypes(kMap);
    // The toggle returns the new state, 1 for linked. The map holds a single type of the subwoofer
    // group, so the next call has nothing to link.
    EXPECT_EQ(ToggleDelayGroupLink(SPK_GROUP_CENTER), 1);
    EXPECT_EQ(ToggleDelayGroupLink(SPK_GROUP_SUB), -1) << "one subwoofer";
    // Both members become read-only, not just the partner of the one being edited, since a typed
    // value would move one without the other.
    const bool kReadOnly[6] = {false, false, false, false, true, true};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(IsDelayFieldReadOnly(c), kReadOnly[c]) << c;
    EXPECT_EQ(ToggleDelayGroupLink(SPK_GROUP_FRONT_LEFT), 1);
    EXPECT_TRUE(IsDelayFieldReadOnly(0));

    g_SpeakerGroups.Rebuild();  // a type change, a map reset or a map load
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(IsDelayFieldReadOnly(c)) << c;
    for (SpeakerGroupId group : kDelayGroups) EXPECT_FALSE(DelayLinkLookOf(group).checked) << group;
    // Indices just outside 0 to 5 must answer false and not read past the group data.
    EXPECT_FALSE(IsDelayFieldReadOnly(-1));
    EXPECT_FALSE(IsDelayFieldReadOnly(6));
}

TEST_F(DelayLinksTest, ToggleLooksFollowTheGroupAndTheFrontKind)
{
    struct Case {
        std::vector<int> types;
        SpeakerGroupId group;
        int button;
    };
    // For the front left group the button depends on which ways are present: 1 and 2 give 6801, 1
    // and 3 give 6802, 2 and 3 give 6803, and all three give 6800. The centre, rear and subwoofer
    // rows each expect one button of their own.
    const Case kCases[] = {
        {{1, 2, 0, 0, 0, 0}, SPK_GROUP_FRONT_LEFT, 6801},  // tweeter with another way
        {{1, 3, 0, 0, 0, 0}, SPK_GROUP_FRONT_LEFT, 6802},  // tweeter and woofer
        {{2, 3, 0, 0, 0, 0}, SPK_GROUP_FRONT_LEFT, 6803},  // no tweeter
        {{1, 2, 3, 0, 0, 0}, SPK_GROUP_FRONT_LEFT, 6800},  // three ways
        {{7, 9, 0, 0, 0, 0}, SPK_GROUP_FRONT_RIGHT, 6806}, {{0, 0, 0, 0, 19, 20}, SPK_GROUP_CENTER, 6810},
        {{13, 14, 0, 0, 0, 0}, SPK_GROUP_REAR_LEFT, 6808}, {{0, 0, 16, 17, 0, 0}, SPK_GROUP_REAR_RIGHT, 6809},
        {{0, 0, 0, 0, 22, 23}, SPK_GROUP_SUB, 6811},
    };
    for (const Case& c : kCases) {
        // The groups are rebuilt for each row, so the look starts unchecked whatever the row
        // before left behind.
        SetTypes(c.types);
        EXPECT_EQ(DelayLinkLookOf(c.group).button, c.button);
        EXPECT_FALSE(DelayLinkLookOf(c.group).checked);
        ToggleDelayGroupLink(c.group);
        EXPECT_TRUE(DelayLinkLookOf(c.group).checked) << c.button;
        ToggleDelayGroupLink(c.group);
        EXPECT_FALSE(DelayLinkLookOf(c.group).checked) << c.button;
    }
    // A front group returns the full set of buttons it may use, not just the one now shown, so
    // that a page can deal with the others too.
    EXPECT_EQ(DelayLinkButtons(SPK_GROUP_FRONT_RIGHT), (std::vector<int>{6805, 6806, 6807, 6804}));
    EXPECT_EQ(DelayLinkButtons(SPK_GROUP_CENTER), (std::vector<int>{6810}));
    EXPECT_TRUE(DelayLinkButtons(SPK_GROUP_NONE).empty());
}

TEST_F(DelayLinksTest, PlacesUnitsAndSliderSlots)
{
    // The unit is moved away from its default first, otherwise the check after the reset would
    // pass even if the reset did nothing.
    g_DelayUnit = DELAY_UNIT_INCH;
    ResetModelState();
    EXPECT_EQ(g_DelayUnit, DELAY_UNIT_CM) << "a fresh program shows centimetres";
    EXPECT_EQ(DelayFieldMode(1), NEM_DELAY_MS);
    EXPECT_EQ(DelayFieldMode(2), NEM_DELAY_CM);
    EXPECT_EQ(DelayFieldMode(3), NEM_DELAY_INCH);
    EXPECT_FALSE(DelayFieldMode(0).has_value());
    EXPECT_FALSE(DelayFieldMode(4).has_value());
    EXPECT_STREQ(g_ChannelNames[0], "CH1");
    EXPECT_STREQ(g_ChannelNames[7], "CH8");

    // A slider panel belongs to its position: every type standing there has it.
    for (int type = 1; type <= 24; ++type) {
        const SpeakerPlace* place = SpeakerPlaceOfType(type);
        // Stops the test before the pointer is used. Types 1 to 24 must have a place, and the
        // neighbours 0 and 25 below must have none.
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->sliderSlot, SliderSlotOfDelayPosition(place->delayPosition)) << type;
    }
    EXPECT_EQ(SpeakerPlaceOfType(0), nullptr);
    EXPECT_EQ(SpeakerPlaceOfType(25), nullptr);
    EXPECT_EQ(SpeakerPlaceOfType(15)->delayPosition, 9);
    EXPECT_EQ(SpeakerPlaceOfType(14)->sliderSlot, 2) << "RL-Woofer shares position 9 and its panel";
    EXPECT_EQ(SpeakerPlaceOfType(13)->sliderSlot, 0);
    EXPECT_EQ(SpeakerPlaceOfType(21)->button, 4602);
    // Slots run from 1 to 6, and 0 means that a position has no panel, so 0 and 7 both map to no
    // position.
    EXPECT_EQ(DelayPositionOfSliderSlot(0), -1);
    EXPECT_EQ(DelayPositionOfSliderSlot(7), -1);
    // And back: the panel beside each of the 15 positions.
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(SliderSlotOfDelayPosition(DelayPositionOfSliderSlot(slot)), slot);
    // Nine of the 15 positions have no panel, which together with the six slots above covers them
    // all. The last two values, -1 and 15, lie just outside the range.
    for (int k : {0, 2, 3, 5, 6, 7, 8, 10, 14, -1, 15}) EXPECT_EQ(SliderSlotOfDelayPosition(k), 0) << k;
}

}  // namespace
